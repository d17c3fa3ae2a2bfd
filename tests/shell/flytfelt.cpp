// "Flyt felt hertil": moving each kind of content into an empty pane, on the same page or
// another, keeping its number, title and names, with formulas elsewhere still reading the moved
// rows; the candidate list, cancelling, the refusal while a loop runs, the registry slot, the
// changed project and the page that becomes the last empty one.

#include <QBuffer>
#include <QListWidget>
#include <QPushButton>
#include <QTextOption>

#include "datamodel/valuerow.h"
#include "datamodel/programdrawing.h"
#include "editing/qe3memo.h"
#include "graphs/field/tgraf.h"
#include "shell/dflytfelt.h"
#include "support/modalsvar.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

// Header rows of a column table have negative row numbers, data rows start at 0. A header row's
// kind comes from RowContents, where row -5 is index 0 and row -3 is index 2, so RTekst and REnhed
// name the usual places, not fixed kinds.
constexpr Integer RTekst = -5;
constexpr Integer RNavn = -4;
constexpr Integer REnhed = -3;
constexpr Integer RUdtryk = -2;

template <class T>
void Saet(T* t, Integer row, Integer col, const QString& s)
{
    Integer sel = 0;
    Word err = 0;
    t->PutData({row, col}, s, sel, err);
    // The assertion leaves only this helper: a rejected cell is recorded as a failure, but the
    // calling test goes on with its next line.
    ASSERT_EQ(err, 0) << s.toStdString();
}

template <class T>
QString Hent(T* t, Integer row, Integer col)
{
    // The result of GetDataOk is not looked at, so tests that compare two readings also check that
    // the text is not empty.
    QString s;
    t->GetDataOk({row, col}, s, 255);
    return s;
}

