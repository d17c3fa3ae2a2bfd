// A project with every kind of pane, saved with "Gem som ...", opened again with "Åbn" and saved
// once more: the second file has the same bytes as the first, and the panes come back with their
// contents.

#include "scenarios/scenario.h"

#include "support/egethjem.h"

#include <QFile>

namespace {

class ProjectRoundTrip : public Scenario {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        Scenario::SetUp();
    }
    QByteArray Bytes(const QString& navn) const
    {
        QFile f(Hjem.filePath(navn));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    tEgetHjem Hjem;
};

}  // namespace

TEST_F(ProjectRoundTrip, EveryKindOfPaneIsSavedReadAndSavedToTheSameBytes)
{
    ttbEnkel* vt = VaerdiTabel(FtopRight);
    Indtast(vt, {1, 1}, QStringLiteral("f(x)"));
    Indtast(vt, {1, 2}, QStringLiteral("x/2 - 3"));
    Skriv(KlarProgram(FbottomLeft), QStringLiteral("i := 0"));
    Skriv(LoekkeProgram(FbottomRight), QStringLiteral("i := i + 1"));
    tTGraf* g = Graf(Ftopleft);
    ShowPage(2);
    ttbSoejle* st = Indsaet<ttbSoejle>(Ftopleft, W->MISoejle, 2);
    Indtast(st, {-4, 1}, QStringLiteral("t"));
    Indtast(st, {-2, 1}, QStringLiteral("0, 1 .. 4"));
    Indtast(st, {-4, 2}, QStringLiteral("s"));
    Indtast(st, {-2, 2}, QStringLiteral("f(t)"));
    Skriv(Indsaet<tQe3Memo>(FtopRight, W->MINote, 2), QStringLiteral("Målt den 3. maj"));
    ShowPage(1);
    NyKurve(g, QStringLiteral("t"), QStringLiteral("s"), 1, 1);

    GemSom(Hjem.filePath(QStringLiteral("første.qer")));
    Aabn(Hjem.filePath(QStringLiteral("første.qer")));
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
    GemSom(Hjem.filePath(QStringLiteral("anden.qer")));
    EXPECT_FALSE(Bytes(QStringLiteral("første.qer")).isEmpty());
    EXPECT_EQ(Bytes(QStringLiteral("anden.qer")), Bytes(QStringLiteral("første.qer")));

    // What came back is what was made.
    EXPECT_EQ(Pane(1, Ftopleft)->FeltType(), Flt_Graf);
    EXPECT_EQ(Pane(1, FbottomLeft)->FeltType(), Flt_Klar);
    EXPECT_EQ(Pane(1, FbottomRight)->FeltType(), Flt_Lokke);
    EXPECT_EQ(W->FDokument.FKlar->toPlainText(), QStringLiteral("i := 0"));
    auto* vt2 = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(vt2, nullptr);
    EXPECT_EQ(Celle(vt2, {1, 2}), QStringLiteral("x/2 - 3"));
    auto* st2 = qobject_cast<ttbSoejle*>(Pane(2, Ftopleft)->MyContent.data());
    ASSERT_NE(st2, nullptr);
    EXPECT_EQ(Celle(st2, {4, 2}), QStringLiteral("-1"));
    auto* note = qobject_cast<tQe3Memo*>(Pane(2, FtopRight)->MyContent.data());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Målt den 3. maj"));
    auto* g2 = qobject_cast<tTGraf*>(Pane(1, Ftopleft)->MyContent.data());
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->FGrafStyr->GrafLen(), 1);
}
