// The tools button in the header of every kind of pane opens that content's popup menu.

#include "scenarios/scenario.h"

#include "editing/editpopup.h"
#include "tables/tablepopups.h"

namespace {

class ToolsButtons : public Scenario {
protected:
    // A click on the pane's tools button shows menu; Escape closes it again.
    void AabnerMenu(tFeltPos pos, QMenu* menu, const char* hvad)
    {
        QTest::mouseClick(Pane(1, pos)->MySpeedTools, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << hvad;
        menu->hide();
    }
};

}  // namespace

TEST_F(ToolsButtons, EveryKindOfPaneOpensItsPopup)
{
    Graf(Ftopleft);
    AabnerMenu(Ftopleft, W->PopupMenuGrf, "graph");
    ClosePane(Pane(1, Ftopleft));
    VaerdiTabel(Ftopleft);
    AabnerMenu(Ftopleft, W->PopMenuVal, "value table");
    SoejleTabel(FtopRight);
    AabnerMenu(FtopRight, W->PopMenuSol, "column table");
    KlarProgram(FbottomLeft);
    AabnerMenu(FbottomLeft, W->PopMenuMemo, "set-up program");
    LoekkeProgram(FbottomRight);
    AabnerMenu(FbottomRight, W->PopMenuMemo, "loop program");
    ShowPage(2);
    Indsaet<tQe3Memo>(Ftopleft, W->MINote, 2);
    QTest::mouseClick(Pane(2, Ftopleft)->MySpeedTools, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return W->PopMenuMemo->isVisible(); }, 2000)) << "note";
    W->PopMenuMemo->hide();
}
