// The axes dialog: the start field that chooses the page and the focused edit box, the controls
// of each axis and of the field filled and read back, Ctrl+E opening the expression editor or
// the unit dialog by the edit box, Escape cancelling; and the graph field filling it from its
// axes (a range of 5 to 5 reopens as 5 to 5.000005), applying it after OK and keeping everything
// after a cancel, with a double click above the plot starting on the title.

#include "editing/qe3memo.h"
#include "graphs/axes/akseopl.h"
#include "graphs/dialogs/akserdialog.h"
#include "support/graffelt_fixture.h"
#include "support/modalsvar.h"
#include "editing/uniteditdialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture for the tests that build the dialog on its own, without a graph field. Such tests set
// two things that outlive a dialog, the start field and the edit help handler, so both are put
// back after each test.
class AkserDialog : public ::testing::Test {
protected:
    void TearDown() override
    {
        AkseStartFelt = tAkseStartFelt::da_fgx1;
        // The handler captures local variables of its test by reference. They are gone once the
        // test body returns, so a handler left installed would write to dead variables at the next
        // Ctrl+E.
        SetEditHelpHandler({});
    }
    // Delivers the key press straight to the widget, which therefore needs no keyboard focus.
    // sendEvent returns only when the press has been handled, so the effect can be checked on the
    // next line.
    static void Tast(QWidget* w, int key, Qt::KeyboardModifiers m = {}, const QString& tekst = QString())
    {
        QKeyEvent tryk(QEvent::KeyPress, key, m, tekst);
        QApplication::sendEvent(w, &tryk);
    }
};

// Builds a full set of values for one axis. Three of the switches follow flag and the other three
// its opposite, so a switch confused with one from the other group shows up: true gives Vislog on
// and VisTick off.
tAkseDialogFelter Felter(const char* fra, const char* til, const char* enhed, const char* ved, const char* tekst,
                         bool flag)
{
    tAkseDialogFelter f;
    f.MR1 = QString::fromUtf8(fra);
    f.MR2 = QString::fromUtf8(til);
    f.MREnhed = QString::fromUtf8(enhed);
    f.MRAkseVed = QString::fromUtf8(ved);
    f.MRTekst = QString::fromUtf8(tekst);
    f.Vislog = flag;
    f.VisTick = !flag;
    f.VisGitter = flag;
    f.Vistal = !flag;
    f.AutoMed0 = flag;
    f.VisAkseVed = !flag;
    return f;
}

// Compares field by field with EXPECT rather than ASSERT, so one run reports each field that was
// lost on the way through the controls.
void ForventSamme(const tAkseDialogFelter& a, const tAkseDialogFelter& b)
{
    EXPECT_EQ(a.MR1, b.MR1);
    EXPECT_EQ(a.MR2, b.MR2);
    EXPECT_EQ(a.MREnhed, b.MREnhed);
    EXPECT_EQ(a.MRAkseVed, b.MRAkseVed);
    EXPECT_EQ(a.MRTekst, b.MRTekst);
    EXPECT_EQ(a.Vislog, b.Vislog);
    EXPECT_EQ(a.VisTick, b.VisTick);
    EXPECT_EQ(a.VisGitter, b.VisGitter);
    EXPECT_EQ(a.Vistal, b.Vistal);
    EXPECT_EQ(a.AutoMed0, b.AutoMed0);
    EXPECT_EQ(a.VisAkseVed, b.VisAkseVed);
}

}  // namespace

