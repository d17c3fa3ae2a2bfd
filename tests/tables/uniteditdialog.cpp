// The unit-of-measure dialog: the factor label that follows the expression, the two lists and
// what their items put in, the lists' memory of the item last used, and EditEnhed's OK and
// cancel.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "editing/speclineedit.h"
#include "support/modalsvar.h"
#include "editing/uniteditdialog.h"

namespace {

// Each test gets its own newly built dialog, so nothing typed, selected or remembered in one test
// reaches the next. The tests drive it with simulated keys and clicks, then read back the text,
// the caret and the factor label. The EditEnhed tests further down do without the fixture, as that
// call brings up its own dialog.
class EnhedsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        D.show();
        // Focus and key handling depend on an active window. A failed ASSERT here keeps the test
        // body from running at all.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&D));
        ASSERT_TRUE(D.Edit1->hasFocus());
    }

    // The row of the item whose symbol is s.
    static int Raekke(QListWidget* list, const QString& s)
    {
        // The item's text also holds padding and a description, so the comparison uses Symbol. The
        // first match wins, and -1 means there is none.
        for (int i = 0; i < list->count(); ++i)
            if (TFDEditEnh::Symbol(list->item(i)) == s)
                return i;
        return -1;
    }
    void KlikPaa(QListWidget* list, const QString& symbol)
    {
        const int i = Raekke(list, symbol);
        // ASSERT leaves only this helper; the calling test goes on and fails at its next
        // expectations.
        ASSERT_GE(i, 0) << symbol.toStdString();
        // visualItemRect is in viewport coordinates, so an item scrolled out of view would be
        // clicked outside the visible area.
        list->scrollToItem(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
    }

    TFDEditEnh D{nullptr};
};

TEST_F(EnhedsDialog, TheFactorFollowsTheExpression)
{
    EXPECT_EQ(D.windowTitle(), "Udvidet redigering enhed");
    EXPECT_EQ(D.size(), QSize(601, 524));
    // An untouched dialog shows 1, while the empty case below, reached by clearing earlier text,
    // shows Udefineret.
    EXPECT_EQ(D.LenhedsFactor->text(), "1");
    // For example km/h is 1000 m / 3600 s = 0.277778. The last three cases have no factor:
    // nothing, an unknown name and an unfinished quotient.
    const std::pair<const char*, const char*> cases[] = {
        {"km/h", "0.277778"},
        {"km", "1⋅10³"},
        {"μF", "1⋅10⁻⁶"},
        {"", "Udefineret"},
        {"xyz", "Udefineret"},
        {"m/", "Udefineret"},
    };
    for (auto [udtryk, faktor] : cases) {
        D.Edit1->clear();
        const QString t = QString::fromUtf8(udtryk);
        for (QChar c : t) {
            if (c.unicode() < 128)
                QTest::keyClicks(D.Edit1, QString(c));
            else
                D.Edit1->insert(QString(c));  // the test keyboard types ASCII only
        }
        EXPECT_EQ(D.LenhedsFactor->text(), QString::fromUtf8(faktor)) << udtryk;
    }
}

TEST_F(EnhedsDialog, TheListsHoldThePrefixesAndTheUnits)
{
    ASSERT_EQ(D.ListBox1->count(), 15);
    ASSERT_EQ(D.ListBox2->count(), 66);
    EXPECT_EQ(D.ListBox1->item(0)->text(), "a    \tatto = 10⁻¹⁸");
    EXPECT_EQ(D.ListBox1->item(4)->text(), "μ    \tmicro = 10⁻⁶");
    EXPECT_EQ(D.ListBox1->item(9)->text(), "k    \tkilo = 1000");
    EXPECT_EQ(D.ListBox2->item(0)->text(), "kg \tkilogram");
    EXPECT_EQ(D.ListBox2->item(2)->text(), "t \t= ton ");
    EXPECT_EQ(D.ListBox2->item(65)->text(), "mol \tmol");
    EXPECT_EQ(TFDEditEnh::Symbol(D.ListBox2->item(61)), "''");
    EXPECT_EQ(TFDEditEnh::Symbol(D.ListBox2->item(63)), "°C");
    EXPECT_EQ(D.Label4->text(), "Præfikser");
    EXPECT_EQ(D.Label5->text(), "Indbyggede enheder");
    EXPECT_EQ(D.Button1->text(), "Annuller");
    EXPECT_EQ(D.Button2->text(), "OK");
}

TEST_F(EnhedsDialog, ClickingKiloThenMeterGivesKm)
{
    KlikPaa(D.ListBox1, "k");
    EXPECT_EQ(D.text(), "k");
    EXPECT_TRUE(D.Edit1->hasFocus());
    // A prefix without a unit has no factor yet.
    EXPECT_EQ(D.LenhedsFactor->text(), "Udefineret");
    KlikPaa(D.ListBox2, "m");
    EXPECT_EQ(D.text(), "km");
    EXPECT_EQ(D.CaretPos(), 2);
    EXPECT_EQ(D.LenhedsFactor->text(), "1⋅10³");
    // At the caret, not at the end.
    D.Edit1->setCursorPosition(0);
    // This m is the prefix from ListBox1, not the metre. Put in at 0 before "km" it gives "mkm",
    // with the caret after it at 1.
    KlikPaa(D.ListBox1, "m");
    EXPECT_EQ(D.text(), "mkm");
    EXPECT_EQ(D.CaretPos(), 1);
}

