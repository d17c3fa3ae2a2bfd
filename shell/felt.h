#pragma once

// A field pane: one of the four regions of a page. It holds at most one content (a value table,
// a column table, a graph, the set-up program, the loop program or a note) under a 22-pixel
// header with the title, a close button and a tools button. The pane creates its content on
// demand, gives it its number and title, enters it into the document's registry of its kind
// (shell/document.h, reached through Dok()), lends tables two scroll bars, colours its title while
// the content has the focus, and closes the content after a confirmation. An empty pane shows
// nothing; a click on it opens the insert menu.

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "editing/qe3memo.h"
#include "engine/basetypes.h"
#include "shell/feltregistry.h"
#include "shell/felttypes.h"
#include "tables/tablehost.h"

class QIODevice;
class QScrollBar;
class tBinLaeser;
class QToolButton;
class T4Split;
class tDocument;
class tQe3Memo;
class TFelt;
class tTGraf;

// The pane's message texts, 1..9.
QString SplitMeddelelse(Word n);
// s followed directly by the decimal n: the default title of a numbered content.
QString TalTilLabel(const QString& s, Integer n);
// The pane whose content w is, nullptr for any other control.
TFelt* RudeMedIndhold(QWidget* w);

// The title label of a pane header: a click on it gives the focus back to the content.
class tFeltLabel : public QLabel {
    Q_OBJECT

public:
    explicit tFeltLabel(QWidget* parent);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class TFelt : public QWidget, public tTabelRude {
    Q_OBJECT

public:
    static constexpr int HeaderHoejde = 22;
    static constexpr int KnapBredde = 30;

    TFelt(T4Split* page, tFeltPos pos);

    tFeltPos MyFPos;
    T4Split* MyLayout;
    tFeltLabel* MyLabel = nullptr;
    QWidget* MyPanel = nullptr;
    QToolButton* MySpeedClose = nullptr;
    QToolButton* MySpeedTools = nullptr;
    QPointer<QWidget> MyContent;
    QWidget* FScrlVLO = nullptr;
    QWidget* FScrlHLO = nullptr;
    QScrollBar* FScrlBarH = nullptr;
    QScrollBar* FScrlBarV = nullptr;
    Word FScrlBarwh = 0;
    Word MyTabNr = 0;
    qreal HeadWidth = 2 * KnapBredde;

    bool Ertom() const { return MyContent.isNull(); }
    // The pane's page is the page of the main window's active tab.
    bool ErSynlig() const override;
    // What the pane holds, derived from the content.
    tFeltType FeltType() const;

    QString GetMyLabelText() const;
    QString Titel() const override { return GetMyLabelText(); }
    void SetMyLabelText(const QString& s);
    // Whether the page-titles dialog may change the title (tables, graphs and notes).
    bool EditLabelok() const;

    void MakeHeader(const QString& name);

    // Content creation; the insert menu calls these on an empty pane. A full registry, or a
    // program that already exists, creates nothing.
    void OpretKlar();
    void OpretLokke();
    void OpretNote();
    // A value table, a column table or a graph, numbered by the lowest free slot of its registry.
    void OpretEnkel();
    void OpretSoejle();
    void OpretGraf();
    // "Flyt felt hertil" (flytfelt.cpp): the user picks a content of the document, which moves
    // into this empty pane with its kind, number and title. Refused while a loop runs.
    void OpretFlytFelt();

    // ---- The field record (feltrecord.cpp) ----
    // Writes the pane's record: the kind byte, for tables, graphs and notes the title and the
    // number, then the content's own stream. False when any part failed (a program too long for
    // its record, a full disk): the caller's save fails.
    bool Write2Stream(QIODevice& fs);
    // Reads one record into this empty pane while a project is read: the content is created with
    // its stored title and number, neither activated nor focused, and reads its stream. A kind
    // above 6, a number outside its registry or taken already, a second set-up or loop program,
    // or a content stream that cannot be followed sets LoadError and gives false.
    bool ReadFromStream(QIODevice& fs);
    // Reads a single-table file into this empty pane; ft is the kind the file's extension
    // announces (1 value table, 2 column table). The table is created as the insert menu does
    // (its own number, activated) and keeps the stored title. A table record of the other kind
    // shows "Forkert filtype" and reads nothing more; any other kind reads nothing. False unless
    // a table was read whole.
    bool ReadTableFromStream(QIODevice& fs, Word ft);

    // Scroll bars for tables.
    void OpretScrolls();
    void SetScrolls(qreal horizW, qreal vertH) override;
    void ShowScroll(bool isHoriz, bool onOff) override;
    void SetScrllVal(bool isHoriz, qreal aVal, qreal aViewPortSize) override;
    void GetScrllVal(bool isHoriz, qreal& aVal, qreal& aViewPortSize, bool& isVisible) const override;

    void MyOnEnter() override;
    void MyOnExit() override;
    void MyLabelClick();
    void MyClick();
    void MyOnCloseClick();

    // Closes the content: unregistered and freed through the document. LukFelt0 frees it
    // directly and leaves its registry entry to the caller (moving a field).
    void LukFelt();
    void LukFelt0();

    // Places the pane on its page, then shows or hides the header for the new size.
    void UpdateMyRect();

signals:
    // A scroll bar moved (true: the horizontal one); the table in the pane follows it.
    void ScrollChanged(bool isHoriz);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The document whose registries hold the panes' contents: the main window's (which must
    // exist; the callers check form1 first).
    tDocument& Dok() const;
    tQe3Memo* NewMemo();
    // A new table of class T in the registry reg, titled by the pane's message titel.
    template <class T>
    void OpretTabel(tFeltRegistry<T>& reg, Word titel);
    // The pane's header, scroll bars and a new table of class T as number n of reg.
    template <class T>
    T* NyTabel(tFeltRegistry<T>& reg, Word n, const QString& titel);
    // The pane's header, scroll bars and a new table of class T numbered n, not registered yet.
    template <class T>
    T* NyTabelIRude(Word n, const QString& titel);
    // Moving a content here; false when what was chosen is gone.
    bool FlytProgram(tMemoFelt kind);
    bool FlytNote(Word n, const QString& titel);
    bool FlytGraf(Word n, const QString& titel);
    template <class T>
    bool FlytTabel(tFeltRegistry<T>& reg, Word n, const QString& titel);
    // The set-up or loop program field, a new note as number n.
    tQe3Memo* NytProgram(tMemoFelt kind);
    tQe3Memo* NyNote(Word n, const QString& titel);
    // The pane's header and a new graph as number n of the graph registry.
    tTGraf* NyGraf(Word n, const QString& titel);
    // Reading a project's record: a table of reg, a note, a program.
    template <class T>
    bool LaesTabel(tBinLaeser& l, tFeltRegistry<T>& reg);
    bool LaesNote(tBinLaeser& l);
    bool LaesGraf(tBinLaeser& l);
    bool LaesProgram(tBinLaeser& l, tMemoFelt kind);
    // Shows the new content; the insert menu's contents also take the focus.
    void InstallContent(QWidget* content, bool fokus = true);
    void UpdateHeaderVisibility();
    void LayoutChildren();
    void FreeHeaderAndScrolls();
};