TEST_F(AkserDialog, TheStartFieldChoosesThePageAndTheEditBox)
{
    struct tTilfaelde {
        tAkseStartFelt felt;
        // A pointer to member, since each row is checked on a dialog of its own that does not
        // exist yet when the table is built.
        tAkseEdit* TFDAkser::*edit;
        bool tekster;  // on the page "Tekster"
    };
    const tTilfaelde tilfaelde[] = {
        {tAkseStartFelt::da_fgx1, &TFDAkser::Editx1, false},
        {tAkseStartFelt::da_fgx2, &TFDAkser::Editx2, false},
        {tAkseStartFelt::da_fgx3, &TFDAkser::Edity1, false},
        {tAkseStartFelt::da_fgx4, &TFDAkser::Edity2, false},
        {tAkseStartFelt::da_titel, &TFDAkser::EditGrfTitel, true},
        {tAkseStartFelt::da_xtxt, &TFDAkser::EditAkse1Tekst, true},
        {tAkseStartFelt::da_ytxt, &TFDAkser::EditAkse2Tekst, true},
    };
    for (const tTilfaelde& c : tilfaelde) {
        // Must come before the dialog is constructed and shown: the page and the focus are checked
        // with no further call that could pass the start field on.
        AkseStartFelt = c.felt;
        TFDAkser d(nullptr);
        d.show();
        const int nr = int(c.felt);
        EXPECT_EQ(d.TabControl1->currentWidget(), c.tekster ? d.TabItemTekster : d.TabItemAkser) << nr;
        // focusWidget() of a window names the child that has or would get the focus, so the check
        // holds even if the window system never activates the window.
        EXPECT_EQ(d.focusWidget(), d.*c.edit) << nr;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Koordinatakser"));
    }
}

TEST_F(AkserDialog, EachAxisFillsItsOwnControlsAndReadsThemBack)
{
    TFDAkser d(nullptr);
    EXPECT_EQ(d.EditGrfTitel->text(), QStringLiteral("En graf"));
    EXPECT_EQ(d.EditAkse1Tekst->text(), QStringLiteral("1. akse"));
    EXPECT_EQ(d.EditAkse2Tekst->text(), QStringLiteral("2. akse"));
    // The two axes get different texts and opposite switches, so a value that lands in the other
    // axis's controls cannot go unnoticed.
    const tAkseDialogFelter x = Felter("-1", "t_slut", "km", "3", "tid", true);
    const tAkseDialogFelter y = Felter("0", "2", "", "", "vej", false);
    d.SetAkseOpl(true, x);
    d.SetAkseOpl(false, y);
    d.SetAndet(true, QStringLiteral("Titel"));
    EXPECT_EQ(d.Editx2->text(), QStringLiteral("t_slut"));
    EXPECT_EQ(d.EditxEnhed->text(), QStringLiteral("km"));
    EXPECT_EQ(d.EditVandrety->text(), QStringLiteral("3"));
    EXPECT_TRUE(d.CBxLog->isChecked());
    // The axis line's switch is the opposite of flag: off for x, which was built with true, and on
    // for y, as CBLodretx shows below.
    EXPECT_FALSE(d.CBVandrety->isChecked());
    EXPECT_EQ(d.Edity2->text(), QStringLiteral("2"));
    EXPECT_TRUE(d.CBLodretx->isChecked());
    EXPECT_EQ(d.EditAkse2Tekst->text(), QStringLiteral("vej"));
    // Read only after both axes are filled, so that filling y is also shown to leave the controls
    // of x alone.
    ForventSamme(d.GetAkseOpl(true), x);
    ForventSamme(d.GetAkseOpl(false), y);
    bool skalatro = false;
    QString titel;
    d.GetAndet(skalatro, titel);
    EXPECT_TRUE(skalatro);
    EXPECT_EQ(titel, QStringLiteral("Titel"));
    // The axis-line check box and its position are independent.
    d.CBVandrety->setChecked(true);
    d.CBVandrety->setChecked(false);
    EXPECT_EQ(d.GetAkseOpl(true).MRAkseVed, QStringLiteral("3"));
}

