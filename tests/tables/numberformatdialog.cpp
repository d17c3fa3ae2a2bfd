// The number-format dialog: its controls loaded from the format word, the examples and the word
// following every change, the step buttons and their limits, and OK and cancel of EditTalformat.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "engine/text/numberformat.h"
#include "support/modalsvar.h"
#include "tables/numberformatdialog.h"

namespace {

// The tests check that the dialog's controls and its format word FTF stay in step, whichever side
// changes. Most of them show the dialog D without running it modally, change a control and read
// the word, the example labels and the step index FSV at once. FTF and FSV must be set before the
// dialog is shown, because that is when the controls are loaded; a later change needs a call of
// FormActivate. The last test goes through EditTalformat, where the dialog runs modally and a
// handler answers it.
class TalformatDialog : public ::testing::Test {
protected:
    // Shows the dialog without running it, on a format word and a step index.
    void Aabn(Word fmt, Integer step = 0)
    {
        D.FTF = fmt;
        D.FSV = step;
        D.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
    }
    QStringList Eksempler() const { return {D.Label2->text(), D.Label3->text(), D.Label4->text()}; }

    TDTalformat D{nullptr};
};

TEST_F(TalformatDialog, CaptionsAreTheSystemsOwn)
{
    Aabn(4);
    EXPECT_EQ(D.windowTitle(), "Talformat");
    const std::pair<QString, QString> tekster[] = {
        {D.GroupBox1->title(), "Ciffer format"},  {D.RBBetCif->text(), "Betydende cifre"},
        {D.RBDec->text(), "Decimaler"},           {D.CBNul->text(), "Nuller bortkastes"},
        {D.GroupBox2->title(), "Tipotens format"}, {D.RBAuto->text(), "Automatisk (normal)"},
        {D.RBSci->text(), "Scientific"},           {D.RBEng->text(), "Engeneering"},
        {D.Label1->text(), "Stepværdi"},           {D.BStepNed->text(), "<"},
        {D.BStepUp->text(), ">"},                  {D.GroupBox3->title(), "Eksempler"},
        {D.Button3->text(), "OK"},                 {D.Button4->text(), "Annuler"},
    };
    for (const auto& [vist, ventet] : tekster)
        EXPECT_EQ(vist, ventet);
    EXPECT_TRUE(D.Button3->isDefault());
    EXPECT_EQ(D.SBBetCif->minimum(), 1);
    EXPECT_EQ(D.SBBetCif->maximum(), 13);
    EXPECT_EQ(D.SBDec->minimum(), 0);
    EXPECT_EQ(D.SBDec->maximum(), 13);
}

TEST_F(TalformatDialog, ScientificFourDigitsShowsItsExamples)
{
    Aabn(4 | FmtBitSci);
    EXPECT_TRUE(D.RBSci->isChecked());
    EXPECT_FALSE(D.RBAuto->isChecked());
    EXPECT_TRUE(D.RBBetCif->isChecked());
    EXPECT_EQ(D.SBBetCif->value(), 4);
    EXPECT_EQ(D.SBDec->value(), 0);
    EXPECT_FALSE(D.CBNul->isChecked());
    // Each example has four significant digits. The trailing zero of 2.340 stays because the box
    // for dropping zeros is not ticked.
    EXPECT_EQ(Eksempler(), QStringList({"2.340⋅10⁷", "2.340", "2.340⋅10⁻²"}));
    EXPECT_EQ(D.FTF, 36);
}

TEST_F(TalformatDialog, EveryPartOfTheWordIsLoaded)
{
    Word w = 0;
    // The word carries both counts, 6 digits and 2 decimals, though only one mode is in force.
    // Both spin boxes must therefore be loaded, not just the one for the chosen mode.
    MakeNumFormat(w, 6, 2, FmtBitEng, true, true);
    Aabn(w);
    EXPECT_TRUE(D.RBEng->isChecked());
    EXPECT_TRUE(D.RBDec->isChecked());
    EXPECT_FALSE(D.RBBetCif->isChecked());
    EXPECT_EQ(D.SBBetCif->value(), 6);
    EXPECT_EQ(D.SBDec->value(), 2);
    EXPECT_TRUE(D.CBNul->isChecked());
    EXPECT_EQ(D.FTF, w) << "the controls describe the word they were loaded from";
}

TEST_F(TalformatDialog, ChangingACountChoosesItsModeAndRefreshesTheExamples)
{
    Aabn(4 | FmtBitSci);
    // Only the count is changed; the mode button has to follow by itself. With one decimal 2.34
    // becomes 2.3.
    D.SBDec->setValue(1);
    EXPECT_TRUE(D.RBDec->isChecked());
    EXPECT_FALSE(D.RBBetCif->isChecked());
    EXPECT_TRUE(FmtErDec(D.FTF));
    EXPECT_EQ(FmtDecimaler(D.FTF), 1);
    EXPECT_EQ(Eksempler(), QStringList({"2.3⋅10⁷", "2.3", "2.3⋅10⁻²"}));

    D.SBBetCif->setValue(2);
    EXPECT_TRUE(D.RBBetCif->isChecked());
    // The decimals, stored from bit 8 up, keep their 1 although the digits now rule, and the flag
    // for decimals is gone from the word.
    EXPECT_EQ(D.FTF, Word(2 | (1 << 8) | FmtBitSci));
    EXPECT_EQ(Eksempler(), QStringList({"2.3⋅10⁷", "2.3", "2.3⋅10⁻²"}));

    // The power-of-ten styles and the zero switch refresh the examples as well.
    D.RBAuto->setChecked(true);
    EXPECT_TRUE(FmtErAuto(D.FTF));
    EXPECT_EQ(D.Label3->text(), "2.3");
    // Four digits would give 2.340; with the zeros dropped the label shows 2.34.
    D.SBBetCif->setValue(4);
    D.CBNul->setChecked(true);
    EXPECT_TRUE(FmtNulBort(D.FTF));
    EXPECT_EQ(D.Label3->text(), "2.34");
    D.RBEng->setChecked(true);
    EXPECT_TRUE(FmtErEng(D.FTF));
    // The engineering style keeps the exponent a multiple of three, so 2.34⋅10⁷ is written as
    // 23.4⋅10⁶.
    EXPECT_EQ(D.Label2->text(), "23.4⋅10⁶");
}

TEST_F(TalformatDialog, CountsTheSpinBoxesCannotShowKeepTheirValues)
{
    // Both counts fit in the word but lie above the box's maximum of 13. The box must keep its 7
    // rather than be cut to 13, and the word then takes over the 7. The box is set before FTF,
    // since changing it rewrites the word.
    for (Word cifre : {Word(14), Word(15)}) {
        TDTalformat d(nullptr);
        d.SBBetCif->setValue(7);
        d.FTF = cifre;
        d.show();
        EXPECT_EQ(d.SBBetCif->value(), 7) << cifre;
        EXPECT_TRUE(d.RBBetCif->isChecked());
        EXPECT_EQ(FmtCifre(d.FTF), 7) << "the word follows the spin box";
    }
    TDTalformat d(nullptr);
    d.FTF = Word(FmtBitDec | (15 << 8) | 4);
    d.show();
    // A fresh dialog's box holds 3, and the 15 decimals in the word do not replace it. The mode is
    // still read from the word.
    EXPECT_EQ(d.SBDec->value(), 3);
    EXPECT_TRUE(d.RBDec->isChecked());
}

TEST_F(TalformatDialog, StepButtonsWalkTheIndexWithinItsRange)
{
    // The steps run 1, 2, 5 with three indexes to each power of ten: 3 gives 10, 12 gives 10⁴, and
    // -1 is the 5 of the decade below, 0.5.
    const std::pair<Integer, const char*> tekster[] = {{0, "1"}, {-1, "0.5"}, {12, "1⋅10⁴"}, {3, "10"}};
    for (auto [n, tekst] : tekster) {
        D.FSV = n;
        D.FormActivate();
        EXPECT_EQ(D.LabelStep->text(), QString::fromUtf8(tekst)) << n;
    }

    Aabn(4, 0);
    QTest::mouseClick(D.BStepNed, Qt::LeftButton);
    EXPECT_EQ(D.FSV, -1);
    EXPECT_EQ(D.LabelStep->text(), "0.5");
    QTest::mouseClick(D.BStepUp, Qt::LeftButton);
    QTest::mouseClick(D.BStepUp, Qt::LeftButton);
    EXPECT_EQ(D.FSV, 1);
    EXPECT_EQ(D.LabelStep->text(), "2");

    // At the lower end a click down must change neither index nor label, while a step up still
    // works. The same is tried at 300 in the other direction.
    D.FSV = -300;
    D.FormActivate();
    const QString tekst = D.LabelStep->text();
    QTest::mouseClick(D.BStepNed, Qt::LeftButton);
    EXPECT_EQ(D.FSV, -300);
    EXPECT_EQ(D.LabelStep->text(), tekst);
    D.BStepUpClick();
    EXPECT_EQ(D.FSV, -299);

    D.FSV = 300;
    D.FormActivate();
    QTest::mouseClick(D.BStepUp, Qt::LeftButton);
    EXPECT_EQ(D.FSV, 300);
    D.BStepNedClick();
    EXPECT_EQ(D.FSV, 299);
}

TEST(TalformatRun, OkReturnsTheWordAndStepCancelLeavesThem)
{
    Word fmt = 4 | FmtBitSci;
    Integer step = 5;
    tModalSvar<TDTalformat> ok([](TDTalformat* d) {
        d->SBDec->setValue(2);
        d->BStepUpClick();
        QTest::mouseClick(d->Button3, Qt::LeftButton);
    });
    EXPECT_TRUE(EditTalformat(nullptr, fmt, step));
    EXPECT_TRUE(ok.Svaret());
    // The 4 digits survive beside the new 2 decimals, and the scientific style is kept.
    EXPECT_EQ(fmt, Word(4 | (2 << 8) | FmtBitDec | FmtBitSci));
    EXPECT_EQ(step, 6);

    tModalSvar<TDTalformat> fortryd([](TDTalformat* d) {
        d->RBEng->setChecked(true);
        d->BStepNedClick();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // This run starts from the results of the first, so after Escape the word and the step 6 must
    // still be those, despite the changes made in the dialog.
    EXPECT_FALSE(EditTalformat(nullptr, fmt, step));
    EXPECT_TRUE(fortryd.Svaret());
    EXPECT_EQ(fmt, Word(4 | (2 << 8) | FmtBitDec | FmtBitSci));
    EXPECT_EQ(step, 6);
}

}  // namespace
