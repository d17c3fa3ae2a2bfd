#include "shell/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <cmath>

#include "datamodel/datobj.h"
#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"
#include "engine/text/besked.h"
#include "editing/displaymetrics.h"
#include "editing/editpopup.h"
#include "editing/qe3memo.h"
#include "graphs/field/grafpopup.h"
#include "language/drawstmts.h"
#include "shell/felt.h"
#include "shell/formmsg.h"
#include "shell/questions.h"
#include "shell/recentfiles.h"
#include "shell/split4.h"
#include "shell/tabitem.h"
#include "tables/flyedit.h"
#include "tables/tablepopups.h"

Tform1* form1 = nullptr;

namespace {

using tUr = std::chrono::steady_clock;

// A running program yields every 1001st statement and after every pass, and one look into the
// event loop costs as much as hundreds of statements; nobody can tell a Stop click, a repaint or
// a timer served a millisecond later. So a yield enters the event loop only when this much time
// has passed since the event loop of a yield last returned.
constexpr tUr::duration SlipInterval = std::chrono::milliseconds(1);

// Reading the clock costs as much as a short pass, so a yield reads it only every gSlipSpring-th
// time. The stride doubles while that many yields take at most half of SlipMaal and drops to 1
// as soon as they take more, so the yields passed over without a reading take about SlipMaal at
// most: the event loop is entered at most that much later than SlipInterval after the last time.
constexpr tUr::duration SlipMaal = SlipInterval / 20;
constexpr int SlipSpringMax = 16;

tUr::time_point gSlipSlut;   // when the event loop of a yield last returned
tUr::time_point gSlipLaest;  // when a yield last read the clock
int gSlipKald = 0;           // yields since then
int gSlipSpring = 1;         // yields per reading of the clock

// The new stride after gSlipKald yields took brugt.
void JusterSlipSpring(tUr::duration brugt)
{
    if (brugt > SlipMaal)
        gSlipSpring = 1;
    else if (brugt * 2 <= SlipMaal && gSlipSpring < SlipSpringMax)
        gSlipSpring *= 2;
}

}  // namespace

void DoProcessMessages()
{
    if (++gSlipKald < gSlipSpring)
        return;
    const tUr::time_point nu = tUr::now();
    JusterSlipSpring(nu - gSlipLaest);
    gSlipLaest = nu;
    gSlipKald = 0;
    if (nu - gSlipSlut >= SlipInterval)
        DoProcessMessagesNu();
}

void DoProcessMessagesNu()
{
    QCoreApplication::processEvents();
    gSlipSlut = tUr::now();
    gSlipLaest = gSlipSlut;
    gSlipKald = 0;
}

Tform1::Tform1(QWidget* parent)
    : QMainWindow(parent)
    , FKoeer({
          // Only a content whose pane is on the active page is repainted.
          [](QWidget* w) {
              const TFelt* pane = RudeMedIndhold(w);
              return pane != nullptr && pane->ErSynlig();
          },
          [this](QWidget* pane) { LukKoetFelt(pane); },
          // The closes may have left an empty last page after an empty page.
          [this] { test_SletTab(); },
      })
{
    form1 = this;
    setWindowTitle(QStringLiteral("QEMO3"));  // until the window is shown
    resize(1052, 644);

    TabControl1 = new QTabWidget(this);
    setCentralWidget(TabControl1);
    PopMenuMemo = new tEditPopup(this);
    SetSharedEditPopup(PopMenuMemo);
    PopupMenuGrf = new tGrafPopup(this);
    PopMenuVal = new tValPopup(this);
    PopMenuSol = new tSolPopup(this);
    FTabEdit = new tFlyEdit(this);
    TabelVaert = this;
    GrafVaert = this;
    // The drawing statements find a graph field by its pane's title.
    SetKLGrafOpslag([this](const QString& caption) -> tGrafFelt* {
        tGrafFelt* g = nullptr;
        return FDokument.FindGraf(caption, g) ? g : nullptr;
    });
    CreateToolBar();
    CreateFileMenu();
    CreateInsertMenu();
    CreateSettingsMenus();
    CreateStatusBar();
    CreateTimers();

    FBusyLoading = false;
    FTablast = 0;
    AddTab();

    // The name lists and the update queues were created with the document; the runner, which
    // reports to this window, is the document's from now on.
    FDokument.FKlarLokke = std::make_unique<top_Klokke>(this, this);

    FCaption0 = QStringLiteral("Qemo3 ");
    FHarFil = false;  // the document has no file yet: FFileName and FFullName are empty
    FInitialDir = StandardMappe();

    FRunWait = 0;
    MetricsValid = false;
}