TEST_F(AkserDialog, CtrlEOpensTheEditorOfTheEditBox)
{
    QString modtaget;
    int caret = -1;
    // Text and caret come in by reference; what the handler writes to the text replaces the
    // content of the edit box.
    SetEditHelpHandler([&](QString& s, int& c) {
        modtaget = s;
        caret = c;
        s = QStringLiteral("2*pi");
    });
    TFDAkser d(nullptr);
    d.show();
    d.Editx1->setText(QStringLiteral("abc"));
    // Has to follow setText, which moves the cursor to the end, here 3. Position 2 is neither end
    // of the text, so a caret merely reported as start or end would fail.
    d.Editx1->setCursorPosition(2);
    Tast(d.Editx1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(modtaget, QStringLiteral("abc"));
    EXPECT_EQ(caret, 2);
    EXPECT_EQ(d.Editx1->text(), QStringLiteral("2*pi"));
    // In the axis-position box it is no command.
    modtaget.clear();
    d.EditVandrety->setText(QStringLiteral("1"));
    Tast(d.EditVandrety, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(modtaget, QString());
    EXPECT_EQ(d.EditVandrety->text(), QStringLiteral("1"));
    // In a unit box it opens the unit dialog, and "Rediger+" too.
    for (int gang = 0; gang < 2; ++gang) {
        // The answer is prepared before the dialog is opened, because the call that opens a modal
        // dialog does not return until the dialog is closed.
        tModalSvar<TFDEditEnh> svar([](TFDEditEnh* enh) {
            enh->setText(QStringLiteral("km/h"));
            enh->accept();
        });
        if (gang == 0)
            Tast(d.EdityEnhed, Qt::Key_E, Qt::ControlModifier);
        else
            d.EdityEnhed->PopupRedigerPlus();
        EXPECT_TRUE(svar.Svaret()) << gang;
        EXPECT_EQ(d.EdityEnhed->text(), QStringLiteral("km/h")) << gang;
        // Emptied so that the second round cannot pass on the text left by the first.
        d.EdityEnhed->clear();
    }
    EXPECT_EQ(modtaget, QString()) << "the expression editor was not asked";
    // Escape cancels with the dialog's cancel result.
    Tast(d.Editx2, Qt::Key_Escape);
    // A dialog that was never closed has result 0, the same as QDialog::Rejected, so 2 shows that
    // Escape really ended it.
    EXPECT_EQ(d.result(), 2);
}

// ============================== The graph field's side ==============================

class AkserFelt : public tGrafKurveTest {
protected:
    void TearDown() override
    {
        // The override replaces the base fixture's clean-up, so that has to be called explicitly.
        tGrafKurveTest::TearDown();
        AkseStartFelt = tAkseStartFelt::da_fgx1;
    }
};

TEST_F(AkserFelt, ARangeOfFiveToFiveReopensAsFiveToFivePointFiveMillionths)
{
    graf->FAkse1->SetMRs(QStringLiteral("5"), QStringLiteral("5"), QString(), QStringLiteral("0"));
    // Makes the field paint itself with the new range before the dialog opens, with no window on
    // screen.
    graf->grab();
    QString fra;
    QString til;
    tModalSvar<TFDAkser> svar([&](TFDAkser* d) {
        // The texts are copied out while the dialog is open; the checks below run after it has
        // closed.
        fra = d->Editx1->text();
        til = d->Editx2->text();
        d->done(2);
    });
    graf->KoordinatakseClick(tAkseStartFelt::da_fgx1);
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(fra, QStringLiteral("5"));
    // The empty range is widened by a millionth of its value, 5 * 1e-6 = 0.000005. A text with
    // fewer decimals would read 5 again.
    EXPECT_EQ(til, QStringLiteral("5.000005"));
}

TEST_F(AkserFelt, OkAppliesRangesUnitsFlagsAndTexts)
{
    // Has to exist before OK, since the position of the vertical axis line is typed below as the
    // formula "a".
    doc.NyTal("a", 4);
    graf->SetModified(false);
    tModalSvar<TFDAkser> svar([&](TFDAkser* d) {
        EXPECT_EQ(d->Editx1->text(), QStringLiteral("-10"));
        EXPECT_EQ(d->Edity2->text(), QStringLiteral("10"));
        EXPECT_TRUE(d->CBxGitter->isChecked());
        EXPECT_EQ(d->EditGrfTitel->text(), QStringLiteral("En Graf"));
        d->Editx1->setText(QStringLiteral("1"));
        d->Editx2->setText(QStringLiteral("1000"));
        d->CBxLog->setChecked(true);
        d->EdityEnhed->setText(QStringLiteral("km"));
        d->Edity1->setText(QStringLiteral("0"));
        d->Edity2->setText(QStringLiteral("2"));
        d->EditLodretx->setText(QStringLiteral("a"));
        d->CBLodretx->setChecked(true);
        d->CByGitter->setChecked(false);
        d->EditAkse2Tekst->setText(QStringLiteral("vej"));
        d->EditGrfTitel->setText(QStringLiteral("Bevægelse"));
        d->Button1->click();
    });
    graf->KoordinatakseClick(tAkseStartFelt::da_fgx1);
    ASSERT_TRUE(svar.Svaret());
    const tAkseOpl& x = *graf->FAkse1;
    const tAkseOpl& y = *graf->FAkse2;
    EXPECT_TRUE(x.FVisLog);
    EXPECT_EQ(x.FR1, 1);
    EXPECT_EQ(x.FR2, 1000);
    // 1 to 1000 spans three decades, enough for decade numbers. A narrow range such as 10 to 30 is
    // subdivided linearly even with the log switch on, so this depends on the new range as well as
    // the switch.
    EXPECT_EQ(x.Labtyp, tLabelType::ArrayLogTen) << "laid out again as a log axis";
    EXPECT_EQ(y.FEnhed, QStringLiteral("km"));
    EXPECT_EQ(y.FR1, 0);
    // The upper end was typed as 2 with the unit km: 2 * 1000 = 2000.
    EXPECT_EQ(y.FR2, 2000) << "the range in SI";
    EXPECT_TRUE(y.FAkse);
    // The value of "a", not multiplied by the 1000 of the axis's own unit.
    EXPECT_EQ(y.FAkseVed, 4);
    EXPECT_FALSE(y.FvisGitter);
    EXPECT_EQ(y.FAkseTekst, QStringLiteral("vej"));
    EXPECT_EQ(graf->FTitel, QStringLiteral("Bevægelse"));
    EXPECT_TRUE(graf->Modified());
}

TEST_F(AkserFelt, CancelKeepsEverythingAndADoubleClickAboveThePlotStartsOnTheTitle)
{
    graf->SetModified(false);
    // Both pointers are only compared after the dialog has closed, never followed, as the widgets
    // may be gone by then.
    QWidget* fokus = nullptr;
    QWidget* titel = nullptr;
    tModalSvar<TFDAkser> svar([&](TFDAkser* d) {
        fokus = d->focusWidget();
        titel = d->EditGrfTitel;
        d->Editx1->setText(QStringLiteral("3"));
        d->CBxLog->setChecked(true);
        d->CBSkalatro->setChecked(true);
        d->EditGrfTitel->setText(QStringLiteral("ny"));
        d->reject();
    });
    graf->IsActive = true;
    // Two pixels below the field's top edge, and so well above the plot.
    QTest::mouseDClick(graf.get(), Qt::LeftButton, {}, QPoint(250, 2));
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(fokus, titel);
    // Starting on the title holds for that one opening; afterwards the start field is back at the
    // first edit box.
    EXPECT_EQ(AkseStartFelt, tAkseStartFelt::da_fgx1);
    EXPECT_EQ(graf->FAkse1->FR1, -10);
    EXPECT_FALSE(graf->FAkse1->FVisLog);
    EXPECT_FALSE(graf->FSkalaTro);
    EXPECT_EQ(graf->FTitel, QStringLiteral("En Graf"));
    EXPECT_FALSE(graf->Modified());
}

TEST_F(AkserFelt, EqualScaleStretchesTheRangeOfTheAxisWithTheLargerScale)
{
    tModalSvar<TFDAkser> svar([&](TFDAkser* d) {
        EXPECT_FALSE(d->CBSkalatro->isChecked());
        d->CBSkalatro->setChecked(true);
        d->Button1->click();
    });
    graf->KoordinatakseClick(tAkseStartFelt::da_fgx1);
    ASSERT_TRUE(svar.Svaret());
    EXPECT_TRUE(graf->FSkalaTro);
    // 21.5 pixels a unit across, 11.95 up: the horizontal range grows until both are 11.95.
    EXPECT_NEAR(graf->FAkse1->a, -graf->FAkse2->a, 1e-9);
    // The plot is about 430 pixels wide, and 430 / 11.95 is about 36 units. The lower end stays at
    // -10, which puts the upper one near 26; growth shared by both ends would stop near 18.
    EXPECT_GT(graf->FAkse1->FR2, 25);
    EXPECT_EQ(graf->FAkse2->FR2, 10);
}
