// Column tables in the running window: made from the insert menu, numbered and titled by their
// registry, typed into with real keys (names, sequences, formulas, recursive columns, texts and
// numbers), the information field, the names across column tables, value tables and programs,
// the variable list, the modified state and closing. With QEMO_VIS_MS set the window with a
// filled column table stays up that many milliseconds (to take a screenshot of it).

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"
#include "editing/displaymetrics.h"
#include "datamodel/programobjects.h"
#include "editing/qe3memo.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/flyedit.h"
#include "tables/valuetable.h"

namespace {

constexpr Integer RNavn = -4;
constexpr Integer REnhed = -3;
constexpr Integer RUdtryk = -2;

class Soejletabel : public WindowTest {
protected:
    ttbSoejle* NyTabel(TFelt* pane)
    {
        ChooseInInsertMenu(W.get(), pane, W->MISoejle);
        return qobject_cast<ttbSoejle*>(pane->MyContent.data());
    }

    QWidget* Fokus() const
    {
        QWidget* f = QApplication::focusWidget();
        return f != nullptr ? f : W->focusWidget();
    }
    void Tast(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Fokus(), k, m); }
    void Skriv(const QString& s)
    {
        for (QChar c : s)
            QTest::keyClicks(Fokus(), QString(c));
    }
    // A click on the cell, scrolled into view first as the wheel or the bars would.
    void Klik(TtbBasis* t, Integer row, Integer col)
    {
        t->ScrollCellVisible({row, col});
        QRect r;
        t->CellRect({row, col}, r);
        QTest::mouseClick(t, Qt::LeftButton, {}, r.center());
    }
    // A click on the cell, the text typed over what it holds, and Return.
    void Indtast(TtbBasis* t, Integer row, Integer col, const QString& s)
    {
        Klik(t, row, col);
        if (t->IsEditing)
            W->FTabEdit->selectAll();
        Skriv(s);
        Tast(Qt::Key_Return);
    }
    QString Vist(ttbSoejle* t, Integer row, Integer col)
    {
        QString s;
        t->GetDataOk({row, col}, s, Word((t->ColWidth(col) - 3) / CharWidth));
        return s;
    }
    QStringList Raekker(ttbSoejle* t, Integer col, Integer fra, Integer til)
    {
        QStringList l;
        for (Integer r = fra; r <= til; ++r)
            l << Vist(t, r, col);
        return l;
    }
    QString Status3() const { return W->LabelStatus3->text(); }
};

}  // namespace

