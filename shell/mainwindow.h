#pragma once

// The one main window of the application. It shows the document in tabbed pages of four panes
// (at most 10) and holds the run buttons, the status bar, the menus, the shared cell editor and
// popups, and the 10 ms one-shot timer that starts runs after the click handler has returned (a
// program's pause is timed by the runner itself).
//
// The registries, the runner, the name lists and the modified state live in the document,
// FDokument (shell/document.h); the repaint and close queues with their 50 ms timer in FKoeer
// (shell/repaintqueue.h). The window keeps forwards only for the fields it is known by (FKlar,
// FTabEnkel, nPaintList, ...) and for the interfaces it implements; the rest is asked of the
// document or the queues themselves.
//
// The class is spread over a few files by topic: mainwindow.cpp (start-up, pages, closing and
// shutdown), deferredwork.cpp (the queued closes, the idle timer, the run buttons and the program
// texts the runner reads), statusbar.cpp (status fields and messages), settingsmenus.cpp (the
// settings and help commands), filecommands.cpp (the file menu, the command-line file and the
// desktop's open requests) and projectfile.cpp (the project file).

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "engine/basetypes.h"
#include "language/klokke.h"
#include "shell/document.h"
#include "shell/feltregistry.h"
#include "shell/felttypes.h"
#include "shell/repaintqueue.h"
#include "graphs/field/tgraf.h"
#include "tables/tablehost.h"

class QIODevice;
class QImage;
class tBinLaeser;
class QLabel;
class QMenu;
class QAction;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TFelt;
class tEditPopup;
class tGrafPopup;
class tSolPopup;
class tValPopup;
class tMyTabItem;
class tQe3Memo;
class tFlyEdit;
class TCopyProjForm;
class TQeHelp;
// Contents built by the tables; the document's registries only hold them.
class ttbEnkel;
class ttbSoejle;

class Tform1 : public QMainWindow, public tKlokkeHost, public tTabelVaert, public tGrafVaert {
    Q_OBJECT

public:
    static constexpr Word MaxTabs = 10;
    static constexpr Word NoteSlots = tDocument::NoteSlots;

    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

    // The document the window shows, and the queues of repaints and closes that wait for it to
    // be idle.
    tDocument FDokument;
    tRepaintQueue FKoeer;

    // The file named on the command line, opened after start-up; empty when none was given.
    void SetStartFile(const QString& path) { FStartFile = path; }
    const QString& StartFile() const { return FStartFile; }

    // ---- Pages ----
    bool FBusyLoading = false;
    Word FTablast = 0;                  // number of pages, 1..10
    tMyTabItem* FpTabs[MaxTabs + 1]{};  // entries 1..FTablast; entry 0 unused
    QTabWidget* TabControl1;

    // Adds a page when the active page is the last one (never more than 10).
    void test_OpretNytab();
    // Drops the last page when it and the page before it are both empty.
    void test_SletTab();
    // The first empty pane of the document, nullptr when every pane holds content.
    TFelt* GetNytFelt() const;

    // ---- The window's field names for what the document holds; all else is asked of FDokument ----
    tQe3Memo* (&FNoter)[NoteSlots + 1] = FDokument.FNoter;
    tQe3Memo*& FKlar = FDokument.FKlar;
    tQe3Memo*& FLokke = FDokument.FLokke;
    std::unique_ptr<top_Klokke>& FKlarLokke = FDokument.FKlarLokke;
    tFeltRegistry<tTGraf>& FGrafFelt = FDokument.FGrafFelt;
    tFeltRegistry<ttbEnkel>& FTabEnkel = FDokument.FTabEnkel;
    tFeltRegistry<ttbSoejle>& FTabSoejle = FDokument.FTabSoejle;
    tUkendtList*& UkendtListe = FDokument.UkendtListe;
    bool& FForm1Changed = FDokument.FForm1Changed;
    bool& GlobalModified = FDokument.GlobalModified;

