// The value table's popup and its dialogs: the menu's items, separators and enabled states, its
// binding to the table that opens it, the column widths of "TabelHoved", the number format of
// the selected rows, and the framed picture on the clipboard.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "support/modalsvar.h"
#include "support/popuptest.h"
#include "support/valuetabletest.h"
#include "tables/clipboardpicture.h"
#include "tables/numberformatdialog.h"
#include "tables/tablepopups.h"
#include "tables/valuecolumnsdialog.h"

namespace {

// The popup belongs to V, not to a table, so the tables of a window share it. Which table an item
// acts on depends on the latest MySpeedClick.
class VaerdiPopup : public tVaerdiTabelTest {
protected:
    void TearDown() override
    {
        // A test may end with the menu still open, as the first one does. Menu() reads V, so the
        // hiding comes before the base class tears down.
        Menu()->hide();
        tVaerdiTabelTest::TearDown();
    }
    tValPopup* Menu() const { return V->PopVal; }
    // Rows 1..n named r1.. holding 1.23456 each.
    void Raekker(Integer n)
    {
        // The value has more decimals than any format used here shows, so a change of format is
        // visible in the cell's text.
        for (Integer r = 1; r <= n; ++r) {
            Indtast(r, KNavn, QStringLiteral("r%1").arg(r));
            Indtast(r, KVaerdi, "1.23456");
        }
    }
    void Vaelg(tCell fra, tCell til)
    {
        // NewSelection sets the fixed corner and ExtendSelTo the opposite one, so the order of the
        // two calls matters.
        T->NewSelection(fra, slCell);
        T->ExtendSelTo(til);
    }
};

TEST_F(VaerdiPopup, TheMenuHasItsItemsAndPasteFollowsTheClipboard)
{
    const QStringList ventet = {"Tabelhoved...", "Talformat...", "-",        "Klip", "Kopier", "Sæt ind",
                                "Slet",          "-",            "Rediger+", "-",    "Billede"};
    // The lists are compared whole and in order, so an item that is added, moved or renamed in the
    // menu also needs a change here.
    EXPECT_EQ(MenuPunkter(Menu()), ventet);
    TjekAabnetMedTekst(T, Menu());

    // The clipboard is emptied before the click because the item states are read as the opening
    // leaves them. Copy stays enabled even though this test has entered nothing.
    QGuiApplication::clipboard()->clear();
    T->MySpeedClick();
    EXPECT_FALSE(Menu()->MIValPaste->isEnabled());
    EXPECT_TRUE(Menu()->MIValCopy->isEnabled());
}

TEST_F(VaerdiPopup, TheRightButtonOpensItButNotWhileACellIsEdited)
{
    QRect r;
    T->CellRect({1, KVaerdi}, r);
    QTest::mouseClick(T, Qt::RightButton, {}, r.center());
    EXPECT_TRUE(Menu()->isVisible());
    Menu()->hide();

    GaaTil(1, KNavn);
    Skriv("a");
    // Without an open editor the check below would prove nothing about editing. The menu was
    // hidden above for the same reason: it must not still be visible from the right click.
    ASSERT_TRUE(Redigerer());
    T->MySpeedClick();
    EXPECT_FALSE(Menu()->isVisible());
    Tast(Qt::Key_Escape);
}

TEST_F(VaerdiPopup, TheItemsActOnTheTableThatOpenedTheMenuLast)
{
    Indtast(1, KNavn, "a");
    // A second table in a pane of its own in the same window.
    auto* rude = new tTestRude(V.get());
    rude->setGeometry(0, 200, 600, 120);
    auto* anden = new ttbEnkel(rude);
    rude->SetTable(anden);
    Doc.Tabeller.push_back(anden);
    rude->show();
    Integer sel = 0;
    Word err = 0;
    // The fixture's typing helpers work on T, so the second table gets its text directly.
    anden->PutData({1, KNavn}, "b", sel, err);
    ASSERT_EQ(err, 0);

    // T opens the menu first so that there is an earlier binding for the second table to replace.
    T->MySpeedClick();
    Menu()->hide();
    anden->CurCell = {1, KNavn};
    anden->NewSelection(anden->CurCell, slCell);
    anden->MySpeedClick();
    Menu()->MIValCut->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("b"));
    EXPECT_TRUE(anden->IsEmpty(1));
    EXPECT_EQ(Tekst(1, KNavn), "a") << "the first table's binding was dropped";

    // Paste and Delete reach the same table.
    anden->MySpeedClick();
    // The cut above left "b" on the clipboard, so pasting restores the cell that the cut emptied,
    // and Delete then has something to remove.
    Menu()->MIValPaste->trigger();
    EXPECT_EQ(anden->GetEVName(1), "b");
    anden->MySpeedClick();
    Menu()->MIValDelete->trigger();
    EXPECT_TRUE(anden->IsEmpty(1));
    EXPECT_EQ(Tekst(1, KNavn), "a");
    // The second table was pushed last, so pop_back takes out exactly that one. It leaves the
    // document's list before it is deleted, or the list would hold a dangling pointer.
    Doc.Tabeller.pop_back();
    delete anden;  // while the document is whole
}

