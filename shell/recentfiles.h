#pragma once

// The recent-files list: the plain-text file QEMO.QEL in the folder QEMO of the user's Documents
// folder, one full path per line, newest first, at most 15; and the dialog "Åbn fil" that offers
// its files when the user opens one, falling back to the system's open dialog.

#include <QDialog>
#include <QStringList>

#include "engine/basetypes.h"

class QLabel;
class QListWidget;
class QPushButton;

inline constexpr int SenesteAntal = 15;

// The list file's full path: the Documents folder, "QEMO", "QEMO.QEL".
QString RecentListPath();
// The folder the open and save dialogs start in: "QEMO" in the Documents folder, with a trailing
// separator.
QString StandardMappe();

// Puts path at the head of the list, dropping the first line after it that names the same path
// and the lines after the 15th. Paths are compared with the ASCII letters A to Z taken without
// case, every other character exactly. The lines kept are written back byte for byte as they
// were read (line ends and all). The list is written through a temporary file, its folder
// created when missing; a path holding a line break is not taken, and any failure leaves the
// list as it was without a word. The list is not rewritten when path heads it already.
void AddToRecentList(const QString& path);
// The lines of the list file; empty when there is none.
QStringList LaesSenesteListe();

// The open dialog of the file commands: the recent-files dialog when the list has lines, else (or
// after "Gennemse ...") the system's open dialog in dir with the filter of the open command. The
// path to open, or the empty text when the user cancelled.
QString ShowListOpen(QWidget* owner, const QString& dir);
// The filter of the system's open dialog, in Qt's form.
QString OpenFilter();

class TFDListOpen : public QDialog {
    Q_OBJECT

public:
    enum { mrValgt = 1, mrTilbage = 2, mrGennemse = 4 };

    explicit TFDListOpen(QWidget* owner);

    // Fills the list with the files of the list file's first 15 lines that still exist, by name
    // without folder or extension. True when the list file exists and has a line, also when none
    // of its files exists any more.
    bool FillList();
    // The full path of the entry chosen.
    const QString& FileName() const { return FFileName; }

    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Bopen;         // "Gennemse ..."
    QPushButton* SpeedButton1;  // "Tilbage"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ListBox1Click();

    QStringList FullNames;
    QString FFileName;
    Word IndexList[SenesteAntal + 1]{};  // list position -> line of FullNames
    Word LastSelected = 0;
};
