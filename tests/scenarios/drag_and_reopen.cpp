// What the user can drag is saved and opened again: a page's dividers dragged past the window's
// edge and table columns dragged wider than a table keeps. The project saved with "Gem som ..."
// opens with "Åbn" without a word, with the dividers at the edge and the columns at the widest.

#include "scenarios/scenario.h"

#include "support/egethjem.h"
#include "support/traek.h"
#include "tables/tablestream.h"

namespace {

class DragAndReopen : public Scenario {
protected:
    tEgetHjem Hjem;
};

}  // namespace

TEST_F(DragAndReopen, DividersPastTheEdgeAndWideColumnsOpenAgain)
{
    ASSERT_TRUE(Hjem.isValid());
    ttbEnkel* vt = VaerdiTabel(FtopRight);
    Indtast(vt, {1, 1}, QStringLiteral("a"));
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    Indtast(st, {-4, 1}, QStringLiteral("x"));
    TraekKant(vt, 1, 3000);
    TraekKant(st, 1, 3000);
    TraekKnude(W->FpTabs[1]->F4Split, 3 * W->width(), 0);

    const QString fil = Hjem.filePath(QStringLiteral("trukket.qer"));
    GemSom(fil);
    Aabn(fil);

    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
    auto* vt2 = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    auto* st2 = qobject_cast<ttbSoejle*>(Pane(1, FbottomLeft)->MyContent.data());
    ASSERT_NE(vt2, nullptr);
    ASSERT_NE(st2, nullptr);
    EXPECT_EQ(Celle(vt2, {1, 1}), QStringLiteral("a"));
    EXPECT_EQ(vt2->ColWidths[1], MaxBreddePx);
    EXPECT_EQ(st2->ColWidth(1), MaxBreddePx);
    EXPECT_EQ(W->FpTabs[1]->F4Split->Geometry().Fx1, 1.0f);
    GemSkaermbillede("drag_and_reopen");
}