// ---- "TabelHoved" ----

TEST_F(VaerdiPopup, TheDialogShowsTheWidthsInCharactersAndSetsTheChangedOnes)
{
    GaaTil(1, KVaerdi);
    // The answer is set up before the item is triggered, since the modal dialog holds up the test
    // until it closes.
    tModalSvar<TDValHoved> svar([](TDValHoved* d) {
        EXPECT_EQ(d->windowTitle(), "TabelHoved");
        const int tegn[5] = {d->SpinBox1->value(), d->SpinBox2->value(), d->SpinBox3->value(),
                             d->SpinBox4->value(), d->SpinBox5->value()};
        // The fourth width is 0 because that column starts hidden. The text column has no box,
        // hence five values for six columns.
        EXPECT_EQ(std::vector<int>(tegn, tegn + 5), (std::vector<int>{7, 15, 9, 0, 6}));
        for (QSpinBox* b : {d->SpinBox1, d->SpinBox2, d->SpinBox3, d->SpinBox4, d->SpinBox5}) {
            EXPECT_EQ(b->minimum(), 0);
            EXPECT_EQ(b->maximum(), 60);
        }
        d->SpinBox4->setValue(8);
        // QSpinBox clamps a value to its maximum, so 75 becomes 60 before the dialog is accepted.
        d->SpinBox2->setValue(75);  // more than the widest: 60
        QTest::mouseClick(d->ButtonOk, Qt::LeftButton);
    });
    T->MySpeedClick();
    Menu()->MIValHoved->trigger();
    // If the dialog never came up, the checks inside the lambda would be skipped silently; this
    // assertion catches that.
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->ColWidths[KUsik], 8 * Tegnbredde);
    EXPECT_EQ(T->ColWidths[KUdtryk], 60 * Tegnbredde);
    EXPECT_EQ(T->ColWidths[KNavn], 7 * Tegnbredde);
    EXPECT_TRUE(T->Modified());
    EXPECT_EQ(T->CurCell.col, KVaerdi);
}

TEST_F(VaerdiPopup, HidingTheCursorsColumnMovesTheCursorRight)
{
    GaaTil(2, KNavn);
    tModalSvar<TDValHoved> svar([](TDValHoved* d) {
        d->SpinBox1->setValue(0);
        QTest::mouseClick(d->ButtonOk, Qt::LeftButton);
    });
    T->TabHovedClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->ColWidths[KNavn], 0);
    // Width 0 hides the column, so the cursor goes to the next one in the same row. The selection
    // must follow, or it would still point into the hidden column.
    EXPECT_TRUE(Er(T->CurCell, 2, KUdtryk));
    ASSERT_EQ(T->Selection.size(), 1u);
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 2, KUdtryk));
}

TEST_F(VaerdiPopup, CancellingTheDialogChangesNothing)
{
    tModalSvar<TDValHoved> svar([](TDValHoved* d) {
        d->SpinBox3->setValue(20);
        QTest::mouseClick(d->ButtonAnnuller, Qt::LeftButton);
    });
    T->TabHovedClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->ColWidths[KVaerdi], 9 * Tegnbredde);
    EXPECT_FALSE(T->Modified());
}

TEST(VaerdiKolonneDialog, WidthsAreWholeCharactersOfTheTablesCharacterWidth)
{
    TDValHoved d(nullptr);
    const Integer cw = CharWidth;
    const struct {
        Integer px;
        // Pixels are rounded down to whole characters and capped at 60. With a character width of
        // 8, 31 pixels give 3 characters and come back as 24, while 7 pixels give 0.
        Integer tilbage;
    } tilfaelde[] = {{0, 0}, {cw - 1, 0}, {cw, cw}, {3 * cw + cw - 1, 3 * cw}, {80 * cw, 60 * cw}};
    for (const auto& t : tilfaelde) {
        d.SetWidth(5, t.px);
        EXPECT_EQ(d.GetWidth(5), t.tilbage) << t.px;
    }
    // Columns outside 1 to 5 have no box: setting one is ignored and reading one gives 0.
    d.SetWidth(6, 10 * cw);
    EXPECT_EQ(d.GetWidth(6), 0);
    EXPECT_EQ(d.GetWidth(0), 0);
}

// ---- "Talformat..." ----

