#pragma once

// The table-like dialogs of a graph field (graph variables, graph texts): a modal form with a small
// owner-drawn table of rows, one per item of the field, a cursor cell that the keys and the mouse
// move, and one cell editor that opens over the cursor cell. The base keeps the table's geometry,
// cursor, keys, editor, mouse, clipboard cells and popup; a dialog supplies its rows, the texts
// of its text columns, the painting of its other columns and what happens when the cursor row
// changes.
//
// Rows are 1-based in the table (row r is entry r - 1 of the dialog's list); row 0 is the header,
// column 0 the row numbers. The table is browsing (cursor frame shown) or editing (the editor
// over the cursor cell, IsEditing).

#include "datamodel/programdrawing.h"
#include "editing/editpopup.h"
#include "editing/speckeys.h"
#include "editing/speclineedit.h"
#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"
#include "editing/cellselection.h"

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QPushButton;
class TDGrafTabel;

// The rows of a table dialog by 0-based index, owned (deleting an entry frees its row); entries
// may be empty between used ones. Flen() is the highest used index + 1.
template <class T>
class tGrafRaekkeListe : public tDynaList {
public:
    tGrafRaekkeListe() : tDynaList(3) {}
    ~tGrafRaekkeListe() override { DeleteAll(); }

    T* Get(Word i) const { return static_cast<T*>(GetDatP(i)); }
    // Puts the row at index i, freeing the one there; the list owns it from then on.
    void Set(Word i, T* raekke)
    {
        if (Get(i) != nullptr)
            Delete(i);
        if (!SetDatP(i, raekke))
            delete raekke;
    }
    void SletAlle()
    {
        for (Word i = Flen(); i > 0; --i)
            Delete(Word(i - 1));
    }
    // Table row r (1-based); nil when there is none.
    T* Raekke(Integer r) const { return r < 1 || r > 65535 ? nullptr : Get(Word(r - 1)); }
    // Table row r, created with the defaults when it is missing.
    T& SikkerRaekke(Integer r)
    {
        T* f = Raekke(r);
        if (f == nullptr) {
            f = new T;
            Set(Word(r - 1), f);
        }
        return *f;
    }

protected:
    void DeleteItem(Word, Pointer item) override { delete static_cast<T*>(item); }
};

// The owner-drawn table of the dialog; it hands its events to the dialog.
class tGrafTabelFlade : public QWidget, public tEditPopupClient {
    Q_OBJECT

public:
    explicit tGrafTabelFlade(TDGrafTabel& aDialog, QWidget* parent);
    // The dialog goes: no event reaches it any more.
    void Frigoer() { FDialog = nullptr; }

    // The popup of the table acts on the cursor cell.
    bool PopupHarMarkering() const override;
    bool PopupHarTekst() const override { return false; }
    void PopupKlip() override;
    void PopupKopier() override;
    void PopupSaetInd() override;
    void PopupSlet() override;
    void PopupVaelgAlt() override {}
    void PopupRedigerPlus() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    TDGrafTabel* FDialog;
};

// The cell editor: navigation keys (and E with Ctrl) end the edit instead of editing the text.
class tGrafTabelEdit : public tSpecLineEdit {
    Q_OBJECT

public:
    explicit tGrafTabelEdit(TDGrafTabel& aDialog, QWidget* parent);
    void Frigoer() { FDialog = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    TDGrafTabel* FDialog;
};

class TDGrafTabel : public QDialog {
    Q_OBJECT

public:
    // The form of the given client size, the table's panel at the top left, the buttons "OK"
    // (result 1) and "Annuller" (result 2) at the given places; the cursor starts on startRaekke.
    TDGrafTabel(QWidget* aOwner, QSize klient, QSize panel, Word startRaekke);
    // The table and the editor are told first: the focus leaving them while the form goes
    // reaches no dialog.
    ~TDGrafTabel() override;