Tform1::~Tform1()
{
    FormDestroy();
    if (TabelVaert == this)
        TabelVaert = nullptr;
    if (GrafVaert == this)
        GrafVaert = nullptr;
    SetKLGrafOpslag(nullptr);
    if (form1 == this)
        form1 = nullptr;
}

void Tform1::CreateToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("Værktøjer"));
    ToolBar1->setMovable(false);
    auto button = [this](const QString& text, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(ToolBar1);
        if (!text.isEmpty())
            b->setText(text);
        else
            b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(b);
        return b;
    };
    // The file menu and the picture of the page come with the file commands (CreateFileMenu).
    SpeedFiler = button(QStringLiteral("&Filer"), QString(), QStyle::SP_CustomBase);
    SpeedButtonCopy = button(QString(), QStringLiteral("Kopier billede af skærmen"),
                             QStyle::SP_DesktopIcon);
    SpeedButtonIndstil = button(QStringLiteral("Afvikling"), QString(), QStyle::SP_CustomBase);
    SpeedButtonReset = button(QString(), QStringLiteral("Klargør"), QStyle::SP_MediaSkipBackward);
    SpeedButtonStop = button(QString(), QStringLiteral("Stop kørslen"), QStyle::SP_MediaPause);
    SpeedButtonRun = button(QString(), QStringLiteral("Kør program"), QStyle::SP_MediaPlay);
    SpeedBRunAgain = button(QString(), QStringLiteral("Genstart program"), QStyle::SP_BrowserReload);
    SBHelp = button(QStringLiteral("Hjælp"), QString(), QStyle::SP_CustomBase);
    for (QToolButton* b : {SpeedButtonReset, SpeedButtonStop, SpeedButtonRun, SpeedBRunAgain})
        b->setEnabled(false);

    connect(SpeedButtonReset, &QToolButton::clicked, this, [this] { SpeedButtonResetClick(true); });
    connect(SpeedButtonStop, &QToolButton::clicked, this, [this] { SpeedButtonStopClick(); });
    connect(SpeedButtonRun, &QToolButton::clicked, this, [this] { SpeedButtonRunClick(true); });
    connect(SpeedBRunAgain, &QToolButton::clicked, this, [this] { SpeedBRunAgainClick(true); });

    // The run menu. Its items carry the function-key shortcuts and are also actions of the
    // window, so the keys work while no menu is open.
    PopupMenuAfvikl = new QMenu(this);
    MenuItem12 = PopupMenuAfvikl->addAction(QStringLiteral("Klargør"));
    MenuItem14 = PopupMenuAfvikl->addAction(QStringLiteral("Stop"));
    MenuItem15 = PopupMenuAfvikl->addAction(QStringLiteral("Kør"));
    MenuItem24 = PopupMenuAfvikl->addAction(QStringLiteral("Genstart"));
    MenuItem12->setShortcut(Qt::Key_F7);
    MenuItem14->setShortcut(Qt::Key_F8);
    MenuItem15->setShortcut(Qt::Key_F9);
    MenuItem24->setShortcut(Qt::Key_F10);
    addActions({MenuItem12, MenuItem14, MenuItem15, MenuItem24});
    connect(MenuItem12, &QAction::triggered, this, [this] { SpeedButtonResetClick(false); });
    connect(MenuItem14, &QAction::triggered, this, [this] { SpeedButtonStopClick(); });
    connect(MenuItem15, &QAction::triggered, this, [this] { SpeedButtonRunClick(false); });
    connect(MenuItem24, &QAction::triggered, this, [this] { SpeedBRunAgainClick(false); });
    connect(SpeedButtonIndstil, &QToolButton::clicked, this,
            [this] { PopupMenuAfvikl->popup(mapToGlobal(QPoint(120, 40))); });
}