class Flyt : public WindowTest {
protected:
    // Chooses "Flyt felt hertil" on the empty pane and, in the dialog, the entry with the text
    // valg (Annuller when it is empty) by a click and "Ok", or by a double click. Returns the
    // texts the dialog listed.
    QStringList FlytTil(TFelt* pane, const QString& valg, bool dobbeltklik = false)
    {
        QStringList vist;
        // The answer has to be set up before the menu choice at the end, because the lambda must
        // run while the modal dialog is open and holds up ChooseInInsertMenu.
        tModalSvar<TDFlytFelt> svar([&](TDFlytFelt* d) {
            // The click below is aimed at an item's rectangle, which needs a list that is shown
            // and laid out.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            for (int i = 0; i < d->ListBox1->count(); ++i)
                vist << d->ListBox1->item(i)->text();
            // The whole text has to match, including the leading space of a title that was never
            // edited, as in " Note2".
            const auto fundet = d->ListBox1->findItems(valg, Qt::MatchExactly);
            // An entry that is not found is also answered with Annuller, so a wrong text ends in
            // failed expectations rather than in a dialog left open.
            if (valg.isEmpty() || fundet.isEmpty()) {
                d->Button1->click();
                return;
            }
            const QPoint p = d->ListBox1->visualItemRect(fundet.first()).center();
            // A double click is the press of a click followed by the double-click press.
            QTest::mouseClick(d->ListBox1->viewport(), Qt::LeftButton, {}, p);
            if (dobbeltklik)
                QTest::mouseDClick(d->ListBox1->viewport(), Qt::LeftButton, {}, p);
            else
                QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        ChooseInInsertMenu(W.get(), pane, W->MIFlyt);
        EXPECT_TRUE(svar.Svaret());
        return vist;
    }

    template <class T>
    T* Indhold(TFelt* pane) const
    {
        // Gives null both for an empty pane and for content of another type, so callers check it
        // before reading from a moved table.
        return qobject_cast<T*>(pane->MyContent.data());
    }
};

}  // namespace

TEST_F(Flyt, TheSetUpProgramMovesWithItsTextAndIsParsedAgain)
{
    Pane(1, Ftopleft)->OpretKlar();
    W->FDokument.FKlar->setPlainText(QStringLiteral("a := 1\nb := a + 1"));
    W->FDokument.FKlar->FTextModified = false;  // as after a run
    W->ToggleReady(false);
    // Making and filling the program counts as a change too, so the flag is cleared last; only
    // then does ProjectChanged() at the end tell of the move.
    W->FDokument.ProjectSetUnchanged();

    const QStringList vist = FlytTil(Pane(1, FbottomRight), QStringLiteral(" Klar program"));
    EXPECT_EQ(vist, QStringList{" Klar program"});
    TFelt* ny = Pane(1, FbottomRight);
    EXPECT_TRUE(Pane(1, Ftopleft)->Ertom());
    // The pointer is read from the document again, so pane and document must agree on the editor
    // after the move.
    ASSERT_EQ(ny->MyContent.data(), W->FDokument.FKlar);
    EXPECT_EQ(ny->FeltType(), Flt_Klar);
    EXPECT_EQ(ny->GetMyLabelText(), QStringLiteral(" Klar program"));
    EXPECT_EQ(W->FDokument.FKlar->toPlainText(), QStringLiteral("a := 1\nb := a + 1"));
    EXPECT_EQ(W->FDokument.FKlar->FMF, tMF_Klar);
    EXPECT_TRUE(W->FDokument.FKlar->FTextModified);
    EXPECT_TRUE(W->SpeedButtonReset->isEnabled()) << "a changed program can be set up";
    EXPECT_TRUE(W->FDokument.ProjectChanged());
}

TEST_F(Flyt, AValueTableKeepsItsNumberTitleNamesAndTheFormulasThatReadIt)
{
    // Tables 1 and 3; table 1 reads a name of table 3.
    Pane(1, Ftopleft)->OpretEnkel();
    // A second table is made only to be closed again below. That leaves number 2 free, so a move
    // that took the first free number would give 2 instead of keeping 3.
    Pane(1, FtopRight)->OpretEnkel();
    Pane(1, FbottomLeft)->OpretEnkel();
    auto* t1 = Indhold<ttbEnkel>(Pane(1, Ftopleft));
    auto* t3 = Indhold<ttbEnkel>(Pane(1, FbottomLeft));
    Pane(1, FtopRight)->LukFelt();
    ASSERT_EQ(W->FDokument.FTabEnkel.At(3), t3);
    Pane(1, FbottomLeft)->SetMyLabelText(QStringLiteral("Målinger"));
    // The values run g = 9.82, h = 2*g = 19.64, and in table 1 f = h/2 + r300 = 9.82 + 1 = 10.82.
    Saet(t3, 1, 1, "g");
    Saet(t3, 1, 2, "9.82");
    Saet(t3, 2, 1, "h");
    Saet(t3, 2, 2, "2*g");  // computed in the table itself
    Saet(t3, 2, 5, "m");
    Saet(t3, 3, 1, "txt");
    Saet(t3, 3, 3, "'en tekst");
    for (Integer r = 4; r <= 300; ++r)  // names beyond the 255th row as well
        Saet(t3, r, 1, QStringLiteral("r%1").arg(r));
    // Number format, column width and current cell are set explicitly, so that the copy has to
    // carry them over to pass the checks below.
    t3->SetNumFormat(1, 3);
    t3->ColWidths[4] = 8 * 8;
    t3->CurCell = {2, 3};
    Saet(t1, 1, 1, "f");
    Saet(t1, 1, 2, "h/2 + r300");
    // r300 gets its value after the formula that reads it was entered, so 10.82 also shows that
    // table 1 follows table 3 before the move.
    t3->PutTal(300, 1);
    EXPECT_EQ(Hent(t1, 1, 3), QStringLiteral("10.82"));
    W->FDokument.ProjectSetUnchanged();

    const QStringList vist = FlytTil(Pane(2, Ftopleft), QStringLiteral("Målinger"));
    // Both tables are listed although the target is on page 2. The edited title appears as typed,
    // without the leading space of the default one.
    EXPECT_EQ(vist, (QStringList{" Værditabel1", "Målinger"}));
    // From here on the table is reached through its new pane and t3 is no longer used, since the
    // rows now live in another object.
    auto* ny = Indhold<ttbEnkel>(Pane(2, Ftopleft));
    ASSERT_NE(ny, nullptr);
    EXPECT_EQ(W->FDokument.FTabEnkel.At(3), ny);
    EXPECT_TRUE(Pane(1, FbottomLeft)->Ertom());
    EXPECT_EQ(Pane(2, Ftopleft)->MyTabNr, 3);
    EXPECT_EQ(Pane(2, Ftopleft)->GetMyLabelText(), QStringLiteral("Målinger"));
    EXPECT_EQ(Hent(ny, 1, 1), QStringLiteral("g"));
    EXPECT_EQ(Hent(ny, 2, 2), QStringLiteral("2*g"));
    EXPECT_EQ(Hent(ny, 2, 3), QStringLiteral("19.64")) << "computed again in the copy";
    EXPECT_EQ(Hent(ny, 2, 5), QStringLiteral("m"));
    EXPECT_EQ(ny->GetVali(3), va_tekst);
    // Rows 256 and 300 lie past what a one-byte row number can hold, so names lost or wrapped
    // there would show.
    EXPECT_EQ(ny->GetEVName(256), QStringLiteral("r256"));
    EXPECT_EQ(ny->GetEVName(300), QStringLiteral("r300"));
    EXPECT_EQ(ny->GetNumFormat(1), 3);
    EXPECT_EQ(ny->ColWidths[4], 64);
    EXPECT_EQ(ny->CurCell.row, 2);
    EXPECT_EQ(ny->CurCell.col, 3);
    EXPECT_TRUE(W->FDokument.ProjectChanged());

    // Table 1's formula reads the moved rows, and follows their changes.
    EXPECT_EQ(Hent(t1, 1, 3), QStringLiteral("10.82"));
    // With g = 10, h becomes 20 and f becomes 20/2 + 1 = 11, which requires table 1 to be bound to
    // the new rows and not to the old values.
    Saet(ny, 1, 2, "10");
    EXPECT_EQ(Hent(t1, 1, 3), QStringLiteral("11"));
}

TEST_F(Flyt, AColumnTableKeepsNamesUnitsFormulasAndDataEvenWithOtherHeaderRowKinds)
{
    Pane(1, Ftopleft)->OpretSoejle();
    auto* t = Indhold<ttbSoejle>(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    // As a file may leave them: the unit shown in the top row, the text in the third.
    std::swap(t->RowContents[0], t->RowContents[2]);
    ASSERT_EQ(t->RowKind(RTekst), tb_enhed);
    ASSERT_EQ(t->RowKind(REnhed), tb_text1);
    // After the swap "cm" goes into row -5 and "længde" into row -3. A copy that went by row
    // number without taking RowContents along would turn unit and text around.
    Saet(t, RNavn, 1, "x");
    Saet(t, RTekst, 1, "cm");
    Saet(t, REnhed, 1, "længde");
    // x is 1, 2, 3 in rows 0 to 2, so y = x^2 is 1, 4, 9 and mean(y) is 14/3.
    for (Integer r = 0; r < 3; ++r)
        Saet(t, r, 1, QString::number(r + 1));
    Saet(t, RNavn, 2, "y");
    Saet(t, RUdtryk, 2, "x^2");
    Saet(t, RNavn, 3, "s");
    Saet(t, 0, 3, "'start");
    Pane(1, FtopRight)->OpretEnkel();
    auto* v = Indhold<ttbEnkel>(Pane(1, FtopRight));
    Saet(v, 1, 1, "m");
    Saet(v, 1, 2, "mean(y)");
    // Both results are read before the move and compared as text afterwards, which keeps the test
    // independent of how the numbers are formatted.
    const QString foer = Hent(v, 1, 3);
    const QString y2 = Hent(t, 2, 2);
    W->FDokument.ProjectSetUnchanged();

    FlytTil(Pane(1, FbottomRight), QStringLiteral(" Søjletabel1"));
    auto* ny = Indhold<ttbSoejle>(Pane(1, FbottomRight));
    ASSERT_NE(ny, nullptr);
    EXPECT_EQ(W->FDokument.FTabSoejle.At(1), ny);
    EXPECT_EQ(ny->RowKind(RTekst), tb_enhed);
    EXPECT_EQ(Hent(ny, RNavn, 1), QStringLiteral("x"));
    EXPECT_EQ(Hent(ny, RTekst, 1), QStringLiteral("cm")) << "the unit stays the unit";
    EXPECT_EQ(Hent(ny, REnhed, 1), QStringLiteral("længde")) << "the text stays the text";
    EXPECT_EQ(Hent(ny, 2, 1), QStringLiteral("3"));
    EXPECT_EQ(Hent(ny, RUdtryk, 2), QStringLiteral("x^2"));
    EXPECT_EQ(Hent(ny, 2, 2), y2);
    EXPECT_FALSE(y2.isEmpty());
    // The leading apostrophe made this cell a text; its kind must survive, not just its
    // characters.
    EXPECT_EQ(ny->Soejle(3)->GetVali(0), va_tekst);
    EXPECT_EQ(Hent(v, 1, 3), foer) << "mean(y) reads the moved column";
    EXPECT_FALSE(foer.isEmpty());
    EXPECT_TRUE(W->FDokument.ProjectChanged());
}

TEST_F(Flyt, ANoteKeepsItsTextChangedFlagAndWrapping)
{
    Pane(1, Ftopleft)->OpretNote();
    Pane(1, FtopRight)->OpretNote();
    // Note 2 is the one moved while note 1 stays, so the slot number is tested with a lower one in
    // use.
    W->FDokument.FNoter[2]->setPlainText(QStringLiteral("husk enheden"));
    W->FDokument.FNoter[2]->FTextChanged = true;
    W->FDokument.FNoter[2]->FTextModified = true;

    // The double click must close the dialog by itself, as FlytTil does not press "Ok" in this
    // case.
    FlytTil(Pane(1, FbottomLeft), QStringLiteral(" Note2"), true);
    TFelt* ny = Pane(1, FbottomLeft);
    ASSERT_EQ(ny->MyContent.data(), W->FDokument.FNoter[2]);
    EXPECT_EQ(ny->MyTabNr, 2);
    EXPECT_EQ(W->FDokument.FNoter[2]->toPlainText(), QStringLiteral("husk enheden"));
    EXPECT_TRUE(W->FDokument.FNoter[2]->FTextModified);
    EXPECT_EQ(W->FDokument.FNoter[2]->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(Pane(1, FtopRight)->Ertom());
}

// The whole graph block of a field: settings, axes, texts, fits, saved and plotted graphs.
QByteArray GrafBlok(const tTGraf& g)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(g.Write2Stream(b));
    return b.data();
}

TEST_F(Flyt, AGraphKeepsItsNumberBlockAndLoopDrawingsAndStaysTheLoopsGraph)
{
    Pane(1, Ftopleft)->OpretGraf();
    Pane(1, FtopRight)->OpretGraf();
    tTGraf* gammel = W->FDokument.FGrafFelt.At(2);
    ASSERT_NE(gammel, nullptr);
    // The drawing points back to its graph through FGrafWin. After the move that pointer has to
    // name the new field, or the drawing would refer to the one that is gone.
    gammel->FKLDrawListe.AddOne0(new top_DrawPkt(gammel, 1, 2, 3, 0xFF000001));
    // The loop's current graph is set to the one being moved, so the check below shows KLGraf
    // being redirected rather than left behind or cleared.
    KLGraf = gammel;
    // The block is saved while the old field still exists; gammel is not touched after the move.
    const QByteArray foer = GrafBlok(*gammel);
    const QString titel = Pane(1, FtopRight)->GetMyLabelText();

    const QStringList vist = FlytTil(Pane(2, Ftopleft), titel);
    EXPECT_TRUE(vist.contains(titel));
    TFelt* ny = Pane(2, Ftopleft);
    tTGraf* graf = W->FDokument.FGrafFelt.At(2);
    ASSERT_NE(graf, nullptr);
    ASSERT_EQ(ny->MyContent.data(), graf);
    EXPECT_EQ(ny->MyTabNr, 2);
    EXPECT_EQ(ny->GetMyLabelText(), titel);
    EXPECT_EQ(GrafBlok(*graf).toHex(), foer.toHex());
    ASSERT_EQ(graf->FKLDrawListe.Flen(), 1);
    EXPECT_EQ(graf->FKLDrawListe.GetDrawobj(0)->FGrafWin, graf);
    EXPECT_EQ(KLGraf, graf);
    EXPECT_TRUE(Pane(1, FtopRight)->Ertom());
    EXPECT_TRUE(W->FDokument.ProjectChanged());
}

TEST_F(Flyt, TheListNamesProgramsTablesGraphsAndNotesInThatOrder)
{
    // Made in another order than the list's, on two pages.
    Pane(1, Ftopleft)->OpretNote();
    Pane(1, FtopRight)->OpretGraf();
    Pane(1, FbottomLeft)->OpretSoejle();
    Pane(1, FbottomRight)->OpretEnkel();
    ShowPage(2);
    Pane(2, Ftopleft)->OpretNote();
    Pane(2, FtopRight)->OpretGraf();
    Pane(2, FbottomLeft)->OpretLokke();
    Pane(2, FbottomRight)->OpretKlar();
    const auto titel = [this](Word side, tFeltPos pos) { return Pane(side, pos)->GetMyLabelText(); };
    // Kinds come first, then numbers: both programs, the value table, the column table, the two
    // graphs and the two notes. Within a kind page 1 precedes page 2 here because its field was
    // made first.
    const QStringList ventet = {QStringLiteral(" Klar program"), QStringLiteral(" Løkke program"),
                                titel(1, FbottomRight),           titel(1, FbottomLeft),
                                titel(1, FtopRight),              titel(2, FtopRight),
                                titel(1, Ftopleft),               titel(2, Ftopleft)};
    ShowPage(3);
    EXPECT_EQ(FlytTil(Pane(3, Ftopleft), QString()), ventet);
    EXPECT_TRUE(Pane(3, Ftopleft)->Ertom()) << "Annuller moves nothing";
}

TEST_F(Flyt, CancellingAnEmptyDocumentAndARunningLoopMoveNothing)
{
    // Nothing to move: no dialog.
    {
        // OpretFlytFelt is called directly because FlytTil expects a dialog. Should one appear
        // after all, it is rejected, and Svaret() then fails the test instead of leaving it
        // waiting.
        tModalSvar<TDFlytFelt> svar([](TDFlytFelt* d) { d->reject(); }, 200);
        Pane(1, Ftopleft)->OpretFlytFelt();
        EXPECT_FALSE(svar.Svaret());
    }
    Pane(1, Ftopleft)->OpretNote();
    // Cleared after the note is made, so that ProjectChanged() below can only come from the
    // cancelled move.
    W->FDokument.ProjectSetUnchanged();
    FlytTil(Pane(1, FtopRight), QString());
    EXPECT_TRUE(Pane(1, FtopRight)->Ertom());
    EXPECT_FALSE(Pane(1, Ftopleft)->Ertom());
    EXPECT_FALSE(W->FDokument.ProjectChanged());

    W->ToggleStop(true);  // a loop runs
    {
        tModalSvar<TDFlytFelt> svar([](TDFlytFelt* d) { d->reject(); }, 200);
        Pane(1, FtopRight)->OpretFlytFelt();
        EXPECT_FALSE(svar.Svaret());
    }
    W->ToggleStop(false);
    // Exactly one message is expected, so neither the empty document nor the cancelled dialog may
    // have given one.
    EXPECT_EQ(Beskeder, QStringList{"Løkken kører. Stop kørslen først"});
    EXPECT_TRUE(Pane(1, FtopRight)->Ertom());
}

TEST_F(Flyt, MovingTheOnlyContentOfTheLastPageButOneDropsTheEmptyLastPage)
{
    Pane(1, Ftopleft)->OpretNote();  // page 2 appears
    ShowPage(2);
    Pane(2, Ftopleft)->OpretNote();  // page 3 appears
    // Pages 1 and 2 hold a note each and page 3 is the empty one at the end.
    ASSERT_EQ(W->FTablast, 3);
    ShowPage(1);
    FlytTil(Pane(1, FtopRight), QStringLiteral(" Note2"));
    // The move empties page 2, which would leave two empty pages at the end; page 3 goes and page
    // 2 becomes the empty last page.
    EXPECT_EQ(W->FTablast, 2);
    EXPECT_TRUE(W->FpTabs[2]->ErTom());
}