    // ---- Table state ----
    Word Fwbot = 0, Fw1 = 0, Fw2 = 0, FW3 = 0;  // widths of columns 0..3
    Word Fw = 0, Fh = 0;                        // usable width and height of the table
    Word Fhbot = 0;                             // height of the header and of every row
    Integer FTopRow = 1;                        // the row shown first under the header
    tCell FCurcell{1, 1};                       // the cursor: row 1..RowMax, column 1..3
    QRect FCurEdRect;                           // the cursor cell's rectangle
    bool FSelectOn = false;                     // the cursor frame is shown
    bool IsEditing = false;
    Word RowMax = 500;
    tMeModes TabMode = me_normal;
    bool TabEditMode = false;  // Left, Right, Home and End move the caret in the editor
    bool TabIsSaved = true;    // the editor holds no typed text still to be stored

    QWidget* Panel1;
    tGrafTabelFlade* RectTabel;
    tGrafTabelEdit* TabEdit;
    QPushButton* BOK;
    QPushButton* BAnnuller;

    // ---- Geometry ----
    QRect CelleRect(Integer r, Integer c) const;
    // The cell under the point (table pixels).
    tCell CelleVed(QPointF p) const;

    // ---- Cursor ----
    void SkjulCursor();
    void VisCursor();
    // Moves the cursor by a column step and a row step (-3..3 each) and scrolls its row into
    // view.
    void FlytCursor(Integer dcol, Integer drow);
    void RulTilCursor();

    // ---- Keys ----
    // The table's key handler; a record without a character is a key the editor passed on.
    void TabelTast(tKeyRecord k);
    // Ends the edit by a key of the editor (a navigation key, or E for the extended editor).
    void SlutRedigering(tKeyRecord k);
    // Opens the editor on the cursor cell for a key press.
    void AabnEditor(tKeyRecord k);

    // ---- Cells ----
    QString CursorTekst() const;
    void GemCursorTekst(const QString& s);
    void KopierCelle();
    void SaetIndCelle();
    void SletCelle();
    void RedigerPlusCelle();

    // ---- Events of the table and the editor ----
    void TegnTabel(QPainter& p, const QRect& omraade);
    void TabelMusNed(QMouseEvent* e);
    void TabelMusFlyt(QMouseEvent* e);
    void TabelFokusInd();
    void TabelFokusUd();
    void EditFokusUd();

    // Cancelling by Escape on any control or by the close box ends with result 2, as
    // "Annuller" does.
    void reject() override { done(2); }
    // Showing the form first widens it when a heading would not fit its column.
    void setVisible(bool visible) override;
    // The font the table paints its texts with: the document's font size.
    QFont TabelSkrift() const;
    // Each heading fits its column in a table bredde pixels wide.
    bool OverskrifterPasser(int bredde) const;

protected:
    void showEvent(QShowEvent* e) override;

    // ---- What a dialog supplies ----
    // The number of rows (the highest used index + 1).
    virtual Word RaekkeAntal() const = 0;
    virtual bool HarRaekke(Integer r) const = 0;
    // The columns whose cells hold a text typed in the editor.
    virtual bool ErTekstKolonne(Integer c) const { return c == 1 || c == 2; }
    virtual QString CelleTekst(Integer r, Integer c) const = 0;
    // Stores s into cell (r, c); a missing row is created, except for an empty text.
    virtual void GemCelleTekst(Integer r, Integer c, const QString& s) = 0;
    // Paints a cell of a column that holds no text.
    virtual void TegnCelle(QPainter&, Integer, Integer, const QRect&) {}
    // The colour of the text of cell (r, c).
    virtual TAlphaColor TekstFarve(Integer, Integer) const { return 0xFF000000; }
    // The pixel size of the cell editor's text.
    virtual Integer EditorSkrift() const;
    // The header of column c: the two coordinates, then the dialog's own third column.
    QString Overskrift(Integer c) const;
    virtual QString Kolonne3Overskrift() const = 0;
    // The cursor row is shown: the choosers show its values.
    virtual void CursorVist() {}
    // The control that takes the focus after a step right into column 3, and whether it takes
    // it on arriving there too or only on a step right from column 3 itself.
    virtual QWidget* Kolonne3Fokus() { return nullptr; }
    virtual bool FokusVedAnkomstTilKolonne3() const { return true; }

private:
    void GivPladsTilOverskrifter();
    void Udforlaeg();
    void TegnCursor(QPainter& p, const QRect& omraade);
};
