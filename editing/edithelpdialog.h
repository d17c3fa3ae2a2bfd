#pragma once

// The dialog "Udvidet redigering": one line of text (a program line or the text of a table cell)
// edited with help. Below the line are the document's names, a tree of the built-in functions
// and language words in seven categories, and a grid of special characters; a click on any of
// them (or Return or Space) puts its text in at the caret, in place of a selection.
//
// Every edit field reaches the dialog through the replaceable handler of the program fields
// (SetEditHelpHandler); InstallEditHelpDialog makes this dialog that handler. The application
// installs it as it starts; tests install it where they want the real dialog.

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include "engine/basetypes.h"
#include "editing/speckeys.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The line being edited: every key press goes through SpecKeyTranslate with the box's own mode,
// and the box keeps its caret and selection while another control has the focus, so that what
// the lists put in lands where the user left off (and replaces what was selected).
class tEditHelpLine : public QLineEdit {
public:
    explicit tEditHelpLine(QWidget* parent);

    tMeModes FMyMode = me_normal;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The grid of the 61 special characters, 9 to a row. Cell i lies in column i mod 9 and row
// i div 9, 23 by 28 pixels from a margin of 2. A click on a cell, or Return or Space on the cell
// with the keyboard cursor, chooses its character; a click outside every cell does nothing.
class tTegnGitter : public QWidget {
    Q_OBJECT

public:
    static constexpr int Antal = 61;
    static constexpr int Kolonner = 9;
    static constexpr int Raekker = 7;
    static constexpr int Kant = 2;
    static constexpr int CelleBredde = 23;
    static constexpr int CelleHoejde = 28;
    // The superscripts and subscripts start here; they are shown after an "x" (x², x₂).
    static constexpr int ForsteIndeks = 40;

    explicit tTegnGitter(QWidget* parent);

    // The character of cell i (0 to 60).
    static QChar Tegn(int i);
    // The rectangle of cell i.
    static QRect CelleRect(int i);
    // The cell at p, or -1 when p lies outside every cell.
    static int CelleVed(QPoint p);

    int LastChPos = 0;       // the cell with the keyboard cursor
    bool RectFocus = false;  // the grid has the focus (its cursor is framed)

    QSize sizeHint() const override;

signals:
    void TegnValgt(QChar c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class TFDEditHelp : public QDialog {
    Q_OBJECT

public:
    explicit TFDEditHelp(QWidget* owner);
    ~TFDEditHelp() override;

    // The seven categories of the tree, each with the texts its items put in.
    static constexpr int KategoriAntal = 7;
    static QString KategoriNavn(int k);           // k from 0
    static QStringList KategoriPunkter(int k);

    tEditHelpLine* Edit1;   // the line being edited
    QLabel* Label1;         // "Variable"
    QLabel* Label2;         // "Funktioner"
    QLabel* Label3;         // "Specialtegn"
    QListWidget* ListBox1;  // the document's names, "name    (kind)", sorted
    QTreeWidget* TreeView1; // the categories and their items
    tTegnGitter* Rectangle1;
    QLabel* Label4;
    QPushButton* Button1;   // "Annuller"
    QPushButton* Button2;   // "OK"

    Word LastExpanded = 0;  // the category (1 to 7) expanded last; 0 = none
    Integer LastVar = 0;    // the item of the names list selected when the list last lost the focus

    QString text() const;
    void setText(const QString& s);
    int CaretPos() const;
    void SetCaretPos(int pos);

    // Puts s in at the caret of the line, in place of a selection when s is not empty; the line
    // then has the focus, nothing selected and the caret after s.
    void InsertText(const QString& s);

    // A name of the list without its kind: the last "(" and the blanks before it, and all after
    // it, are dropped ("f(x)    (KLfunc)" gives "f(x)").
    static QString NavnUdenArt(const QString& item);

    // Puts in the selected name of the list; nothing when the list is empty or nothing is
    // selected.
    void ListBox1Click();
    // A click on a tree node: an item puts its text in, a category takes the focus and the
    // selection.
    void TreeItemClick(QTreeWidgetItem* node);

    // Edits aText with the caret at aCaret in the dialog (owned by the active window); after OK
    // both hold what the dialog held, otherwise they are left as they were.
    static void ShowEditHelp(QString& aText, int& aCaret);
    // The dialog ShowEditHelp has open; nil while none is.
    static TFDEditHelp* Open();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BygTrae();
    void BygNavneliste();
    void Layout();
    // Only one category is open at a time.
    void TreeView1Expanded(QTreeWidgetItem* node);
    void TraeGaarInd();
    void TraeForlades();
    void ListeGaarInd();
    void ListeForlades();
    QTreeWidgetItem* Kategori(Word n) const;  // category n (1 to 7)
};

// Makes the dialog the handler of extended editing for every edit field.
void InstallEditHelpDialog();