TEST_F(Soejletabel, TheInsertMenuMakesColumnTablesNumberedByTheirSlots)
{
    TFelt* p1 = Pane(1, Ftopleft);
    ttbSoejle* t1 = NyTabel(p1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(p1->GetMyLabelText(), QStringLiteral(" Søjletabel1"));
    EXPECT_EQ(p1->MyTabNr, 1);
    EXPECT_EQ(p1->FeltType(), Flt_Sojle);
    EXPECT_EQ(W->FDokument.FTabSoejle.At(1), t1);
    EXPECT_EQ(t1->FMitFelt, p1);
    EXPECT_TRUE(t1->hasFocus());
    EXPECT_TRUE(t1->IsActive);
    EXPECT_EQ(t1->CurCell.row, RNavn);
    EXPECT_EQ(t1->CurCell.col, 1);
    EXPECT_TRUE(p1->EditLabelok());

    ttbSoejle* t2 = NyTabel(Pane(1, FtopRight));
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(Pane(1, FtopRight)->GetMyLabelText(), QStringLiteral(" Søjletabel2"));
    ClosePane(p1);
    EXPECT_EQ(W->FDokument.FTabSoejle.At(1), nullptr);
    EXPECT_EQ(W->FDokument.FTabSoejle.Count(), 2);
    NyTabel(Pane(1, FbottomLeft));
    EXPECT_EQ(Pane(1, FbottomLeft)->GetMyLabelText(), QStringLiteral(" Søjletabel1"));
}

TEST_F(Soejletabel, FifteenColumnTablesFillTheRegistry)
{
    for (Word n = 1; n <= 15; ++n) {
        TFelt* f = W->GetNytFelt();
        ASSERT_NE(f, nullptr);
        ShowPage(W->FTablast);
        f->OpretSoejle();
        ASSERT_EQ(W->FDokument.FTabSoejle.Count(), n);
    }
    TFelt* f = W->GetNytFelt();
    ASSERT_NE(f, nullptr);
    W->OpenInsertMenu(f, QPoint(10, 10));
    EXPECT_FALSE(W->MISoejle->isEnabled());
    EXPECT_TRUE(W->MIEnkel->isEnabled());
    W->PopupMenu1->hide();
    f->OpretSoejle();
    EXPECT_TRUE(f->Ertom()) << "a sixteenth is not made";
}

TEST_F(Soejletabel, ColumnsAreTypedAndComputedAsTheUserWatches)
{
    ttbSoejle* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    // The cursor is on the name of column 1: typing names it at once.
    Skriv("t");
    Tast(Qt::Key_Return);
    EXPECT_EQ(t->GetColName(1), "t");
    Indtast(t, RUdtryk, 1, "0, 0.5 .. 2");
    EXPECT_EQ(Raekker(t, 1, 0, 5), (QStringList{"0", "0.5", "1", "1.5", "2", ""}));
    Indtast(t, RNavn, 2, "s");
    Indtast(t, RUdtryk, 2, "t^2");
    EXPECT_EQ(Raekker(t, 2, 0, 4), (QStringList{"0", "0.25", "1", "2.25", "4"}));
    Indtast(t, RUdtryk, 1, "0, 1 .. 3");
    EXPECT_EQ(Raekker(t, 2, 0, 4), (QStringList{"0", "1", "4", "9", ""})) << "s follows t";

    Indtast(t, RNavn, 3, "x");
    Indtast(t, RUdtryk, 3, "1, x~*2");
    // Down from row 1 to row 10, the data rows scrolling as the cursor leaves the pane.
    Klik(t, 1, 3);
    for (int i = 0; i < 9; ++i)
        Tast(Qt::Key_Down);
    ASSERT_EQ(t->CurCell.row, 10);
    EXPECT_EQ(Status3(), "1024");
    EXPECT_EQ(t->Soejle(3)->SidsteNr(), Integer(ColumnIterMax));

    Indtast(t, 1, 4, "'abc");
    Indtast(t, 2, 4, "2*3");
    EXPECT_EQ(Vist(t, 1, 4), "abc");
    EXPECT_EQ(Vist(t, 2, 4), "6");
    Klik(t, 2, 4);
    EXPECT_EQ(Status3(), "6");
    Indtast(t, 3, 4, "2*");
    EXPECT_EQ(Status3(), "Fejl i tal");
    Tast(Qt::Key_Escape);

    // The repaints asked for are served by the paint timer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return W->FKoeer.nPaintList() == 0 && !W->TimerPaint->isActive(); }, 2000));
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    W->FDokument.ProjectSetUnchanged();
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_FALSE(t->Modified());
    Indtast(t, 3, 4, "1");
    EXPECT_TRUE(W->FDokument.ProjectChanged()) << "a column table's change counts";
}

TEST_F(Soejletabel, ValueTablesAndProgramsReadTableColumnsByName)
{
    ttbSoejle* s = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(s, nullptr);
    Indtast(s, RNavn, 1, "t");
    Indtast(s, RUdtryk, 1, "1, 2 .. 4");
    Indtast(s, RNavn, 3, "u");

    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MIEnkel);
    auto* v = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(v, nullptr);
    Indtast(v, 1, 1, "m");
    Indtast(v, 1, 2, "mean(t)");
    QString vaerdi;
    v->GetDataOk({1, 3}, vaerdi, 16);
    EXPECT_EQ(vaerdi, "2.5") << "a value-table formula reads the column";
    Indtast(s, RUdtryk, 1, "2, 4 .. 8");
    v->GetDataOk({1, 3}, vaerdi, 16);
    EXPECT_EQ(vaerdi, "5") << "and follows it";

    // A set-up program reads the column by index.
    ChooseInInsertMenu(W.get(), Pane(1, FbottomLeft), W->MIKlar);
    ASSERT_NE(W->FDokument.FKlar, nullptr);
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("y := t[0] + t[3]"));
    QTest::mouseClick(W->SpeedButtonReset, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !W->TimerIdle->isActive() && !W->FDokument.FKlarLokke->Koerer(); }, 5000));
    EXPECT_EQ(Status3(), QStringLiteral("Klargjort"));
    top_Loekk* y = W->FDokument.FKlarLokke->FindKL(QStringLiteral("y"));
    double tal = 0;
    ASSERT_TRUE(y != nullptr && y->LoekkTalOk(tal));
    EXPECT_EQ(tal, 10);

    // The names across the document.
    top_datt* fundet = nullptr;
    EXPECT_TRUE(W->FDokument.FindSojle("t", fundet));
    EXPECT_EQ(fundet, s->Soejle(1));
    EXPECT_FALSE(W->FDokument.FindSojle("T", fundet));
    EXPECT_FALSE(W->FDokument.FindEv("t", fundet));
    EXPECT_FALSE(W->FDokument.FreeName("u", fundet));
    EXPECT_EQ(fundet, s->Soejle(3));
    Indtast(v, 2, 1, "t");
    EXPECT_EQ(Status3(), "Fejl i navn") << "a column's name cannot be taken by a quantity";
    Tast(Qt::Key_Escape);

    // The variable list: the value-table rows, then the column slots of the column table (slot
    // 0 and the empty column 2 give empty lines), then the program's names.
    QStringList linjer;
    for (Word i = 0; i < 2 + 4; ++i)
        linjer << W->FDokument.GetVarInfo(i);
    EXPECT_EQ(linjer, (QStringList{"", "m    (værdi)", "", "t    (søjle)", "", "u    (søjle)"}));
    EXPECT_EQ(W->FDokument.GetVarInfo(6), "y    (KLværdi)");
}