    // Closes all fields and restores the defaults of a new document.
    void LukFelter();
    // A loop program is running (the Stop button is enabled).
    bool LoekkenKoerer() const override;
    // Refuses with "Løkken kører. Stop kørslen først" while a loop runs; true when it did.
    bool NaegtHvisLoekkenKoerer();

    QString FCaption0;
    QString FFileName;
    QString FFullName;
    QString FInitialDir;

    // ---- Tool bar and menus ----
    QToolBar* ToolBar1;
    QToolButton* SpeedFiler;
    QToolButton* SpeedButtonCopy;
    QToolButton* SpeedButtonIndstil;
    QToolButton* SpeedButtonReset;
    QToolButton* SpeedButtonStop;
    QToolButton* SpeedButtonRun;
    QToolButton* SpeedBRunAgain;
    QToolButton* SBHelp;
    QMenu* PopupMenu1;  // the insert menu of an empty pane
    QAction* MIFortryd;
    QAction* MIKlar;
    QAction* MILokke;
    QAction* MINote;
    QAction* MIEnkel;
    QAction* MISoejle;
    QAction* MIGraf;
    QAction* MIFlyt;
    QMenu* PopupMenuAfvikl;  // the run menu
    QAction* MenuItem12;     // Klargør, F7
    QAction* MenuItem14;     // Stop, F8
    QAction* MenuItem15;     // Kør, F9
    QAction* MenuItem24;     // Genstart, F10
    QAction* MILokkeMax = nullptr;  // "Løkke stop"
    QAction* MITildemax = nullptr;  // "Søjleiteration stop"
    QMenu* PopupMenuHelp = nullptr;
    QAction* MIHelp = nullptr;      // F1
    QAction* MIOm = nullptr;
    QAction* MHDemoProj = nullptr;
    QAction* MenuItemUpdates = nullptr;  // hidden and disabled
    TCopyProjForm* CopyProjForm = nullptr;  // created with the window, lives as long
    TQeHelp* QeHelp = nullptr;              // created at the first use of the help command
    tEditPopup* PopMenuMemo;
    tGrafPopup* PopupMenuGrf;  // the popup of the graph fields
    tValPopup* PopMenuVal;     // the popups of the value tables and the column tables
    tSolPopup* PopMenuSol;
    tFlyEdit* FTabEdit;  // the one cell editor of every table

    // ---- What the tables use (tTabelVaert) ----
    tFlyEdit* TabEdit() override { return FTabEdit; }
    void VisStatus3(const QString& s) override;
    tValPopup* ValPopup() override { return PopMenuVal; }
    tSolPopup* SolPopup() override { return PopMenuSol; }

    // ---- What the graphs use (tGrafVaert) ----
    void VisStatus1(const QString& s) override;
    void VisStatus2(const QString& s) override;
    tGrafPopup* GrafPopup() override { return PopupMenuGrf; }
    QString Status3Tekst() const override;

    // Prepares the insert menu for pane and opens it at the screen point p.
    void OpenInsertMenu(TFelt* pane, const QPoint& p);

    // ---- Deferred work (deferredwork.cpp) ----
    QTimer* const TimerPaint = FKoeer.Timer();  // the queues' timer
    QTimer* TimerIdle;
    Word FRunWait = 0;

    // Queue a table or graph for repaint (what every field uses, tFeltVaert), a pane for
    // closing. A request already queued is ignored; an eleventh shows "Programfejl" and is
    // dropped.
    void toPaintList(QWidget* aRect) override { FKoeer.toPaintList(aRect); }
    void RemoveFromPaintList(QWidget* aRect) override { FKoeer.RemoveFromPaintList(aRect); }
    void toCloseList(TFelt* aFelt);
    // The queues' lengths, by the names the window is known by.
    Word nPaintList() const { return FKoeer.nPaintList(); }
    Word nCloseList() const { return FKoeer.nCloseList(); }
    bool ErICloseList(const TFelt* f) const;

