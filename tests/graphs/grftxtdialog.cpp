// The graph-texts dialog driven by keys and clicks: a new row takes the shared text size and
// black whatever the choosers show, the choosers follow the cursor row and set it, Right in the
// text column passes the focus to the font size, the text column is painted in the row's colour;
// and the graph field turning the rows back into texts after OK (updated, added, deleted), the
// cancel, and the double click on a text starting on its row.

#include "graphs/dialogs/farvevalg.h"
#include "graphs/field/grftext.h"
#include "graphs/dialogs/grftxtdialog.h"
#include "support/graffelt_fixture.h"
#include "support/graftabeltest.h"
#include "support/modalsvar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSpinBox>
#include <QTest>

namespace {

constexpr TAlphaColor Roed = 0xFFFF0000;

tGrTxtFelt* Raekke(const char* x, const char* y, const char* t, Word size, TAlphaColor c)
{
    auto* r = new tGrTxtFelt;
    r->Fvar1 = QString::fromUtf8(x);
    r->FVar2 = QString::fromUtf8(y);
    r->FTxt = QString::fromUtf8(t);
    r->FSize = size;
    r->FColor = c;
    return r;
}

class GrfTxtDialog : public tGrafTabelTest<TDGrfTxt> {
protected:
    // The user picks colour c in the colour box.
    void VaelgFarve(TAlphaColor c)
    {
        d->CCBColor->SetFarve(c);
        emit d->CCBColor->activated(d->CCBColor->currentIndex());
    }
};

}  // namespace

TEST(GrfTxtDialogSkrift, TheHeadingsFitAtEveryFontSize)
{
    OverskrifterPasserVedHverStoerrelse<TDGrfTxt>({"1. koordinat", "2. koordinat", "Tekst"}, QSize(640, 316));
}

TEST_F(GrfTxtDialog, ANewRowTakesTheSharedSizeAndBlackWhateverTheChoosersShow)
{
    EXPECT_EQ(d->SBSize->value(), 14);
    EXPECT_EQ(d->CCBColor->Farve(), 0xFF000000u);
    EXPECT_EQ(d->TabEdit->font().pixelSize(), 14);
    // Row 1 is red and large; the cursor on it shows them.
    d->SetGrTxtFelt(0, Raekke("1", "2", "a", 20, Roed));
    Tabel()->setFocus();
    Tast(Tabel(), Qt::Key_Down);
    Tast(Tabel(), Qt::Key_Up);
    EXPECT_EQ(d->SBSize->value(), 20);
    EXPECT_EQ(d->CCBColor->Farve(), Roed);
    // On the missing row 2 the size box shows the shared size and the colour box keeps red.
    Tast(Tabel(), Qt::Key_Down);
    EXPECT_EQ(d->SBSize->value(), 14);
    EXPECT_EQ(d->CCBColor->Farve(), Roed);
    EXPECT_EQ(d->TxtAntal(), 1) << "showing a missing row creates nothing";
    Tast(Tabel(), Qt::Key_End);
    ASSERT_EQ(d->FCurcell.col, 3);
    Skriv("hej");
    ASSERT_TRUE(d->IsEditing);
    Tast(d->TabEdit, Qt::Key_Return);
    const tGrTxtFelt* r = d->GetGrTxtFelt(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->FTxt, QStringLiteral("hej"));
    EXPECT_EQ(r->Fvar1, QString());
    EXPECT_EQ(r->FSize, 14);
    EXPECT_EQ(r->FColor, 0xFF000000u);
}

TEST_F(GrfTxtDialog, RightInTheTextColumnPassesTheFocusToTheFontSize)
{
    Tabel()->setFocus();
    Tast(Tabel(), Qt::Key_Right);
    Tast(Tabel(), Qt::Key_Right);
    EXPECT_EQ(d->FCurcell.col, 3);
    EXPECT_TRUE(Tabel()->hasFocus()) << "arriving in the text column keeps the focus";
    Tast(Tabel(), Qt::Key_Right);
    EXPECT_EQ(d->FCurcell.col, 3);
    EXPECT_TRUE(d->SBSize->hasFocus());
    EXPECT_TRUE(d->FSelectOn) << "the cursor stays shown";
    // Escape outside the table cancels as "Annuller" does.
    Tast(d->SBSize, Qt::Key_Escape);
    EXPECT_EQ(d->result(), 2);
}

