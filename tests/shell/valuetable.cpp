// Value tables in the running window: made from the insert menu, numbered and titled by their
// registry, typed into with keys and mouse, the status field's values and error texts, the
// repaint queue, the names across tables, placeholders and graphs, the modified state, the
// scroll bar and closing. With QEMO_VIS_MS set the window with a filled table stays up that many
// milliseconds (to take a screenshot of it).

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <cmath>

#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"
#include "editing/displaymetrics.h"
#include "language/klokke.h"
#include "editing/qe3memo.h"
#include "support/shelltest.h"
#include "tables/flyedit.h"
#include "tables/valuetable.h"

namespace {

constexpr Integer KNavn = 1;
constexpr Integer KUdtryk = 2;
constexpr Integer KVaerdi = 3;
constexpr Integer KEnhed = 5;

class Vaerditabel : public WindowTest {
protected:
    // A new value table in pane, from the insert menu.
    ttbEnkel* NyTabel(TFelt* pane)
    {
        ChooseInInsertMenu(W.get(), pane, W->MIEnkel);
        return qobject_cast<ttbEnkel*>(pane->MyContent.data());
    }

    // What holds the focus; on an X server without a window manager the window may never
    // become active, and the keys go to the widget that has the focus within it.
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
    // A click on the cell, then the text typed over what it holds, and Return. (A click on the
    // cursor cell opens the editor on the cell's text.)
    void Indtast(ttbEnkel* t, Integer row, Integer col, const QString& s)
    {
        Klik(t, row, col);
        if (t->IsEditing)
            W->FTabEdit->selectAll();
        Skriv(s);
        Tast(Qt::Key_Return);
    }
    void Klik(ttbEnkel* t, Integer row, Integer col)
    {
        QRect r;
        t->CellRect({row, col}, r);
        QTest::mouseClick(t, Qt::LeftButton, {}, r.center());
    }
    QString Vist(ttbEnkel* t, Integer row, Integer col)
    {
        QString s;
        t->GetDataOk({row, col}, s, Word(t->ColWidths[col] / CharWidth));
        return s;
    }
    // The programs in fields of their own, changed as by typing (which enables the run buttons).
    void Programmer(const QString& klar, const QString& lokke)
    {
        Pane(1, FbottomLeft)->OpretKlar();
        Pane(1, FbottomRight)->OpretLokke();
        SkrivProgram(W->FDokument.FKlar, klar);
        SkrivProgram(W->FDokument.FLokke, lokke);
    }
    void SkrivProgram(tQe3Memo* felt, const QString& tekst)
    {
        felt->setPlainText(tekst);
        felt->FTextModified = true;
        W->TestRunReady();
    }
    // A click on a run button, and the run it starts through the idle timer, to its end.
    void KoerKnap(QToolButton* knap)
    {
        ASSERT_TRUE(knap->isEnabled());
        QTest::mouseClick(knap, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !W->TimerIdle->isActive() && !W->FDokument.FKlarLokke->Koerer(); }, 5000));
    }
    QString Status3() const { return W->LabelStatus3->text(); }
    bool Roed() const
    {
        return W->LabelStatus3->palette().color(QPalette::WindowText) == QColor(0xFFFF0000u);
    }
};

}  // namespace

