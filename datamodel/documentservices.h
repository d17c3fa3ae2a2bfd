#pragma once

// What the data objects use of the document: the name lookups across the value tables, the
// column tables and the programs, and the document's shared lists of placeholders, text constants
// and column statistics. The shell's document (tDocument) implements this interface; tests use a
// small stand-in. The data objects reach it through the process-wide pointer Dokument, which the
// document sets while it exists.
//
// Creating the document creates its name lists and the update queues of the recalculation;
// closing it switches automatic recalculation off and frees them. Freeing the lists deletes the
// objects in them, which may still ask the document about names, so the implementing class calls
// LukDokument() at the start of its own destructor, while it is whole.
//
// Every comparison of names is the Danish compare DanskSammenlign.

#include "engine/basetypes.h"

#include <QString>

class top_datt;
class tUkendtList;
class tTxtList;
class tColfList;
class tGrafFelt;

class tDocumentServices {
public:
    tDocumentServices();
    virtual ~tDocumentServices();
    tDocumentServices(const tDocumentServices&) = delete;
    tDocumentServices& operator=(const tDocumentServices&) = delete;

    // ---- Name lookups ----
    // Searches, in this order, the rows of the value tables and the columns of the column
    // tables (each in slot order), the program variables (FindKL), program columns
    // (FindKLSjl), functions (FindKLFunc) and procedures (FindKLProc), and last the placeholders
    // (UkendtListe->FindName). aVar := the first object found, nil when none. True only when
    // nothing was found: a placeholder counts as found. Built on the lookups below, so the
    // order is fixed here.
    bool FreeName(const QString& MR, top_datt*& aVar);
    // The objects found below are handed back as data objects; their classes are the ones named
    // (callers that need the class convert, as the kind FSlags tells).
    // The first column (a Top_Soejll) of that name in the column tables; false and nil when none.
    virtual bool FindSojle(const QString& MR, top_datt*& aVar) = 0;
    // The first row (a Top_enkell) of that name in the value tables; false and nil when none.
    virtual bool FindEv(const QString& MR, top_datt*& aVar) = 0;
    // The run controller's program variable (a top_Loekk; one that refers to a table object is
    // found under that object's name), program column (Top_LoekkSjl), function and procedure
    // (top_Funkk).
    virtual bool FindKL(const QString& MR, top_datt*& aVar) = 0;
    virtual bool FindKLSjl(const QString& MR, top_datt*& aVar) = 0;
    virtual bool FindKLFunc(const QString& MR, top_datt*& aVar) = 0;
    virtual bool FindKLProc(const QString& MR, top_datt*& aVar) = 0;
    // The first graph field (registry order) whose pane label, trimmed of blanks and control
    // characters, equals aCaption.
    virtual bool FindGraf(const QString& aCaption, tGrafFelt*& aVar) = 0;
    // The document's variable list: value-table rows, columns, program variables, functions,
    // procedures, program columns and placeholders; entry i as "name    (kind)".
    virtual Word GetNumVars() = 0;
    virtual QString GetVarInfo(Word i) = 0;

    // ---- The document's shared lists (created with the document) ----
    tUkendtList* UkendtListe = nullptr;  // placeholders of names not yet defined
    tTxtList* TxtListe = nullptr;        // shared text constants
    tColfList* ColfListe = nullptr;      // shared column statistics

protected:
    // Switches automatic recalculation off and frees the lists and the update queues; the
    // document is no longer Dokument afterwards. Idempotent.
    void LukDokument();

private:
    bool FLukket = false;
};

// The document while it exists; nil before and after.
extern tDocumentServices* Dokument;

// The width in pixels of a new table column: ten character widths of the current table font,
// computed when the main window first paints; 80 before that.
extern Word StandardSoejleBredde;
inline constexpr Word StandardSoejleBreddeStart = 80;

// A destroyed object leaves the document's name lists (without being freed by them).
void UdmeldAfNavnelister(const top_datt* obj);