    void StartRunWait(Word aWait);
    void TimerIdleTimer();

    // The run handlers; fromButton tells the tool-bar button from its menu item or shortcut.
    void SpeedButtonResetClick(bool fromButton);
    void SpeedButtonRunClick(bool fromButton);
    void SpeedBRunAgainClick(bool fromButton);
    void SpeedButtonStopClick();

    // ---- Status fields (statusbar.cpp) ----
    QStatusBar* StatusBar1;
    QLabel* LabelStatus1;
    QLabel* LabelStatus2;
    QLabel* LabelStatus3;

    // Marks the document changed (tFeltVaert); the first mark since the last save clears field 1.
    void SetGlobalModified() override;
    bool ShowValueOK(const QString& lPos, const QString& lUdtryk) override;

    // ---- What the runner calls (tKlokkeHost) ----
    tProgramTekst* KlarFelt() const override;
    tProgramTekst* LokkeFelt() const override;
    void ToggleStop(bool onoff) override;
    void ToggleReady(bool onOff) override;
    void ToggleRun(bool onOff) override;
    void TestRunReady() override;
    void SetFejlText(const QString& s) override;
    void SetFejlNr(Word errnr) override;
    void DoProcessMessages() override;
    void DoProcessMessagesNu() override;
    Word PaintWaitingTicks() const override { return FKoeer.PaintWaiting(); }
    void ServePaintQueue() override { FKoeer.TimerPaintTimer(); }

    // ---- The project file (projectfile.cpp) ----
    // The header every project file begins with.
    static QString VersionText() { return QStringLiteral("Qemo3 version 2.1"); }
    // Writes the project: the header, the settings, the window's size and state, every page's
    // record and the tab captions. False when any part failed; nothing is marked saved here.
    bool write2Stream(QIODevice& fs);
    // Reads a project into the current document, whose fields the caller has closed. A header
    // without "QEMO" or "Qemo" is refused with "Dette er ikke en Qemo fil"; a damaged section
    // or page stops the reading where the damage lies, keeping the pages read before. Both set
    // LoadError; the result is false when it is set.
    bool ReadFromStream(QIODevice& fs);
    // Places the table of a single-table file (ft 1 value table, 2 column table) in the first
    // empty pane. With no empty pane, or 15 tables of that kind already, it says "Kunne ikke
    // placere indholdet" and reads nothing. True when a table was read whole.
    bool ReadTableFromStream(QIODevice& fs, Word ft);
    // Saves the project, or the table of pane as a single-table file, to path through a
    // temporary file that replaces the file only when the whole save succeeded; only then is the
    // project (or the table) marked saved. A failed save leaves the previous file as it was.
    bool GemProjekt(const QString& path);
    bool GemTabel(TFelt* pane, const QString& path);

    // ---- Settings and help (settingsmenus.cpp) ----
    // The dialogs of the settings; each changes only on OK, and a change marks the project
    // changed (the settings are saved with it).
    void MenuItemFntSizeClick();
    void MILokkeMaxClick();
    void MITildemaxClick();
    void MIIndstilClick();
    void SBHelpClick();
    void MIHelpClick();
    void MIOmClick();
    void MHDemoProjClick();
    // The font size of every field and table; tables lay themselves out again at their next paint.
    void SaetFontStoerrelse(Word size);
    // The iteration limit and the stop condition of recursive columns: a blank text removes the
    // condition, any other installs it (a text that does not compile says why, and the condition
    // before it stays); the column tables are recomputed when the limit or the condition changed.
    void SaetSoejleIteration(Word iterMax, const QString& stop);
    // The text of the stop condition, empty when there is none.
    QString StopBetingelseTekst() const;
    // Every column table recomputes its recursive columns, in one batch.
    void GenberegnSoejletabeller();