TEST_F(EnhedsDialog, AUnitReplacesTheSelectedText)
{
    QTest::keyClicks(D.Edit1, "kg/min");
    D.Edit1->setSelection(3, 3);  // "min"
    KlikPaa(D.ListBox2, "s");
    EXPECT_EQ(D.text(), "kg/s");
    // The selection began at 3 and the new symbol is one character long, so the caret ends at 4.
    EXPECT_EQ(D.CaretPos(), 4);
    EXPECT_FALSE(D.Edit1->hasSelectedText());
}

TEST_F(EnhedsDialog, ReturnOrABlankInAListPutsTheItemIn)
{
    D.ListBox2->setFocus();
    D.ListBox2->setCurrentRow(Raekke(D.ListBox2, "N"));
    QTest::keyClick(D.ListBox2, Qt::Key_Return);
    EXPECT_EQ(D.text(), "N");
    D.ListBox2->setFocus();
    D.ListBox2->setCurrentRow(Raekke(D.ListBox2, "m"));
    QTest::keyClick(D.ListBox2, Qt::Key_Space);
    EXPECT_EQ(D.text(), "Nm");
    EXPECT_TRUE(D.isVisible()) << "Return in a list does not close the dialog";
}

TEST_F(EnhedsDialog, AListRemembersTheItemLastUsedThere)
{
    D.ListBox1->setFocus();
    EXPECT_EQ(D.ListBox1->currentRow(), 0) << "the first visit selects the first item";
    D.Edit1->setFocus();
    // The click puts M in and hands focus back to Edit1, which counts as leaving the list.
    KlikPaa(D.ListBox1, "M");
    EXPECT_TRUE(D.ListBox1->selectedItems().isEmpty()) << "leaving deselects";
    D.ListBox1->setFocus();
    ASSERT_EQ(D.ListBox1->selectedItems().size(), 1);
    EXPECT_EQ(TFDEditEnh::Symbol(D.ListBox1->selectedItems().first()), "M");
    D.Edit1->setFocus();
    D.ListBox2->setFocus();
    // ListBox1 has M in memory by now, so a shared memory would show up here.
    EXPECT_EQ(D.ListBox2->currentRow(), 0) << "each list has its own memory";
}

TEST_F(EnhedsDialog, SpecialCharactersCanBeTyped)
{
    QTest::keyClick(D.Edit1, Qt::Key_G, Qt::ControlModifier);  // the next letter is Greek
    QTest::keyClicks(D.Edit1, "m");
    // The F stays Latin, so Ctrl+G holds for a single letter.
    QTest::keyClicks(D.Edit1, "F");
    EXPECT_EQ(D.text(), "μF");
    EXPECT_EQ(D.LenhedsFactor->text(), "1⋅10⁻⁶");
}

// ---- EditEnhed ----

// Runs EditEnhed with a dialog answered by typing ny, placing the caret at 1 and pressing OK or
// Fortryd; true when the dialog came.
bool RedigerMedSvar(QString& s, int& caret, const QString& ny, bool ok)
{
    // The responder must exist before EditEnhed is called, since that call does not return until
    // the dialog is answered.
    tModalSvar<TFDEditEnh> svar([ny, ok](TFDEditEnh* d) {
        d->setText(ny);
        // The caret is placed after the text, as setting a line edit's text moves its cursor.
        d->SetCaretPos(1);
        QTest::mouseClick(ok ? d->Button2 : d->Button1, Qt::LeftButton);
    });
    EditEnhed(s, caret);
    return svar.Svaret();
}

TEST(EditEnhed, OkGivesTheTextAndCaretBackAndCancelKeepsThem)
{
    QString s = "km";
    int caret = 2;
    EXPECT_TRUE(RedigerMedSvar(s, caret, "km/h", true));
    EXPECT_EQ(s, "km/h");
    EXPECT_EQ(caret, 1);

    // This starts from the first call's result, so "km/h" must survive and the typed "N" be
    // dropped.
    EXPECT_TRUE(RedigerMedSvar(s, caret, "N", false));
    EXPECT_EQ(s, "km/h");
    EXPECT_EQ(caret, 1);
}

TEST(EditEnhed, TheDialogOpensOnTheTextAndCaret)
{
    QString s = "kg";
    int caret = 1;
    QString vist;
    // No real caret is -1, so a callback that never ran cannot pass for a match.
    int vistCaret = -1;
    tModalSvar<TFDEditEnh> svar([&](TFDEditEnh* d) {
        vist = d->text();
        vistCaret = d->CaretPos();
        // Escape ends the dialog so that EditEnhed can return; what was shown has been copied out
        // by then.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EditEnhed(s, caret);
    EXPECT_TRUE(svar.Svaret());
    EXPECT_EQ(vist, "kg");
    EXPECT_EQ(vistCaret, 1);
    EXPECT_EQ(s, "kg");
}

}  // namespace