TEST_F(Vaerditabel, TheInsertMenuMakesValueTablesNumberedByTheirSlots)
{
    TFelt* p1 = Pane(1, Ftopleft);
    ttbEnkel* t1 = NyTabel(p1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(p1->GetMyLabelText(), QStringLiteral(" Værditabel1"));
    EXPECT_EQ(p1->MyTabNr, 1);
    EXPECT_EQ(p1->FeltType(), Flt_Enkel);
    EXPECT_EQ(W->FDokument.FTabEnkel.At(1), t1);
    EXPECT_EQ(W->FDokument.FTabEnkel.Count(), 1);
    EXPECT_EQ(t1->FMitFelt, p1);
    EXPECT_TRUE(t1->hasFocus());
    EXPECT_EQ(W->TabControl1->count(), 2) << "content on the last page adds a page";

    ttbEnkel* t2 = NyTabel(Pane(1, FtopRight));
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(Pane(1, FtopRight)->GetMyLabelText(), QStringLiteral(" Værditabel2"));
    // Closing table 1 frees its slot for the next one; the count stays at 2.
    ClosePane(p1);
    EXPECT_EQ(W->FDokument.FTabEnkel.At(1), nullptr);
    EXPECT_EQ(W->FDokument.FTabEnkel.Count(), 2);
    ttbEnkel* t3 = NyTabel(Pane(1, FbottomLeft));
    EXPECT_EQ(Pane(1, FbottomLeft)->GetMyLabelText(), QStringLiteral(" Værditabel1"));
    EXPECT_EQ(W->FDokument.FTabEnkel.At(1), t3);
}

TEST_F(Vaerditabel, FifteenValueTablesFillTheRegistry)
{
    for (Word n = 1; n <= 15; ++n) {
        TFelt* f = W->GetNytFelt();
        ASSERT_NE(f, nullptr);
        ShowPage(W->FTablast);  // content on the last, active page adds the next page
        f->OpretEnkel();
        ASSERT_EQ(W->FDokument.FTabEnkel.Count(), n);
    }
    TFelt* f = W->GetNytFelt();
    ASSERT_NE(f, nullptr);
    f->OpretEnkel();
    EXPECT_TRUE(f->Ertom()) << "a sixteenth is not made";
    EXPECT_EQ(W->FDokument.FTabEnkel.Count(), 15);
    W->OpenInsertMenu(f, QPoint(10, 10));
    EXPECT_FALSE(W->MIEnkel->isEnabled());
    W->PopupMenu1->hide();
}

// The road of an edit itself (units, SI values, expressions that follow, what may be edited) is
// tested on the table in tests/tables/valuetable.cpp; here the window's part of it: its status
// field, its paint queue and the project's changed state.
TEST_F(Vaerditabel, AnEditReachesTheWindowsStatusFieldPaintQueueAndProjectState)
{
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Indtast(t, 1, KNavn, "a");
    Indtast(t, 1, KVaerdi, "5");
    Indtast(t, 1, KEnhed, "km");
    Indtast(t, 2, KNavn, "b");
    Indtast(t, 2, KUdtryk, "a*2");
    Indtast(t, 2, KEnhed, "km");
    EXPECT_EQ(Vist(t, 2, KVaerdi), "10");
    Klik(t, 2, KVaerdi);
    EXPECT_EQ(Status3(), "10000") << "the SI value of the cell under the cursor";
    EXPECT_FALSE(Roed());
    W->FDokument.ProjectSetUnchanged();

    Indtast(t, 1, KVaerdi, "8");
    EXPECT_EQ(Vist(t, 2, KVaerdi), "16") << "b follows at once";
    // The repaint asked for by the change is served by the paint timer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return W->FKoeer.nPaintList() == 0 && !W->TimerPaint->isActive(); }, 2000));
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    W->FDokument.ProjectSetUnchanged();
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_FALSE(t->Modified());
}

TEST_F(Vaerditabel, ErrorsShowTheirTextsInRed)
{
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Indtast(t, 1, KNavn, "a");
    Indtast(t, 2, KNavn, "2x");
    EXPECT_EQ(Status3(), "Fejl i navn");
    EXPECT_TRUE(Roed());
    EXPECT_TRUE(t->IsEditing);
    Tast(Qt::Key_Escape);
    EXPECT_EQ(Status3(), " ");
    Indtast(t, 2, KVaerdi, "5 5");
    EXPECT_EQ(Status3(), "Fejl i tal");
    EXPECT_TRUE(Roed());
    Tast(Qt::Key_Escape);

    // Two rows that define each other.
    Indtast(t, 2, KNavn, "b");
    Indtast(t, 2, KUdtryk, "a+1");
    Indtast(t, 1, KUdtryk, "b+1");
    Klik(t, 1, KVaerdi);
    EXPECT_EQ(Status3(), "cirkeldefinition");
    EXPECT_FALSE(Roed());
}

TEST_F(Vaerditabel, NamesAreLookedUpAcrossTablesAndPlaceholders)
{
    ttbEnkel* t1 = NyTabel(Pane(1, Ftopleft));
    ttbEnkel* t2 = NyTabel(Pane(1, FtopRight));
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    Indtast(t1, 1, KNavn, "a");
    Indtast(t1, 1, KVaerdi, "3");
    Indtast(t1, 2, KNavn, "b");
    Indtast(t1, 2, KUdtryk, "a+c");  // c is not defined yet
    Indtast(t2, 1, KNavn, "d");
    Indtast(t2, 1, KUdtryk, "a*2");
    EXPECT_EQ(Vist(t2, 1, KVaerdi), "6") << "a row of one table is found from another";

    top_datt* fundet = nullptr;
    EXPECT_TRUE(W->FDokument.FindEv("d", fundet));
    EXPECT_EQ(fundet, t2->Raekke(1));
    EXPECT_FALSE(W->FDokument.FreeName("a", fundet));
    EXPECT_EQ(fundet, t1->Raekke(1));
    EXPECT_FALSE(W->FDokument.FreeName("c", fundet)) << "a name used before it is defined is taken";
    ASSERT_NE(fundet, nullptr);
    EXPECT_EQ(fundet->FSlags, ukendtt);
    EXPECT_TRUE(W->FDokument.FreeName("e", fundet));
    EXPECT_EQ(fundet, nullptr);
    EXPECT_FALSE(W->FDokument.FindEv("A", fundet)) << "letter case counts";
    EXPECT_FALSE(W->FDokument.FindSojle("a", fundet));
    tTGraf* graf = nullptr;
    EXPECT_FALSE(W->FDokument.FindGraf(QStringLiteral("Værditabel1"), graf)) << "a value table is no graph";

    // A name held in the other table cannot be taken.
    Indtast(t1, 3, KNavn, "d");
    EXPECT_EQ(Status3(), "Fejl i navn");
    Tast(Qt::Key_Escape);

    // The variable list: the rows of table 1 (slot 0 is never a row), of table 2, then the
    // placeholder.
    EXPECT_EQ(W->FDokument.GetNumVars(), 3 + 2 + 1);
    QStringList linjer;
    for (Word i = 0; i < W->FDokument.GetNumVars() + 1; ++i)
        linjer << W->FDokument.GetVarInfo(i);
    EXPECT_EQ(linjer, (QStringList{"", "a    (værdi)", "b    (værdi)", "", "d    (værdi)",
                                   "c    (ukendt)", ""}));

    // Defining c takes the placeholder's place.
    Indtast(t2, 2, KNavn, "c");
    Indtast(t2, 2, KVaerdi, "4");
    EXPECT_EQ(Vist(t1, 2, KVaerdi), "7");
    EXPECT_TRUE(W->FDokument.FindEv("c", fundet));
    EXPECT_EQ(W->FDokument.UkendtListe->FindName("c"), nullptr);

    // Closing table 1 leaves d waiting for a again.
    ClosePane(Pane(1, Ftopleft));
    EXPECT_FALSE(W->FDokument.FindEv("a", fundet));
    EXPECT_FALSE(W->FDokument.FreeName("a", fundet));
    ASSERT_NE(fundet, nullptr);
    EXPECT_EQ(fundet->FSlags, ukendtt);
    EXPECT_EQ(Vist(t2, 1, KVaerdi), "");
}

TEST_F(Vaerditabel, TheScrollBarOfThePaneShowsTheLastRowsAtItsEnd)
{
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    TFelt* p = Pane(1, Ftopleft);
    EXPECT_FALSE(p->FScrlVLO->isVisible());
    t->SetEVName(80, "sidst");
    t->OpdaterScrollbars();
    ASSERT_TRUE(p->FScrlVLO->isVisible());
    p->FScrlBarV->setValue(p->FScrlBarV->maximum());
    const Integer synlige = (t->ScrHeight - t->BotHeight) / t->DefRowHeight;
    EXPECT_LE(t->TopRow, 80);
    EXPECT_GE(t->TopRow + synlige - 1, 80) << "row 80 is on screen";
    EXPECT_TRUE(t->hasFocus());
    p->FScrlBarV->setValue(0);
    EXPECT_EQ(t->TopRow, 1);
}

TEST_F(Vaerditabel, AFilledTableInTheWindow)
{
    W->resize(1052, 644);
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    const char* raekker[][4] = {
        {"a", "", "5", "km"},
        {"b", "a*2", "", "km"},
        {"t", "", "2.5", "s"},
        {"v", "a/t", "", "m/s"},
    };
    for (int r = 0; r < 4; ++r) {
        const Integer kolonner[] = {KNavn, KUdtryk, KVaerdi, KEnhed};
        for (int c = 0; c < 4; ++c)
            if (raekker[r][c][0] != 0)
                Indtast(t, r + 1, kolonner[c], QString::fromUtf8(raekker[r][c]));
    }
    EXPECT_EQ(Vist(t, 2, KVaerdi), "10");
    EXPECT_EQ(Vist(t, 4, KVaerdi), "2000");
    Klik(t, 2, KUdtryk);
    QRect r;
    t->CellRect({4, KVaerdi}, r);
    QTest::mouseClick(t, Qt::LeftButton, Qt::ShiftModifier, r.center());
    EXPECT_EQ(t->Selection.back().Cell2.row, 4);
    if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
        QTest::qWait(ms.toInt());
}


TEST_F(Vaerditabel, ARunsMessageStaysWhenTheFocusLeavesATable)
{
    struct Tilfaelde {
        const char* klar;
        const char* lokke;
        bool koer;  // Kør, else Klargør
        const char* tekst;
        const char* markeret;
    } tilfaelde[] = {
        {"x := (1", "x :+ 1", false, "syntaks fejl: Fejl i udtryk", "(1"},
        {"n := 0\nx := 1 / n", "x :+ 1", false, "Kørselsfejl: værdi uden for definitionsområde",
         "x := 1 / n"},
        {"n := 0", "x := 1 / n", true, "Kørselsfejl: værdi uden for definitionsområde",
         "x := 1 / n"},
    };
    for (const Tilfaelde& c : tilfaelde) {
        SCOPED_TRACE(c.klar);
        ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
        ASSERT_NE(t, nullptr);
        Programmer(QString::fromUtf8(c.klar), QString::fromUtf8(c.lokke));
        ActivateWindow();  // the insert menu was the active window last
        // A cell edited last: the table has the focus when the run starts.
        Indtast(t, 1, KNavn, "a");
        ASSERT_TRUE(t->hasFocus());
        KoerKnap(c.koer ? W->SpeedButtonRun : W->SpeedButtonReset);
        tQe3Memo* felt = c.koer ? W->FDokument.FLokke : W->FDokument.FKlar;
        EXPECT_TRUE(felt->hasFocus());
        EXPECT_EQ(felt->textCursor().selectedText(), QString::fromUtf8(c.markeret));
        EXPECT_EQ(Status3(), QString::fromUtf8(c.tekst));
        EXPECT_TRUE(Roed());
        ClosePane(Pane(1, Ftopleft));
        ClosePane(Pane(1, FbottomLeft));
        ClosePane(Pane(1, FbottomRight));
    }
}

TEST_F(Vaerditabel, AKeyThatTypesNoCharacterLeavesTheCellAsItWas)
{
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Indtast(t, 1, KNavn, "a");
    Indtast(t, 1, KUdtryk, "2*3");
    ASSERT_EQ(Vist(t, 1, KUdtryk), "2⋅3");
    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F4, Qt::Key_Pause}) {
        SCOPED_TRACE(int(k));
        Klik(t, 2, KNavn);
        Klik(t, 1, KUdtryk);
        Tast(k);
        EXPECT_FALSE(t->IsEditing);
        Klik(t, 2, KUdtryk);
        EXPECT_EQ(Vist(t, 1, KUdtryk), "2⋅3");
    }
    // A mode key opens the editor for what is typed next; left untouched it stores nothing.
    Klik(t, 1, KUdtryk);
    Tast(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(t->IsEditing);
    Klik(t, 2, KUdtryk);
    EXPECT_EQ(Vist(t, 1, KUdtryk), "2⋅3");
    Klik(t, 1, KNavn);
    Tast(Qt::Key_G, Qt::ControlModifier);
    Skriv("b");
    Tast(Qt::Key_Return);
    EXPECT_EQ(Vist(t, 1, KNavn), "β");
}