void Tform1::CreateInsertMenu()
{
    PopupMenu1 = new QMenu(this);
    MIFortryd = PopupMenu1->addAction(QStringLiteral("Fortryd"));
    MIKlar = PopupMenu1->addAction(QStringLiteral("Klar program"));
    MILokke = PopupMenu1->addAction(QStringLiteral("Løkke program"));
    MINote = PopupMenu1->addAction(QStringLiteral("Note"));
    MIEnkel = PopupMenu1->addAction(QStringLiteral("Værditabel"));
    MISoejle = PopupMenu1->addAction(QStringLiteral("Søjletabel"));
    MIGraf = PopupMenu1->addAction(QStringLiteral("Graf"));
    PopupMenu1->addSeparator();
    MIFlyt = PopupMenu1->addAction(QStringLiteral("Flyt felt hertil"));
    // The items act on the pane the menu was last opened for, if it still exists.
    connect(MIKlar, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretKlar();
    });
    connect(MILokke, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretLokke();
    });
    connect(MINote, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretNote();
    });
    connect(MIEnkel, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretEnkel();
    });
    connect(MISoejle, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretSoejle();
    });
    connect(MIGraf, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretGraf();
    });
    connect(MIFlyt, &QAction::triggered, this, [this] {
        if (FMenuFelt)
            FMenuFelt->OpretFlytFelt();
    });
}

void Tform1::OpenInsertMenu(TFelt* pane, const QPoint& p)
{
    FMenuFelt = pane;
    MIKlar->setEnabled(FDokument.FKlar == nullptr);
    MILokke->setEnabled(FDokument.FLokke == nullptr);
    // Each kind of table or graph is offered while its registry's count is below 15.
    MIEnkel->setEnabled(FDokument.FTabEnkel.Count() < tFeltRegistry<ttbEnkel>::Pladser);
    MISoejle->setEnabled(FDokument.FTabSoejle.Count() < tFeltRegistry<ttbSoejle>::Pladser);
    MIGraf->setEnabled(FDokument.FGrafFelt.Count() < tFeltRegistry<tTGraf>::Pladser);
    PopupMenu1->popup(p);
}

void Tform1::CreateStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setMinimumHeight(24);
    LabelStatus1 = new QLabel(StatusBar1);
    LabelStatus2 = new QLabel(StatusBar1);
    LabelStatus3 = new QLabel(StatusBar1);
    // The labels are laid out by hand in three equal columns, not by the status bar's layout.
    StatusBar1->installEventFilter(this);
}

void Tform1::LayoutStatusBar()
{
    const int t = StatusBar1->width() / 3;
    const int h = StatusBar1->height();
    LabelStatus1->setGeometry(0, 0, t - 1, h);
    LabelStatus2->setGeometry(t + 1, 0, t - 1, h);
    LabelStatus3->setGeometry(2 * t + 1, 0, t - 1, h);
}

bool Tform1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == StatusBar1 && e->type() == QEvent::Resize)
        LayoutStatusBar();
    return QMainWindow::eventFilter(watched, e);
}

void Tform1::CreateTimers()
{
    TimerIdle = new QTimer(this);
    TimerIdle->setInterval(10);
    TimerIdle->setSingleShot(true);
    connect(TimerIdle, &QTimer::timeout, this, &Tform1::TimerIdleTimer);
}

void Tform1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (FShown)
        return;
    FShown = true;
    setWindowTitle(FCaption0);
    LayoutStatusBar();
    for (QLabel* l : {LabelStatus1, LabelStatus2, LabelStatus3})
        l->setText(QStringLiteral(" "));
    FKoeer.Tom();
    MenuItemSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    StartRunWait(4);  // open the command-line file once the window is up
}