TEST_F(GrfTxtDialog, TheChoosersSetTheCursorRowCreatingIt)
{
    Tabel()->setFocus();
    Tast(Tabel(), Qt::Key_Down);  // row 2
    d->SBSize->setValue(24);
    ASSERT_EQ(d->TxtAntal(), 2);
    EXPECT_EQ(d->GetGrTxtFelt(0), nullptr);
    EXPECT_EQ(d->GetGrTxtFelt(1)->FSize, 24);
    EXPECT_EQ(d->GetGrTxtFelt(1)->FTxt, QString());
    VaelgFarve(Roed);
    EXPECT_EQ(d->GetGrTxtFelt(1)->FColor, Roed);
    EXPECT_EQ(d->GetGrTxtFelt(1)->FSize, 24);
    // Delete in a coordinate empties it and keeps the row; a number is not pasted.
    d->SetGrTxtFelt(0, Raekke("x", "y", "t", 14, 0xFF000000));
    Tabel()->setFocus();
    Tast(Tabel(), Qt::Key_Up);
    Tast(Tabel(), Qt::Key_Home);
    QApplication::clipboard()->setText(QStringLiteral("3.5"));
    Tast(Tabel(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d->GetGrTxtFelt(0)->Fvar1, QStringLiteral("x"));
    Tast(Tabel(), Qt::Key_Delete);
    ASSERT_NE(d->GetGrTxtFelt(0), nullptr);
    EXPECT_EQ(d->GetGrTxtFelt(0)->Fvar1, QString());
    EXPECT_EQ(d->GetGrTxtFelt(0)->FTxt, QStringLiteral("t"));
}

TEST_F(GrfTxtDialog, TheTextColumnIsPaintedInTheRowsColour)
{
    d->SetGrTxtFelt(0, Raekke("WWWW", "WWWW", "WWWW", 14, Roed));
    const QImage b = Tabel()->grab().toImage();
    // The share of red ink in a cell: pixels clearly redder than they are green.
    const auto roedt = [&](Integer c) {
        const QRect r = d->CelleRect(1, c).adjusted(3, 3, -3, -3);
        int roede = 0;
        int blaek = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = b.pixelColor(x, y);
                if (p.lightness() > 240)
                    continue;
                ++blaek;
                roede += p.red() - p.green() > 60 ? 1 : 0;
            }
        return blaek > 0 && roede * 2 > blaek;
    };
    EXPECT_TRUE(roedt(3));
    EXPECT_FALSE(roedt(1));
    EXPECT_FALSE(roedt(2));
}

// ============================== The graph field's side ==============================

using GrfTxtFelt = tGrafKurveTest;

TEST_F(GrfTxtFelt, OkUpdatesAddsAndDeletesTheTexts)
{
    doc.NyTal("a", 2);
    for (const char* t : {"en", "to", "tre"})
        graf->FgrfTxtListe->AddOne(
            new top_GrfText(graf.get(), QStringLiteral("a"), QStringLiteral("1"), QString::fromUtf8(t), 12, Roed));
    graf->SetModified(false);
    tModalSvar<TDGrfTxt> svar([&](TDGrfTxt* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("GrafTekster i ") + rude.Titel());
        ASSERT_EQ(dlg->TxtAntal(), 3);
        tGrTxtFelt* r0 = dlg->GetGrTxtFelt(0);
        EXPECT_EQ(r0->Fvar1, QStringLiteral("a"));
        EXPECT_EQ(r0->FVar2, QStringLiteral("1"));
        EXPECT_EQ(r0->FTxt, QStringLiteral("en"));
        EXPECT_EQ(r0->FSize, 12);
        EXPECT_EQ(r0->FColor, Roed);
        r0->FVar2 = QStringLiteral("a*3");
        r0->FTxt = QStringLiteral("EN");
        r0->FSize = 20;
        r0->FColor = 0xFF0000FF;
        dlg->FTekster.Delete(1);  // text 2 goes
        dlg->SetGrTxtFelt(4, Raekke("-1", "-2", "fem", 9, 0xFF000000));
        dlg->done(1);
    });
    graf->GrafTxtClick(1);
    ASSERT_TRUE(svar.Svaret());
    ASSERT_EQ(graf->FgrfTxtListe->Flen(), 3);
    const top_GrfText* t0 = graf->FgrfTxtListe->GetGrfText(0);
    EXPECT_EQ(t0->FText, QStringLiteral("EN"));
    EXPECT_EQ(t0->FSize, 20);
    EXPECT_EQ(t0->FColor, 0xFF0000FFu);
    EXPECT_EQ(graf->FgrfTxtListe->GetGrfText(1)->FText, QStringLiteral("tre"));
    const top_GrfText* ny = graf->FgrfTxtListe->GetGrfText(2);
    EXPECT_EQ(ny->FText, QStringLiteral("fem"));
    EXPECT_EQ(ny->FSize, 9);
    EXPECT_TRUE(graf->Modified());
    // The texts stand where their expressions put them at the next paint.
    graf->grab();
    EXPECT_EQ(t0->Fx, 2);
    EXPECT_EQ(t0->Fy, 6);
    EXPECT_EQ(ny->Fx, -1);
    EXPECT_EQ(ny->Fy, -2);
}

TEST_F(GrfTxtFelt, CancelChangesNothingAndADoubleClickOnATextStartsOnItsRow)
{
    for (const char* y : {"8", "4"})
        graf->FgrfTxtListe->AddOne(
            new top_GrfText(graf.get(), QStringLiteral("2"), QString::fromUtf8(y), QStringLiteral("mærke"), 14, Roed));
    graf->grab();
    Integer startRaekke = 0;
    tModalSvar<TDGrfTxt> svar([&](TDGrfTxt* dlg) {
        startRaekke = dlg->FCurcell.row;
        dlg->GetGrTxtFelt(1)->FTxt = QStringLiteral("ændret");
        dlg->SetGrTxtFelt(5, Raekke("0", "0", "ny", 14, 0xFF000000));
        dlg->done(2);
    });
    graf->IsActive = true;
    QTest::mouseDClick(graf.get(), Qt::LeftButton, {}, QPoint(int(PX(2)) + 3, int(PY(4)) + 3));
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(startRaekke, 2);
    EXPECT_EQ(GrfTxtStartRaekke, 1);
    ASSERT_EQ(graf->FgrfTxtListe->Flen(), 2);
    EXPECT_EQ(graf->FgrfTxtListe->GetGrfText(1)->FText, QStringLiteral("mærke"));
}