TEST_F(Vaerditabel, RowsCallingAProgramFunctionComeBackWhenItsParametersDo)
{
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Programmer(QStringLiteral("func f(x) := x*2"), QStringLiteral("z := 1"));
    KoerKnap(W->SpeedButtonReset);
    Indtast(t, 1, KNavn, "x");
    Indtast(t, 1, KVaerdi, "5");
    Indtast(t, 2, KNavn, "r");
    Indtast(t, 2, KUdtryk, "f(3)");
    Indtast(t, 3, KNavn, "s");
    Indtast(t, 3, KUdtryk, "f(x)+r");
    EXPECT_EQ(Vist(t, 2, KVaerdi), "6");
    EXPECT_EQ(Vist(t, 3, KVaerdi), "16");

    SkrivProgram(W->FDokument.FKlar, QStringLiteral("func f(x, y) := x*y"));
    KoerKnap(W->SpeedButtonReset);
    EXPECT_EQ(Vist(t, 2, KVaerdi), "");
    EXPECT_EQ(Vist(t, 3, KVaerdi), "");

    SkrivProgram(W->FDokument.FKlar, QStringLiteral("func f(x) := x*2"));
    KoerKnap(W->SpeedButtonReset);
    EXPECT_EQ(Vist(t, 2, KVaerdi), "6");
    EXPECT_EQ(Vist(t, 3, KVaerdi), "16");
}