TEST_F(Soejletabel, ClosingAColumnTableLeavesItsReadersWaiting)
{
    ttbSoejle* s = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(s, nullptr);
    Indtast(s, RNavn, 1, "t");
    Indtast(s, RUdtryk, 1, "1, 2 .. 3");
    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MIEnkel);
    auto* v = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(v, nullptr);
    Indtast(v, 1, 1, "m");
    Indtast(v, 1, 2, "mean(t)");
    QString vaerdi;
    v->GetDataOk({1, 3}, vaerdi, 16);
    EXPECT_EQ(vaerdi, "2");
    ClosePane(Pane(1, Ftopleft));
    EXPECT_EQ(W->FDokument.FTabSoejle.Count(), 0);
    top_datt* fundet = nullptr;
    EXPECT_FALSE(W->FDokument.FindSojle("t", fundet));
    EXPECT_FALSE(W->FDokument.FreeName("t", fundet));
    ASSERT_NE(fundet, nullptr);
    EXPECT_EQ(fundet->FSlags, ukendtt);
    v->GetDataOk({1, 3}, vaerdi, 16);
    EXPECT_EQ(vaerdi, "");
}

TEST_F(Soejletabel, AFilledColumnTableInTheWindow)
{
    W->resize(1052, 644);
    ttbSoejle* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Skriv("t");
    Tast(Qt::Key_Return);
    Indtast(t, REnhed, 1, "s");
    Indtast(t, RUdtryk, 1, "0, 0.5 .. 2");
    Indtast(t, RNavn, 2, "s");
    Indtast(t, RUdtryk, 2, "t^2");
    Indtast(t, RNavn, 3, "x");
    Indtast(t, RUdtryk, 3, "1, x~*2");
    Indtast(t, 1, 4, "'abc");
    Indtast(t, 2, 4, "2*3");
    Klik(t, 10, 3);
    EXPECT_EQ(Status3(), "1024");
    if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
        QTest::qWait(ms.toInt());
}
