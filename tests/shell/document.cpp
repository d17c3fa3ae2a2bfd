// The document's walk over its contents: the programs, the notes, the value tables, the column
// tables and the graphs in this order, each kind in slot order with its empty slots passed over,
// and a stop at the first visit that returns true.

#include "graphs/field/tgraf.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

class Document : public WindowTest {
protected:
    // A visited content as its kind and slot, "klar0" or "enkel2".
    QString Besoeg(const tQe3Memo* m, Word nr) const
    {
        const char* art = m == W->FDokument.FKlar ? "klar" : m == W->FDokument.FLokke ? "lokke" : "note";
        return QString::fromLatin1(art) + QString::number(nr);
    }
    QString Besoeg(const ttbEnkel*, Word nr) const { return QStringLiteral("enkel") + QString::number(nr); }
    QString Besoeg(const ttbSoejle*, Word nr) const { return QStringLiteral("soejle") + QString::number(nr); }
    QString Besoeg(const tTGraf*, Word nr) const { return QStringLiteral("graf") + QString::number(nr); }

    // Contents in an order of their own over two pages, and a hole in the value tables' slots.
    void SetUp() override
    {
        WindowTest::SetUp();
        Pane(1, Ftopleft)->OpretGraf();  // content on the last page adds page 2
        Pane(1, FtopRight)->OpretEnkel();
        Pane(1, FbottomLeft)->OpretLokke();
        Pane(1, FbottomRight)->OpretNote();
        Pane(2, Ftopleft)->OpretSoejle();
        Pane(2, FtopRight)->OpretKlar();
        Pane(2, FbottomLeft)->OpretEnkel();
        Pane(2, FbottomRight)->OpretNote();
        Pane(1, FtopRight)->LukFelt();  // value table 1 goes, table 2 keeps its slot
        ASSERT_EQ(W->FDokument.FTabEnkel.Count(), 2);
        ASSERT_EQ(W->FDokument.FTabEnkel.At(1), nullptr);
    }
};

}  // namespace

TEST_F(Document, TheWalkVisitsEveryContentInItsOrder)
{
    QStringList besoegt;
    EXPECT_FALSE(W->FDokument.ForHvertIndhold([&](const auto* c, Word nr) { besoegt << Besoeg(c, nr); }));
    EXPECT_EQ(besoegt, QStringList({"klar0", "lokke0", "note1", "note2", "enkel2", "soejle1", "graf1"}));
}

TEST_F(Document, TheWalkStopsAtTheFirstVisitThatReturnsTrue)
{
    QStringList besoegt;
    EXPECT_TRUE(W->FDokument.ForHvertIndhold([&](const auto* c, Word nr) {
        besoegt << Besoeg(c, nr);
        return besoegt.last().startsWith(QStringLiteral("enkel"));
    }));
    EXPECT_EQ(besoegt, QStringList({"klar0", "lokke0", "note1", "note2", "enkel2"}));

    besoegt.clear();
    EXPECT_FALSE(W->FDokument.ForHverNote([&](const tQe3Memo* m, Word nr) {
        besoegt << Besoeg(m, nr);
        return false;
    }));
    EXPECT_EQ(besoegt, QStringList({"note1", "note2"}));
    EXPECT_TRUE(tDocument::ForHver(W->FDokument.FGrafFelt, [](const tTGraf*, Word nr) { return nr == 1; }));
}
