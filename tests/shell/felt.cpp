// Field panes: the insert menu, creating notes and programs, titles and numbers, adding and
// dropping pages, closing a pane after the question, the header and the scroll bars.

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>

#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "shell/feltikoner.h"
#include "support/shelltest.h"

using Felt = WindowTest;

namespace {

// Reads the colour from the label's palette, where the pane marks focus; the focus test below
// expects blue for the active pane and black for the others.
QColor TitleColour(const TFelt* pane)
{
    return pane->MyLabel->palette().color(QPalette::WindowText);
}

}  // namespace

// The first note lands on page 1 while that is also the last page, so page 2 appears. The second
// goes to page 1 again, which now has a successor, and the count stays at 2.
TEST_F(Felt, NoteFromTheInsertMenuAddsAPageOnlyOnTheLastPage)
{
    TFelt* topLeft = Pane(1, Ftopleft);
    ChooseInInsertMenu(W.get(), topLeft, W->MINote);
    ASSERT_FALSE(topLeft->Ertom());
    EXPECT_EQ(topLeft->GetMyLabelText(), QStringLiteral(" Note1"));
    EXPECT_EQ(topLeft->MyTabNr, 1);
    EXPECT_EQ(topLeft->FeltType(), Flt_Memo);
    // FNoter is indexed by the number in the title, so Note1 sits in slot 1 and slot 0 is not the
    // first note.
    EXPECT_EQ(W->FDokument.FNoter[1], topLeft->MyContent.data());
    ASSERT_EQ(W->TabControl1->count(), 2);
    EXPECT_EQ(W->TabControl1->tabText(1), QStringLiteral("Side 2"));
    EXPECT_TRUE(W->FpTabs[2]->ErTom());

    // Side 1 is still the active tab, and no longer the last one.
    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MINote);
    EXPECT_EQ(Pane(1, FtopRight)->GetMyLabelText(), QStringLiteral(" Note2"));
    EXPECT_EQ(W->TabControl1->count(), 2);
    EXPECT_EQ(W->FTablast, 2);
}

TEST_F(Felt, InsertMenuOffersWhatCanBeCreated)
{
    QTest::mouseClick(Pane(1, Ftopleft), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitFor([this] { return W->PopupMenu1->isVisible(); }, 1000));
    QStringList items;
    for (QAction* a : W->PopupMenu1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Separators are mapped to "-", so this one comparison fixes the texts, their order and the
    // place of the dividing line.
    EXPECT_EQ(items, (QStringList{"Fortryd", "Klar program", "Løkke program", "Note", "Værditabel",
                                  "Søjletabel", "Graf", "-", "Flyt felt hertil"}));
    EXPECT_TRUE(W->MIKlar->isEnabled());
    EXPECT_TRUE(W->MILokke->isEnabled());
    EXPECT_TRUE(W->MINote->isEnabled());
    EXPECT_TRUE(W->MIEnkel->isEnabled());
    EXPECT_TRUE(W->MISoejle->isEnabled());
    EXPECT_TRUE(W->MIGraf->isEnabled());
    W->PopupMenu1->hide();

    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MIKlar);
    // The menu is opened afresh on another empty pane, so the enabled states read below are those
    // after the set-up program was made.
    QTest::mouseClick(Pane(1, FbottomLeft), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitFor([this] { return W->PopupMenu1->isVisible(); }, 1000));
    EXPECT_FALSE(W->MIKlar->isEnabled());  // one set-up program per document
    EXPECT_TRUE(W->MILokke->isEnabled());
    W->PopupMenu1->hide();
}