void Tform1::paintEvent(QPaintEvent* e)
{
    if (!MetricsValid)
        UpdateFontMetrics();
    QMainWindow::paintEvent(e);
}

void Tform1::UpdateFontMetrics()
{
    MaalMetrik(font());
    StandardSoejleBredde = TenChars;
}

// ---- Pages ----

tMyTabItem* Tform1::AddTab()
{
    ++FTablast;
    auto* tab = new tMyTabItem(TabControl1);
    FpTabs[FTablast] = tab;
    TabControl1->addTab(tab, FormMsg(2) + QString::number(FTablast));
    return tab;
}

void Tform1::test_OpretNytab()
{
    // The page array has room for 10 pages: a tenth page getting content adds none.
    if (TabControl1->currentIndex() + 1 == FTablast && FTablast < MaxTabs)
        AddTab();
}

void Tform1::test_SletTab()
{
    if (FTablast < 2 || !FpTabs[FTablast]->ErTom() || !FpTabs[FTablast - 1]->ErTom())
        return;
    if (TabControl1->currentIndex() + 1 == FTablast)
        TabControl1->setCurrentIndex(FTablast - 2);
    tMyTabItem* last = FpTabs[FTablast];
    TabControl1->removeTab(FTablast - 1);
    FpTabs[FTablast] = nullptr;
    --FTablast;
    delete last;
}

TFelt* Tform1::GetNytFelt() const
{
    for (Word i = 1; i <= FTablast; ++i)
        for (int p = 0; p < FeltPosAntal; ++p) {
            TFelt* f = FpTabs[i]->F4Split->GetFelt(static_cast<tFeltPos>(p));
            if (f->Ertom())
                return f;
        }
    return nullptr;
}

// ---- Closing ----

bool Tform1::LoekkenKoerer() const
{
    return SpeedButtonStop->isEnabled();
}

bool Tform1::NaegtHvisLoekkenKoerer()
{
    if (!LoekkenKoerer())
        return false;
    Besked(FormMsg(1));
    return true;
}

void Tform1::LukFelter()
{
    FKoeer.Tom();
    for (Word i = FTablast; i >= 1; --i) {
        T4Split* page = FpTabs[i]->F4Split;
        for (int p = 0; p < FeltPosAntal; ++p)
            page->GetFelt(static_cast<tFeltPos>(p))->LukFelt();
        test_SletTab();
    }
    FpTabs[1]->F4Split->Nulstil();
    ColumnIterMax = ColumnIterMaxDefault;
    LoopMax = LoopMaxDefault;
    if (Top_Beregnn* stop = std::exchange(StopBetingelse, nullptr))
        SletDataObjekt(stop);
    SetFejlNr(0);
    ToggleStop(false);
    ToggleReady(false);
    ToggleRun(false);
    FKoeer.Tom();  // closing may have queued repaints
    FontSize = 14;
    LineHeight = 22;
    CharWidth = 8;
    TenChars = 80;
}

// ---- Stop sequence ----

void Tform1::closeEvent(QCloseEvent* e)
{
    if (NaegtHvisLoekkenKoerer()) {
        e->ignore();
        return;
    }
    if (FDokument.ProjectChanged()) {
        switch (Spoergsmaal().AskGem(this, QStringLiteral("Projektet er ikke gemt. Vil du gemme?"))) {
        case tGemSvar::Ja:
            // Ja saves and closes only when nothing is unsaved afterwards: a cancelled or failed
            // save keeps the window open with the document as it was.
            if (!GemEfterJa()) {
                e->ignore();
                return;
            }
            break;
        case tGemSvar::Nej:
            break;
        case tGemSvar::Fortryd:
            e->ignore();
            return;
        }
    }
    LukFelter();
    e->accept();
}

void Tform1::FormDestroy()
{
    FKoeer.Tom();
    // The document goes while the window is whole, and before the pages: its contents are
    // children of their panes.
    FDokument.Luk();
    // The pages go now, while the window they report to is still whole.
    for (Word i = FTablast; i >= 1; --i) {
        delete FpTabs[i];
        FpTabs[i] = nullptr;
    }
    FTablast = 0;
}