TEST_F(Vaerditabel, SearchFormsOverAFunctionRowFollowTheFunction)
{
    // zero, minpos and maxpos over a function row typed into the table, each searching with the
    // function's derivative, and following a new formula of the function.
    ttbEnkel* t = NyTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Indtast(t, 1, KNavn, "f(x)");
    Indtast(t, 1, KUdtryk, "(x-1)^2-2");
    Indtast(t, 2, KNavn, "n");
    Indtast(t, 2, KUdtryk, "zero(f(x), x, 1, 3)");
    Indtast(t, 3, KNavn, "lo");
    Indtast(t, 3, KUdtryk, "minpos(f(x), x, -1, 3)");
    Indtast(t, 4, KNavn, "hi");
    Indtast(t, 4, KUdtryk, "maxpos(-f(x), x, -1, 3)");
    auto si = [t](Word row) {
        tValiditet v;
        double x = 0;
        return t->GetTalOk(row, v, x) ? x : -1e300;
    };
    EXPECT_NEAR(si(2), 1 + std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(si(3), 1, 1e-7);
    EXPECT_NEAR(si(4), 1, 1e-7);
    Indtast(t, 1, KUdtryk, "x^2-4");
    EXPECT_NEAR(si(2), 2, 1e-7);
    EXPECT_NEAR(si(3), 0, 1e-7);
    EXPECT_NEAR(si(4), 0, 1e-7);
    EXPECT_EQ(Vist(t, 2, KVaerdi), "2");
}