    // ---- File commands (filecommands.cpp) ----
    QMenu* PopupMenuFiler;
    QAction* MenFilesNew;     // "Ny"
    QAction* MenuItemOpen;    // "Åbn"
    QAction* MenuItemSave;    // "Gem", Ctrl+S
    QAction* MenuItemSaveas;  // "Gem som ..."
    QAction* MenuItemSlet;    // "Luk alt"
    QAction* MenuItemPrint;   // "Udskriv "
    QAction* MIIndstil;        // "Sidehoveder ..."
    QAction* MenuItemFntSize;  // "Skriftstørrelse ..."
    QAction* MenuItemAfslut;  // "&Afslut"
    bool FHarFil = false;     // the project has a file (FFullName)

    void MenFilesNewClick();
    void MenuItemOpenClick();
    // The save commands; true when the project was saved (a table saved alone gives false).
    // "Gem som ..." stops without a word on a document of one empty page, unless ogsaaTomt: the
    // answer Ja to the save question saves whatever was changed (see GemEfterJa).
    bool MenuItemSaveClick(bool ogsaaTomt = false);
    bool MenuItemSaveasClick(bool ogsaaTomt = false);
    // "Luk alt"; false when it was refused or cancelled.
    bool MenuItemSletClick();
    void SpeedButtonCopyClick();
    void MenuItemAfslutClick();
    // Opens the file named on the command line (aFileName when none was given), silently when
    // it reads whole.
    void TestParamStr(const QString& aFileName);
    // An open-file request of the desktop.
    void MacOpenFileHere(const QString& aFileName);
    // The document has no file from now on / has the project file path, shown as name.
    void IngenFil();
    void SaetFil(const QString& path, const QString& name);
    // The picture of the active page that "Udskriv " puts on the clipboard.
    QImage SidensBillede() const;

    // A program or note field's text was changed by the user.
    void MemoTextEdited(tQe3Memo* memo);
    // A program or note field's text was read from a file.
    void MemoTextRead(tQe3Memo* memo);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The reading of a project, section by section.
    bool LaesIndstillinger(tBinLaeser& l);
    bool LaesVindue(tBinLaeser& l);
    // Reads the pages; returns the tag that ended them.
    Integer LaesSider(tBinLaeser& l);
    void LaesTekster(tBinLaeser& l);

    void CreateToolBar();
    void CreateFileMenu();
    // Asks "Projektet er ændret! Vil du gemme?" when the project has unsaved changes; true to go
    // on (Nej, or Ja and the save left nothing unsaved).
    bool SpoergOmGem();
    // Ja to the save question: "Gem", also on a document of one empty page, since a change the
    // question was asked for (the loop limit, say, or the page's caption) is saved with the
    // project. True when nothing is unsaved afterwards; a save that cannot be done says why.
    bool GemEfterJa();
    void CreateInsertMenu();
    void CreateSettingsMenus();
    void MarkerIndstillingAendret();
    void CreateStatusBar();
    void CreateTimers();
    tMyTabItem* AddTab();
    void LayoutStatusBar();
    // Closes a pane whose close was queued; a running loop keeps its program fields.
    void LukKoetFelt(QWidget* pane);
    void FormDestroy();
    void UpdateFontMetrics();

    QString FStartFile;
    bool FShown = false;
    QPointer<TFelt> FMenuFelt;  // the pane the insert menu was opened for
};

// The process-wide main window, set while it exists.
extern Tform1* form1;

// The status fields; an empty text shows as one blank. SetStatus1..3 change a field only when its
// text differs; SetStatus3 shows in black, SetStatusFejl always in red.
void SetStatus1(const QString& s);
void SetStatus2(const QString& s);
void SetStatus3(const QString& s);
void SetStatusFejl(const QString& s);

// A yield of a running program: the platform processes the pending events once, unless it did
// so for a yield less than a millisecond ago (then it returns at once). The clock is read only
// every few yields, as many as take a twentieth of a millisecond, so the events may wait that
// much longer.
void DoProcessMessages();
// The platform processes the pending events once, however short ago it last did.
void DoProcessMessagesNu();
