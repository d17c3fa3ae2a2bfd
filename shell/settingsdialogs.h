#pragma once

// The small modal dialogs of the settings that travel in the project file: the font size
// ("Fontstørrelse"), the loop limit ("Stop Løkke"), the iteration limit and stop condition of
// recursive columns ("Iteration i søjler") and the titles of the current page ("Titler"). The
// main window fills each through its properties, runs it and reads it back on OK; the number
// boxes keep their values within their ranges, so what is read back is always in range.

#include <QDialog>
#include <QString>

#include "engine/basetypes.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class tSpecLineEdit;

// True when s holds nothing but blanks (the empty text included).
bool ErBlank(const QString& s);

// A dialog of one whole number: a label, a number box from lo to hi, "OK" and "Annuller".
class tTalDialog : public QDialog {
    Q_OBJECT

public:
    tTalDialog(QWidget* owner, const QString& caption, const QString& label, int lo, int hi);

    QLabel* Label1;
    QSpinBox* NumberBox1;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnuller;

protected:
    Word Tal() const;
    void SetTal(Word v);
    // Where a dialog adds its own rows, above the buttons.
    QVBoxLayout* FLayout;
};

class TDFontSize : public tTalDialog {
    Q_OBJECT

public:
    explicit TDFontSize(QWidget* owner);
    Word FontSize() const { return Tal(); }
    void SetFontSize(Word v) { SetTal(v); }
};

class TDStopLokke : public tTalDialog {
    Q_OBJECT

public:
    explicit TDStopLokke(QWidget* owner);
    Word LokkeMax() const { return Tal(); }
    void SetLokkeMax(Word v) { SetTal(v); }
};

// The iteration limit and, in an edit box with the special-character keys of every edit field,
// the stop condition of recursive columns.
class TDTildestop : public tTalDialog {
    Q_OBJECT

public:
    explicit TDTildestop(QWidget* owner);
    Word TildeMax() const { return Tal(); }
    void SetTildeMax(Word v) { SetTal(v); }
    QString TildeUdtryk() const;
    void SetTildeUdtryk(const QString& s);

    QLabel* Label2;
    tSpecLineEdit* Edit1;
};

// The caption of the current page and the titles of its four panes (top left, top right, bottom
// left, bottom right); a pane whose title may not change has its box disabled.
class TFDTitler : public QDialog {
    Q_OBJECT

public:
    explicit TFDTitler(QWidget* owner);

    void SetTitler(const QString& sidenavn, const QString titler[4], const bool enable[4]);
    void GetTitler(QString& sidenavn, QString titler[4]) const;

    tSpecLineEdit* EdSide;
    tSpecLineEdit* EdFelt[4];
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnuller;
};
