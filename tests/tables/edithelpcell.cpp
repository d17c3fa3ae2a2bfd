// Ctrl+E in a table cell, with the extended-editing dialog installed as the application installs
// it: the dialog opens on the cell's text, and what it returns on OK becomes the cell's text.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "editing/edithelpdialog.h"
#include "editing/qe3memo.h"
#include "support/modalsvar.h"
#include "support/testgrid.h"

namespace {

class CelleEditHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallEditHelpDialog();
        V = std::make_unique<tTestVindue>();
        G = new tTestGrid(V->Rude);
        V->Rude->SetTable(G);
        V->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(V.get()));
        G->setFocus();
        G->SetCelle(1, 1, "2*x");
        G->CurCell = {1, 1};
        G->NewSelection(G->CurCell, slCell);
    }
    void TearDown() override
    {
        V.reset();
        SetEditHelpHandler({});
    }

    // The keys go to the window's focus widget: no window manager gives the window the focus
    // back once the dialog has closed.
    void CtrlE() { QTest::keyClick(V->focusWidget(), Qt::Key_E, Qt::ControlModifier); }

    std::unique_ptr<tTestVindue> V;
    tTestGrid* G = nullptr;
};

TEST_F(CelleEditHelp, OkStoresTheEditedTextCancelKeepsTheCell)
{
    QString vist;
    tModalSvar<TFDEditHelp> ok([&vist](TFDEditHelp* d) {
        vist = d->text();
        d->SetCaretPos(int(vist.size()));
        d->InsertText("+");
        QTest::mouseClick(d->Rectangle1, Qt::LeftButton, {}, tTegnGitter::CelleRect(11).center());
        d->accept();
    });
    CtrlE();
    EXPECT_TRUE(ok.Svaret());
    EXPECT_EQ(vist, "2*x");
    EXPECT_EQ(G->Celle(1, 1), "2*x+λ");

    tModalSvar<TFDEditHelp> fortryd([](TFDEditHelp* d) {
        d->InsertText("zz");
        d->reject();
    });
    CtrlE();
    EXPECT_TRUE(fortryd.Svaret());
    EXPECT_EQ(G->Celle(1, 1), "2*x+λ");
}

}  // namespace
