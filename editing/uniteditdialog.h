#pragma once

// The dialog "Udvidet redigering enhed": a unit-of-measure expression (such as km/h) in an edit
// field whose factor to SI units is shown below it after every change, and two lists, of the
// decimal prefixes and of the built-in units, whose items put their symbol in at the caret. The
// extended editing of a unit cell and the unit field of the axes dialog open it through
// EditEnhed.

#include <QDialog>

#include "engine/basetypes.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class tSpecLineEdit;

class TFDEditEnh : public QDialog {
    Q_OBJECT

public:
    explicit TFDEditEnh(QWidget* owner);

    QLabel* Label1;
    tSpecLineEdit* Edit1;  // the unit expression
    QLabel* Label2;
    QLabel* LenhedsFactor;  // the factor, or "Udefineret"
    QLabel* Label4;
    QListWidget* ListBox1;  // the prefixes
    QLabel* Label5;
    QListWidget* ListBox2;  // the units
    QPushButton* Button1;   // "Annuller"
    QPushButton* Button2;   // "OK"

    QString text() const;
    void setText(const QString& s);
    int CaretPos() const;
    void SetCaretPos(int pos);

    // The symbol an item of either list puts in.
    static QString Symbol(const QListWidgetItem* item);

    // Evaluates the expression and shows its factor (6 digits, engineering exponent).
    void Edit1Change();
    // Puts in the symbol of the selected item of a list.
    void ListBox1Click();
    void ListBox2Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void IndsaetSymbol(const QString& symbol);
    void ListeGaarInd(QListWidget* list, Word& lastSelected);
    void ListeForlades(QListWidget* list, Word& lastSelected);
    // Notes the caret and selection of the edit box while it still has them.
    void HuskMarkering();

    Word LastSelected1 = 0;
    Word LastSelected2 = 0;
    int FGemtCaret = 0;
    int FGemtStart = -1;
    int FGemtLaengde = 0;
    bool FForsteFokus = true;  // the box has not had the focus yet
};

// Edits the unit text s in the dialog with the caret at caret; after OK both hold what the
// dialog held, after cancelling they are unchanged. The dialog's owner is the active window.
void EditEnhed(QString& s, int& caret);