// Programs carry tab number 0 and a title without a number, unlike notes, which count from 1. The
// document holds one pointer for each program instead of a slot table.
TEST_F(Felt, ProgramsAreTitledWithoutNumber)
{
    TFelt* klar = Pane(1, Ftopleft);
    TFelt* lokke = Pane(1, FtopRight);
    klar->OpretKlar();
    lokke->OpretLokke();
    EXPECT_EQ(klar->GetMyLabelText(), QStringLiteral(" Klar program"));
    EXPECT_EQ(lokke->GetMyLabelText(), QStringLiteral(" Løkke program"));
    EXPECT_EQ(klar->MyTabNr, 0);
    EXPECT_EQ(klar->FeltType(), Flt_Klar);
    EXPECT_EQ(lokke->FeltType(), Flt_Lokke);
    EXPECT_EQ(W->FDokument.FKlar->FMF, tMF_Klar);
    EXPECT_EQ(W->FDokument.FLokke->FMF, tMF_Lokke);
    EXPECT_EQ(klar->MyContent.data(), W->FDokument.FKlar);
    EXPECT_EQ(W->FDokument.FKlar->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(klar->EditLabelok());

    // A second set-up program is not created.
    Pane(1, FbottomLeft)->OpretKlar();
    EXPECT_TRUE(Pane(1, FbottomLeft)->Ertom());
}

TEST_F(Felt, NotesWrapAndTheirTitlesMayBeEdited)
{
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretNote();
    EXPECT_EQ(W->FDokument.FNoter[1]->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(pane->EditLabelok());
    // Both arrays have one entry per pane position of the page, with the top-left pane at index 0.
    // Entry 1 belongs to an empty pane, which has no title to edit.
    QString t[4];
    bool edok[4];
    W->FpTabs[1]->GetLabels(t, edok);
    EXPECT_EQ(t[0], QStringLiteral(" Note1"));
    EXPECT_TRUE(edok[0]);
    EXPECT_FALSE(edok[1]);
    t[0] = QStringLiteral(" Mine noter");
    W->FpTabs[1]->SetLabels(t, edok);
    EXPECT_EQ(pane->GetMyLabelText(), QStringLiteral(" Mine noter"));
}

TEST_F(Felt, EveryHeaderShowsTheStylesIconsMadeOnce)
{
    TFelt* a = Pane(1, Ftopleft);
    TFelt* b = Pane(1, FtopRight);
    a->OpretNote();
    b->OpretKlar();
    const struct {
        // A pointer to member lets the loop below read the same button from both panes.
        QToolButton* TFelt::*knap;
        QStyle::StandardPixmap ikon;
    } knapper[] = {{&TFelt::MySpeedClose, QStyle::SP_TitleBarCloseButton},
                   {&TFelt::MySpeedTools, QStyle::SP_FileDialogDetailedView}};
    for (const auto& k : knapper) {
        const QIcon ia = (a->*k.knap)->icon();
        // Two QIcon objects have equal cache keys when they share their data, so equality here
        // shows that the panes use one icon and not two that look alike.
        EXPECT_EQ(ia.cacheKey(), (b->*k.knap)->icon().cacheKey()) << k.ikon;
        // The image is compared by its pixels because the style may hand out a new icon object,
        // with another key, at each request.
        EXPECT_EQ(ia.pixmap(16).toImage(), a->style()->standardIcon(k.ikon).pixmap(16).toImage()) << k.ikon;
    }
}

TEST_F(Felt, AStyleKeepsTheHeaderIconsItWasAskedForUntilItGoes)
{
    // The test owns this style, so it can end the style's life while the application's own style
    // lives on.
    std::unique_ptr<QStyle> stil(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(stil, nullptr);
    const QIcon luk = tFeltIkoner::Ikon(stil.get(), QStyle::SP_TitleBarCloseButton);
    EXPECT_EQ(tFeltIkoner::Ikon(stil.get(), QStyle::SP_TitleBarCloseButton).cacheKey(), luk.cacheKey());
    EXPECT_NE(tFeltIkoner::Ikon(stil.get(), QStyle::SP_FileDialogDetailedView).cacheKey(), luk.cacheKey());
    // The same standard pixmap asked of another style gives another icon, so icons are kept per
    // style as well as per pixmap.
    EXPECT_NE(tFeltIkoner::Ikon(W->style(), QStyle::SP_TitleBarCloseButton).cacheKey(), luk.cacheKey());
    stil.reset();  // the kept icons go with it (the leak check sees any that stay)
}

TEST_F(Felt, AtMostFourteenNotes)
{
    for (int i = 1; i <= 14; ++i) {
        ShowPage(W->FTablast);  // keep the last page active so pages keep coming
        TFelt* pane = W->GetNytFelt();
        ASSERT_NE(pane, nullptr);
        pane->OpretNote();
        ASSERT_EQ(pane->MyTabNr, i);
    }
    // Fourteen notes fill three pages of four panes and two panes of the fourth. A free pane is
    // therefore still found below, and the refusal comes from the note limit, not from lack of
    // room.
    EXPECT_EQ(W->FDokument.FNoter[15], nullptr);
    TFelt* pane = W->GetNytFelt();
    ASSERT_NE(pane, nullptr);
    pane->OpretNote();
    EXPECT_TRUE(pane->Ertom());
    // Slots start at 1, which leaves 0 free to mean that no slot is left.
    EXPECT_EQ(W->FDokument.NyNoteNr(), 0);
}

TEST_F(Felt, ClosingAsksAndFreesTheContentAfterJa)
{
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretNote();
    // A QPointer turns null when its object is destroyed, so the check after closing proves that
    // the note was deleted and not merely taken out of the pane.
    QPointer<QWidget> note = pane->MyContent.data();

    // Sets the answer the question will get. After a no, the pane must neither be queued for
    // closing nor lose its content.
    Svar.OkSvar = false;  // Nej
    QTest::mouseClick(pane->MySpeedClose, Qt::LeftButton);
    EXPECT_EQ(Svar.Spurgt, QStringList{QStringLiteral("Vil du lukke felter permanent? ")});
    EXPECT_FALSE(W->ErICloseList(pane));
    EXPECT_FALSE(pane->Ertom());

    ClosePane(pane);
    EXPECT_TRUE(note.isNull());
    EXPECT_EQ(W->FDokument.FNoter[1], nullptr);
    EXPECT_EQ(pane->MyPanel, nullptr);
    EXPECT_EQ(pane->MyLayout->LastAktiv, nullptr);
    // The freed slot is the next note's.
    Pane(1, FtopRight)->OpretNote();
    EXPECT_EQ(Pane(1, FtopRight)->GetMyLabelText(), QStringLiteral(" Note1"));
}

TEST_F(Felt, ClosingAProgramClearsTheRunner)
{
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretKlar();
    // Called directly, so the runner is ready at once; the reset button would leave the work to
    // the idle timer.
    W->FDokument.FKlarLokke->RunReady();
    ASSERT_TRUE(W->FDokument.FKlarLokke->Ready());
    ClosePane(pane);
    EXPECT_EQ(W->FDokument.FKlar, nullptr);
    // The runner outlives the program field, so its ready state has to be cleared when the text it
    // was prepared from goes away.
    EXPECT_FALSE(W->FDokument.FKlarLokke->Ready());
    EXPECT_FALSE(W->SpeedButtonReset->isEnabled());
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral(" "));
}

TEST_F(Felt, ProgramPaneIsNotClosedWhileALoopRuns)
{
    TFelt* klar = Pane(1, Ftopleft);
    TFelt* note = Pane(1, FtopRight);
    klar->OpretKlar();
    note->OpretNote();
    // Puts the window in the state of a running loop without running one, which keeps the test
    // independent of timing.
    W->ToggleStop(true);

    QTest::mouseClick(klar->MySpeedClose, Qt::LeftButton);
    EXPECT_TRUE(Svar.Spurgt.isEmpty());  // refused before the question
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Løkken kører. Stop kørslen først")});

    // A note may still be closed while the loop runs.
    ClosePane(note);
    EXPECT_FALSE(klar->Ertom());
    W->ToggleStop(false);
}

// The running state has to be tested twice: at the click, and again when the queue is served,
// since a loop can start between the two.
TEST_F(Felt, AQueuedCloseNeverFreesARunningProgram)
{
    TFelt* klar = Pane(1, Ftopleft);
    klar->OpretKlar();
    QTest::mouseClick(klar->MySpeedClose, Qt::LeftButton);  // confirmed while idle
    ASSERT_TRUE(W->ErICloseList(klar));
    W->ToggleStop(true);  // the loop starts before the paint timer serves the close
    // The queue empties although the pane stays, so a refused close is dropped and not kept for
    // another try once the loop stops.
    EXPECT_TRUE(QTest::qWaitFor([this] { return W->FKoeer.nCloseList() == 0; }, 2000));
    EXPECT_FALSE(klar->Ertom());
    EXPECT_NE(W->FDokument.FKlar, nullptr);
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Løkken kører. Stop kørslen først")});
    W->ToggleStop(false);
}

TEST_F(Felt, ServedClosesDropOneEmptyLastPage)
{
    Pane(1, Ftopleft)->OpretNote();  // Side 2 appears
    ShowPage(2);
    TFelt* p2 = Pane(2, FbottomRight);
    p2->OpretNote();  // Side 3 appears
    ASSERT_EQ(W->FTablast, 3);

    ShowPage(3);
    p2->MyOnCloseClick();  // a pane of a page that is not shown can still be closed
    // The condition is tested between rounds of event handling, so when it holds, the timer call
    // that emptied the pane has also finished with the pages.
    ASSERT_TRUE(QTest::qWaitFor([p2] { return p2->Ertom(); }, 2000));
    // Sides 2 and 3 were empty: only the last goes, and Side 2 becomes the active tab.
    EXPECT_EQ(W->FTablast, 2);
    EXPECT_EQ(W->TabControl1->count(), 2);
    // Tab indexes count from 0 while FpTabs counts from 1: Side 2 is tab 1 but FpTabs[2].
    EXPECT_EQ(W->TabControl1->currentIndex(), 1);
    EXPECT_EQ(W->FpTabs[3], nullptr);
}

TEST_F(Felt, AQueuedCloseOfAPaneThatHasGoneIsDropped)
{
    Pane(1, Ftopleft)->OpretNote();
    ShowPage(2);
    Pane(2, Ftopleft)->OpretNote();
    ShowPage(1);
    ClosePane(Pane(2, Ftopleft));  // Sides 2 and 3 empty now; one page went
    ASSERT_EQ(W->FTablast, 2);
    ShowPage(2);
    Pane(2, Ftopleft)->OpretNote();
    ASSERT_EQ(W->FTablast, 3);

    // Held in a QPointer so the test can see the pane destroyed without touching freed memory.
    QPointer<TFelt> doomed = Pane(3, FbottomLeft);
    W->toCloseList(doomed);
    // LukFelt empties the pane at once, with no question and no queue, which leaves page 3 free to
    // be removed while its pane still waits in the close list.
    Pane(2, Ftopleft)->LukFelt();
    W->test_SletTab();  // Side 3 goes with its panes before the close is served
    ASSERT_TRUE(doomed.isNull());
    // The entry is gone before the timer is served, so destroying a pane takes it out of the queue
    // and no dangling pointer is left for the call below.
    EXPECT_EQ(W->FKoeer.nCloseList(), 0);
    W->FKoeer.TimerPaintTimer();
    EXPECT_EQ(W->FTablast, 2);
}

TEST_F(Felt, NeverMoreThanTenPages)
{
    // Nine additions lead from one page to ten, so the later rounds run against the limit and must
    // change nothing.
    for (int i = 0; i < 20; ++i) {
        ShowPage(W->FTablast);
        W->test_OpretNytab();
    }
    EXPECT_EQ(W->FTablast, 10);
    EXPECT_EQ(W->TabControl1->count(), 10);
    EXPECT_EQ(W->TabControl1->tabText(9), QStringLiteral("Side 10"));
    // Content on the tenth page adds no eleventh.
    Pane(10, Ftopleft)->OpretNote();
    EXPECT_EQ(W->FTablast, 10);
}

// The search goes top left, top right, bottom left, bottom right, then on to the next page. It
// reserves nothing: a pane is offered until it gets content.
TEST_F(Felt, GetNytFeltSearchesPagesThenPositions)
{
    EXPECT_EQ(W->GetNytFelt(), Pane(1, Ftopleft));
    Pane(1, Ftopleft)->OpretNote();
    Pane(1, FtopRight)->OpretNote();
    EXPECT_EQ(W->GetNytFelt(), Pane(1, FbottomLeft));
    Pane(1, FbottomLeft)->OpretNote();
    Pane(1, FbottomRight)->OpretNote();
    EXPECT_EQ(W->GetNytFelt(), Pane(2, Ftopleft));
    EXPECT_FALSE(W->FpTabs[1]->ErTom());
}

TEST_F(Felt, FocusColoursTheTitleAndMakesThePaneActive)
{
    TFelt* a = Pane(1, Ftopleft);
    TFelt* b = Pane(1, FtopRight);
    a->OpretNote();
    b->OpretNote();
    W->activateWindow();
    // Qt gives keyboard focus to widgets of the active window, so without this wait the setFocus
    // calls below might not reach the panes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    W->FDokument.FNoter[1]->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([a] { return a->MyLayout->LastAktiv == a; }, 1000));
    EXPECT_EQ(TitleColour(a), QColor(0xFF0000FFu));
    W->FDokument.FNoter[2]->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([b] { return b->MyLayout->LastAktiv == b; }, 1000));
    EXPECT_EQ(TitleColour(a), QColor(0xFF000000u));
    EXPECT_EQ(TitleColour(b), QColor(0xFF0000FFu));

    // Closing a pane that is not the active one still clears the page's active pane.
    ClosePane(a);
    EXPECT_EQ(b->MyLayout->LastAktiv, nullptr);
}

TEST_F(Felt, HeaderShowsWhatFitsThePaneSize)
{
    // Metrics as measured for a font whose digits are 8 wide.
    CharWidth = 8;
    MetricsValid = true;
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretNote();  // " Note1": 6 characters
    // The title counts one character more than it has: 6 + 1 = 7 characters of 8 pixels, plus 60
    // for the rest of the header, gives 116. For "ab" it is 60 + 3 x 8 = 84.
    EXPECT_EQ(pane->HeadWidth, 60 + 7 * 8);
    pane->SetMyLabelText(QStringLiteral("ab"));
    EXPECT_EQ(pane->HeadWidth, 84);

    struct Case {
        int w, h;
        bool panel, title;
    } cases[] = {
        {300, 21, false, false},  // too low for the 22-pixel header
        {60, 200, false, false},  // no room beyond the two buttons
        {70, 200, true, false},   // buttons only: 10 is not more than 2 x 8
        {80, 200, true, true},    // 20 > 16: a shortened title
        {84, 200, true, true},    // the whole title
    };
    for (const Case& c : cases) {
        // The page places its panes; here the pane is sized directly, as a layout pass would.
        pane->setGeometry(0, 0, c.w, c.h);
        // Set after the resize, so that the visibility read below belongs to this case's size.
        pane->SetMyLabelText(QStringLiteral("ab"));
        // isVisibleTo asks whether the panel would show if the pane did, so the answer does not
        // depend on the pane's own visibility.
        EXPECT_EQ(pane->MyPanel->isVisibleTo(pane), c.panel) << c.w << "x" << c.h;
        if (c.panel) {
            EXPECT_EQ(pane->MyLabel->isVisibleTo(pane->MyPanel), c.title) << c.w << "x" << c.h;
        }
    }
    // Relies on the last case being the 84-pixel one: 84 - 60 = 24, the full width of three
    // characters.
    EXPECT_EQ(pane->MyLabel->width(), 24);
}

TEST_F(Felt, ScrollHoldersStayHiddenUntilShown)
{
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretNote();
    pane->OpretScrolls();
    EXPECT_FALSE(pane->FScrlHLO->isVisibleTo(pane));
    EXPECT_FALSE(pane->FScrlVLO->isVisibleTo(pane));
    EXPECT_GT(pane->FScrlBarwh, 0);
    // Giving the bars their sizes must not show them; that takes a call of ShowScroll.
    pane->SetScrolls(200, 100);
    EXPECT_FALSE(pane->FScrlHLO->isVisibleTo(pane));

    // The first argument picks the horizontal bar and the second shows it. The vertical one stays
    // hidden, which the last reading relies on.
    pane->ShowScroll(true, true);
    EXPECT_TRUE(pane->FScrlHLO->isVisibleTo(pane));
    pane->SetScrllVal(true, 40, 20);
    // Starts from values that differ from the expected ones, so the checks fail if GetScrllVal
    // leaves its outputs unwritten.
    qreal v = -1, vp = -1;
    bool vis = false;
    pane->GetScrllVal(true, v, vp, vis);
    EXPECT_TRUE(vis);
    EXPECT_EQ(v, 40);
    EXPECT_EQ(vp, 20);

    int moved = 0;
    // Adding the flag counts horizontal moves as 1 and vertical ones as 0. The connection comes
    // after SetScrllVal, so the move to 40 is not counted.
    QObject::connect(pane, &TFelt::ScrollChanged, pane, [&moved](bool horiz) { moved += horiz; });
    // The value has to differ from the 40 set above, since a scroll bar does not signal a change
    // when its value stays the same.
    pane->FScrlBarH->setValue(10);
    EXPECT_EQ(moved, 1);

    pane->GetScrllVal(false, v, vp, vis);
    EXPECT_FALSE(vis);
    // The hidden vertical bar reports 0, overwriting the 40 left in v by the horizontal reading.
    EXPECT_EQ(v, 0);
    ClosePane(pane);
    // Closing the pane also clears its pointer to the scroll holder, so later code can test it for
    // null.
    EXPECT_EQ(pane->FScrlHLO, nullptr);
}
