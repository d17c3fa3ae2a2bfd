// Graph texts: the part of a text that the plot area shows (whole characters cut at the left and
// right edges, never half a character of two UTF-16 units; the box clipped at the top and
// bottom), and a text in a field that follows its coordinate expressions, hides while one has no
// number, and is defined before its first drawing.

#include "support/graffelt_fixture.h"

#include "graphs/field/grftext.h"

#include <gtest/gtest.h>

namespace {

TEST(GrfTextSnit, WholeCharactersAreCutAtTheEdges)
{
    const tPlotOmraade o{40, 470, 50, 290};
    const QString smil = QString::fromUtf8("x\U0001F600y\U0001F600");  // 4 characters, 6 units
    const QString accent = QString::fromUtf8("e\u0301ab\u0301");       // 3 characters, 5 units
    struct tTilfaelde {
        QString tekst;
        float sx, sy;
        bool synlig;
        QString del;
        QRectF boks;
    };
    // Width 40 and height 10 throughout: 10 pixels a character for the four-character texts.
    const tTilfaelde tilfaelde[] = {
        {"abcd", 100, 100, true, "abcd", QRectF(100, 100, 40, 10)},
        // 5 pixels past the left edge: the partly covered character goes.
        {"abcd", 35, 100, true, "bcd", QRectF(40, 100, 30, 10)},
        {smil, 35, 100, true, QString::fromUtf8("\U0001F600y\U0001F600"), QRectF(40, 100, 30, 10)},
        {smil, 25, 100, true, QString::fromUtf8("y\U0001F600"), QRectF(40, 100, 20, 10)},
        // Past the right edge: the characters that begin before it stay.
        {"abcd", 445, 100, true, "abc", QRectF(445, 100, 30, 10)},
        {smil, 445, 100, true, QString::fromUtf8("x\U0001F600y"), QRectF(445, 100, 30, 10)},
        {smil, 455, 100, true, QString::fromUtf8("x\U0001F600"), QRectF(455, 100, 20, 10)},
        // A letter and its accent are one character.
        {accent, 30, 100, true, QString::fromUtf8("ab\u0301"), QRectF(40, 100, 80.0 / 3, 10)},
        // Above the plot area reaching into it, and below it: only the covered part.
        {"abcd", 100, 45, true, "abcd", QRectF(100, 50, 40, 5)},
        {"abcd", 100, 285, true, "abcd", QRectF(100, 285, 40, 5)},
        // Outside; touching counts as overlapping.
        {"abcd", 471, 100, false, QString(), QRectF()},
        {"abcd", 100, 39, false, QString(), QRectF()},
        {"abcd", 470, 100, false, QString(), QRectF()},  // not even one character fits
        {"abcd", 0, 100, false, QString(), QRectF()},  // ends on the left edge: every character goes
        {"", 100, 100, false, QString(), QRectF()},
    };
    for (const tTilfaelde& c : tilfaelde) {
        QString del;
        QRectF boks;
        const std::string navn = c.tekst.toStdString() + " at " + std::to_string(c.sx) + ", " + std::to_string(c.sy);
        const bool synlig = GrfTextSynligDel(c.tekst, c.sx, c.sy, 40, 10, o, del, boks);
        ASSERT_EQ(synlig, c.synlig) << navn;
        if (!synlig)
            continue;
        EXPECT_EQ(del, c.del) << navn;
        EXPECT_EQ(del.toUcs4().size(), QStringView(c.del).toUcs4().size()) << navn;
        EXPECT_NEAR(boks.x(), c.boks.x(), 1e-4) << navn;
        EXPECT_NEAR(boks.y(), c.boks.y(), 1e-4) << navn;
        EXPECT_NEAR(boks.width(), c.boks.width(), 1e-4) << navn;
        EXPECT_NEAR(boks.height(), c.boks.height(), 1e-4) << navn;
    }
}

using GrfText = tGrafKurveTest;

TEST_F(GrfText, ATextFollowsItsCoordinatesAndHidesWithoutThem)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    auto* tekst = new top_GrfText(graf.get(), QStringLiteral("a"), QStringLiteral("2*a"), QStringLiteral("mærke"), 14,
                                  0xFF000000);
    graf->FgrfTxtListe->AddOne(tekst);

    // Before its first drawing: anchor and box zero, no hit, no limits.
    EXPECT_EQ(tekst->Fx, 0);
    EXPECT_EQ(tekst->Fy, 0);
    EXPECT_EQ(tekst->Fwidth, 0);
    EXPECT_EQ(tekst->Fheight, 0);
    EXPECT_FALSE(tekst->ClickedOk(float(PX(2) + 5), float(PY(4) + 5)));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_FALSE(tekst->GetLimitsOk(x1, y1, x2, y2));

    graf->grab();
    ASSERT_TRUE(tekst->Fok);
    EXPECT_EQ(tekst->Fx, 2);
    EXPECT_EQ(tekst->Fy, 4);
    EXPECT_GT(tekst->Fwidth, 0);
    EXPECT_GT(tekst->Fheight, 0);
    EXPECT_TRUE(tekst->ClickedOk(float(PX(2) + 2), float(PY(4) + 2)));
    ASSERT_TRUE(tekst->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(y2, 4) << "the anchor is the top of the text";
    EXPECT_NEAR(x2, 2 + tekst->Fwidth / 21.5, 1e-3);
    EXPECT_NEAR(y1, 4 - tekst->Fheight / 11.95, 1e-3);

    // The quantity changes: the text moves at the next paint.
    a->PutTal(3);
    graf->grab();
    EXPECT_EQ(tekst->Fx, 3);
    EXPECT_EQ(tekst->Fy, 6);

    // An empty coordinate hides it and takes it out of autoscale; the hit test keeps the last
    // drawing's position until a new expression gives one.
    tekst->SetVar2(QString());
    graf->grab();
    EXPECT_FALSE(tekst->Fok);
    EXPECT_FALSE(tekst->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(tekst->Fx, 3);
    EXPECT_EQ(tekst->Fy, 6);
    EXPECT_TRUE(tekst->ClickedOk(float(PX(3) + 2), float(PY(6) + 2)));
    tekst->SetVar2(QStringLiteral("a - 4"));
    graf->grab();
    EXPECT_TRUE(tekst->Fok);
    EXPECT_EQ(tekst->Fy, -1);

    // A coordinate that is no number hides it too.
    tekst->SetVar1(QStringLiteral("ukendt"));
    graf->grab();
    EXPECT_FALSE(tekst->Fok);
    EXPECT_EQ(tekst->Fx, 3);
}

}  // namespace
