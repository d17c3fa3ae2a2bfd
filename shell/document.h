#pragma once

// The document: the contents of a project and the answers the data objects and the programs ask
// of it, apart from the window that shows it. It owns
// - the registries of field contents by kind: the set-up and the loop program field, the notes
//   (15 slots, of which 1..14 are used), the value tables, the column tables and the graphs (15
//   numbered slots each, shell/feltregistry.h). A content is freed through them, when its pane
//   closes it (SletFeltindhold) or when the document goes;
// - the one program runner, which the window creates since it reports to the window's buttons;
// - the name lists and the update queues of the recalculation (tDocumentServices);
// - the modified state: FForm1Changed, the mark GlobalModified, and ProjectChanged over the
//   change flags of every content.
// It answers the name lookups across the holders of names (tDocumentServices) and is the graph
// registry of the programs' drawing statements (tGrafRegister). The pages and panes that show
// the contents are the main window's (shell/mainwindow.h); each content is a child of its pane.

#include <QString>

#include <memory>
#include <type_traits>

#include "datamodel/documentservices.h"
#include "datamodel/graffelt.h"
#include "engine/basetypes.h"
#include "shell/feltregistry.h"

class QWidget;
class top_Klokke;
class tQe3Memo;
class tTGraf;
class ttbEnkel;
class ttbSoejle;

class tDocument : public tDocumentServices, public tGrafRegister {
public:
    static constexpr Word NoteSlots = 15;

    tDocument() = default;
    // Luk, unless the window did so already.
    ~tDocument() override;

    // ---- Registries ----
    tQe3Memo* FNoter[NoteSlots + 1]{};       // note slots 1..15; entry 0 unused
    tQe3Memo* FKlar = nullptr;               // the set-up program field
    tQe3Memo* FLokke = nullptr;              // the loop program field
    std::unique_ptr<top_Klokke> FKlarLokke;  // the program runner, which the window creates
    tFeltRegistry<tTGraf> FGrafFelt;
    tFeltRegistry<ttbEnkel> FTabEnkel;
    tFeltRegistry<ttbSoejle> FTabSoejle;

    // The slot a new note gets (1..14), 0 when no note can be created.
    Word NyNoteNr() const;
    // Unregisters and frees one content; false (nothing freed) for a content in no registry.
    bool SletFeltindhold(QWidget* aContent);
    // Every value table deletes all its rows and every column table all its columns.
    void SletVars();

    // ---- The walk over the contents ----
    // Calls f(content, nr) for every content there is, in this order: the set-up program, the
    // loop program, the notes, the value tables, the column tables and the graphs, each kind in
    // slot order (nr is the slot, 0 for the programs). The content comes as a tQe3Memo*, ttbEnkel*,
    // ttbSoejle* or tTGraf*, so f is a generic lambda or an overload set. When f returns a bool,
    // the walk stops at the first true and returns true; otherwise it visits all and returns
    // false. f may free the content it is given, after clearing its slot.
    template <class F>
    bool ForHvertIndhold(F&& f) const
    {
        return (FKlar != nullptr && Besoeg(f, FKlar, 0)) || (FLokke != nullptr && Besoeg(f, FLokke, 0)) ||
               ForHverNote(f) || ForHver(FTabEnkel, f) || ForHver(FTabSoejle, f) || ForHver(FGrafFelt, f);
    }
    // The same walk over the notes only, or over the contents of one registry.
    template <class F>
    bool ForHverNote(F&& f) const
    {
        for (Word n = 1; n <= NoteSlots; ++n)
            if (tQe3Memo* note = FNoter[n]; note != nullptr && Besoeg(f, note, n))
                return true;
        return false;
    }
    template <class T, class F>
    static bool ForHver(const tFeltRegistry<T>& reg, F&& f)
    {
        for (Word n = 1; n <= reg.Count(); ++n)
            if (T* c = reg.At(n); c != nullptr && Besoeg(f, c, n))
                return true;
        return false;
    }

    // ---- Modified state ----
    bool FForm1Changed = false;   // a change of the document itself (titles, settings) is unsaved
    bool GlobalModified = false;  // a change was reported since the last save or load
    // Marks the document changed; true when it was not marked before (the window then clears
    // the save message in its first status field).
    bool SetGlobalModified();
    void ResetGlobalModified() { GlobalModified = false; }
    // Anything is unsaved: FForm1Changed, or the change flag of any content, asked in the order
    // of the walk. GlobalModified is not consulted.
    bool ProjectChanged() const;
    // Nothing is unsaved any more: every change flag and the mark are cleared.
    void ProjectSetUnchanged();

    // ---- The name lookups ----
    // Across the value tables, column tables and graphs in slot order, the runner's program
    // names and the placeholders; nothing is changed.
    bool FindSojle(const QString& MR, top_datt*& aVar) override;
    bool FindEv(const QString& MR, top_datt*& aVar) override;
    bool FindKL(const QString& MR, top_datt*& aVar) override;
    bool FindKLSjl(const QString& MR, top_datt*& aVar) override;
    bool FindKLFunc(const QString& MR, top_datt*& aVar) override;
    bool FindKLProc(const QString& MR, top_datt*& aVar) override;
    bool FindGraf(const QString& aCaption, tGrafFelt*& aVar) override;
    // The same graph as the shell sees it: the first one whose pane title, trimmed of blanks and
    // control characters, equals aCaption by the Danish compare.
    bool FindGraf(const QString& aCaption, tTGraf*& aVar) const;
    Word GetNumVars() override;
    QString GetVarInfo(Word i) override;

    // ---- The graph registry of the drawing statements (tGrafRegister) ----
    Word GrafAntal() const override { return FGrafFelt.Count(); }
    tGrafFelt* GrafFelt(Word n) const override;

    // Frees the document in this order: recalculation is switched off for good; the graphs go
    // (their curves are children of the rows and columns they plot); the tables delete their
    // rows and columns while every table is still registered, then the value tables and the
    // column tables go; the program fields, the runner, the notes, the stop condition of the
    // recursive columns, and last the name lists and the update queues. Every slot is cleared
    // before its content goes. Idempotent: the window calls it while it is whole, before its
    // pages go; the destructor calls it for a document closed no earlier.
    void Luk();

private:
    // f(c, nr), as a stop of the walk when f returns a bool.
    template <class F, class T>
    static bool Besoeg(F& f, T* c, Word nr)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T*, Word>>) {
            f(c, nr);
            return false;
        } else {
            return f(c, nr);
        }
    }

    bool FFrigivet = false;
};