TEST_F(VaerdiPopup, TheFormatGoesToTheSelectedRowsOnly)
{
    Raekker(5);
    // Rows 1 and 5 stay outside the selection, so a format that spreads too far either way is
    // noticed.
    Vaelg({2, KVaerdi}, {4, KVaerdi});
    Word nyt = 0;
    tModalSvar<TDTalformat> svar([&nyt](TDTalformat* d) {
        d->RBDec->setChecked(true);
        d->SBDec->setValue(1);
        QTest::mouseClick(d->BStepUp, Qt::LeftButton);
        // The format word is read after both changes and before the click that closes the dialog.
        nyt = d->FTF;
        QTest::mouseClick(d->Button3, Qt::LeftButton);
    });
    T->MySpeedClick();
    Menu()->MITalF->trigger();
    ASSERT_TRUE(svar.Svaret());
    // If the new format equalled the default, the loop could not tell selected rows from the
    // others.
    ASSERT_NE(nyt, T->DefNumFormat);
    for (Word r = 1; r <= 5; ++r) {
        const bool valgt = r >= 2 && r <= 4;
        EXPECT_EQ(T->GetNumFormat(r), valgt ? nyt : T->DefNumFormat) << r;
        EXPECT_EQ(T->GetStepValue(r), valgt ? T->DefStep + 1 : T->DefStep) << r;
        // 1.23456 shows as 1.2 with one decimal and as 1.235 in the default format.
        EXPECT_EQ(Tekst(r, KVaerdi), valgt ? "1.2" : "1.235") << r;
    }
    EXPECT_TRUE(T->Modified());
}

TEST_F(VaerdiPopup, WithEverythingSelectedTheFormatIsAlsoTheDefaultOfLaterRows)
{
    Raekker(2);
    T->NewSelection({1, 1}, slAll);
    Word nyt = 0;
    tModalSvar<TDTalformat> svar([&nyt](TDTalformat* d) {
        d->RBDec->setChecked(true);
        d->SBDec->setValue(2);
        nyt = d->FTF;
        QTest::mouseClick(d->Button3, Qt::LeftButton);
    });
    T->TalformatClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->DefNumFormat, nyt);
    EXPECT_EQ(T->GetNumFormat(2), nyt);
    // EVLen is one more than the last row in use, so two rows give 3.
    EXPECT_EQ(T->EVLen(), 3) << "no rows are made for the format";
    Integer sel = 0;
    Word err = 0;
    // Row 7 has no object until this call, so its format can only come from the new default:
    // 3.14159 shows as 3.14.
    T->PutData({7, KVaerdi}, "3.14159", sel, err);
    EXPECT_EQ(Tekst(7, KVaerdi), "3.14");
}

TEST_F(VaerdiPopup, CancellingTheFormatChangesNothing)
{
    Raekker(2);
    // Filling the rows marks the table as changed, so the flag is cleared to make the last check
    // meaningful.
    T->SetModified(false);
    T->NewSelection({1, 1}, slAll);
    const Word foer = T->DefNumFormat;
    tModalSvar<TDTalformat> svar([](TDTalformat* d) {
        d->RBDec->setChecked(true);
        QTest::mouseClick(d->Button4, Qt::LeftButton);
    });
    T->TalformatClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->DefNumFormat, foer);
    EXPECT_EQ(T->GetNumFormat(1), foer);
    EXPECT_FALSE(T->Modified());
}

// ---- "Billede" ----

bool RammeErGraa(const QImage& img)
{
    const QRgb graa = 0xFF808080u;
    // An image without pixels passes both loops and counts as grey, so callers must rule out a
    // null image first.
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, 0) != graa || img.pixel(x, img.height() - 1) != graa)
            return false;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(0, y) != graa || img.pixel(img.width() - 1, y) != graa)
            return false;
    return true;
}

TEST_F(VaerdiPopup, ThePictureOfTheTableHasAGreyFrame)
{
    Raekker(2);
    QGuiApplication::clipboard()->clear();
    T->MySpeedClick();
    Menu()->MIValSnap->trigger();
    const QImage img = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(img.isNull());
    // Equal sizes mean that the frame is drawn over the outermost pixels, not added around the
    // picture.
    EXPECT_EQ(img.size(), T->grab().toImage().size());
    EXPECT_TRUE(RammeErGraa(img));
    // Inside the frame the table itself: the white of a cell.
    QRect r;
    // Only rows 1 and 2 are filled, so no text can cover the centre of this cell.
    T->CellRect({5, KTekst}, r);
    EXPECT_EQ(img.pixel(r.center()), 0xFFFFFFFFu);
}

TEST(BilledRamme, TheFrameIsOneDevicePixelOnTheEdgeAtAnyPixelRatio)
{
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        QImage img(41, 23, QImage::Format_ARGB32_Premultiplied);
        img.fill(0xFFFFFFFFu);
        // A painter scales by this ratio: at 2.0 a line one unit wide would cover two device
        // pixels and colour pixel (1, 1), which must stay white.
        img.setDevicePixelRatio(ratio);
        TegnBilledRamme(img);
        EXPECT_TRUE(RammeErGraa(img)) << ratio;
        EXPECT_EQ(img.pixel(1, 1), 0xFFFFFFFFu) << ratio;
        EXPECT_EQ(img.pixel(img.width() - 2, img.height() - 2), 0xFFFFFFFFu) << ratio;
        EXPECT_EQ(img.devicePixelRatio(), ratio);
    }
}

}  // namespace
