// The tools button in the header of every kind of pane opens that content's popup menu, also for
// a graph read from a project and a graph moved into another pane.

#include "scenarios/scenario.h"

#include "editing/editpopup.h"
#include "shell/dflytfelt.h"
#include "support/egethjem.h"
#include "tables/tablepopups.h"

#include <QListWidget>
#include <QPushButton>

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
    // The graph's popup opened from the pane's tools button is bound to g: "Zoom" in it puts g
    // into zoom mode, and the popup's "Zoom" again takes it out.
    void GrafMenuTilhoerer(tTGraf* g)
    {
        ASSERT_NE(g, nullptr);
        ASSERT_FALSE(g->FZoom);
        GrafPunkt(g, W->PopupMenuGrf->MIZoom);
        EXPECT_TRUE(g->FZoom);
        GrafPunkt(g, W->PopupMenuGrf->MIZoom);
        EXPECT_FALSE(g->FZoom);
    }
    tEgetHjem Hjem;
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

TEST_F(ToolsButtons, AGraphReadFromAProjectOpensItsPopup)
{
    ASSERT_TRUE(Hjem.isValid());
    ASSERT_NE(Graf(FtopRight), nullptr);
    const QString fil = Hjem.filePath(QStringLiteral("graf.qer"));
    GemSom(fil);
    Aabn(fil);
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();

    GrafMenuTilhoerer(qobject_cast<tTGraf*>(Pane(1, FtopRight)->MyContent.data()));
}

TEST_F(ToolsButtons, AGraphMovedIntoAnotherPaneOpensItsPopup)
{
    ASSERT_NE(Graf(Ftopleft), nullptr);
    const QString titel = Pane(1, Ftopleft)->GetMyLabelText();
    // "Flyt felt hertil" on an empty pane of the next page, the graph chosen in the list, "Ok".
    ShowPage(2);
    tModalSvar<TDFlytFelt> svar([&](TDFlytFelt* d) {
        const auto fundet = d->ListBox1->findItems(titel, Qt::MatchExactly);
        ASSERT_FALSE(fundet.isEmpty());
        QTest::mouseClick(d->ListBox1->viewport(), Qt::LeftButton, {},
                          d->ListBox1->visualItemRect(fundet.first()).center());
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    ChooseInInsertMenu(W.get(), Pane(2, FbottomRight), W->MIFlyt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    ASSERT_TRUE(Pane(1, Ftopleft)->Ertom());

    GrafMenuTilhoerer(qobject_cast<tTGraf*>(Pane(2, FbottomRight)->MyContent.data()));
}
