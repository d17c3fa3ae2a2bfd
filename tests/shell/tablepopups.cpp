// The table popups in the running window: the tools button of a table's pane opens the window's
// popup of that kind of table, bound to the table of that pane at each opening.

#include <QApplication>
#include <QClipboard>

#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/tablepopups.h"
#include "tables/valuetable.h"

namespace {

using TabelPopups = WindowTest;

void Gem(TtbBasis* t, tCell c, const QString& s)
{
    Integer sel = 0;
    Word err = 0;
    t->PutData(c, s, sel, err);
    ASSERT_EQ(err, 0);
    t->CurCell = c;
    t->NewSelection(c, slCell);
}

TEST_F(TabelPopups, EachToolsButtonOpensItsTablesPopupBoundToThatTable)
{
    ChooseInInsertMenu(W.get(), Pane(1, Ftopleft), W->MIEnkel);
    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MIEnkel);
    ChooseInInsertMenu(W.get(), Pane(1, FbottomLeft), W->MISoejle);
    auto* v1 = qobject_cast<ttbEnkel*>(Pane(1, Ftopleft)->MyContent.data());
    auto* v2 = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    auto* s = qobject_cast<ttbSoejle*>(Pane(1, FbottomLeft)->MyContent.data());
    ASSERT_TRUE(v1 && v2 && s);
    Gem(v1, {1, 1}, "alfa");
    Gem(v2, {1, 1}, "beta");
    Gem(s, {-4, 1}, "gamma");

    // Each pane's button: the right menu opens, and its Kopier copies that pane's table.
    const struct {
        TFelt* rude;
        QMenu* menu;
        QAction* kopier;
        QString tekst;
    } tilfaelde[] = {
        {Pane(1, FtopRight), W->PopMenuVal, W->PopMenuVal->MIValCopy, "beta"},
        {Pane(1, Ftopleft), W->PopMenuVal, W->PopMenuVal->MIValCopy, "alfa"},
        {Pane(1, FbottomLeft), W->PopMenuSol, W->PopMenuSol->MISolCopy, "gamma"},
    };
    for (const auto& t : tilfaelde) {
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(t.rude->MySpeedTools, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&t] { return t.menu->isVisible(); }, 1000)) << t.tekst.toStdString();
        EXPECT_FALSE((t.menu == W->PopMenuVal ? static_cast<QMenu*>(W->PopMenuSol) : W->PopMenuVal)->isVisible());
        t.kopier->trigger();
        t.menu->hide();
        const QString kopi = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(kopi.contains(t.tekst)) << kopi.toStdString();
        for (const char* anden : {"alfa", "beta", "gamma"}) {
            if (t.tekst != QLatin1String(anden)) {
                EXPECT_FALSE(kopi.contains(QLatin1String(anden))) << anden;
            }
        }
    }
}

}  // namespace
