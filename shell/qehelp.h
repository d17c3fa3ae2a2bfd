#pragma once

// The help window "Qemo hjælp": the titles of the help topics on the left, the text of the chosen
// topic on the right. It reads the help file QemoHelp.QEH from the help folder on the first show
// that finds it with at least one title; after that, showing the window again keeps the chosen
// topic. It is not modal and lives until the main window goes.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "engine/basetypes.h"

class QListWidget;
class QPlainTextEdit;
class QSplitter;

// The folder of the resources (the help file), with a trailing separator: the folder
// share/qemo3 beside the executable's folder, else the resources folder of the source tree.
QString GetResourcesDir();
// The help folder; set at start-up to GetResourcesDir().
extern QString HelpDir;

class TQeHelp : public QWidget {
    Q_OBJECT

public:
    explicit TQeHelp(QWidget* owner);

    // Reads the help file into the window. The topics read before are dropped first, so a file
    // read again is never listed twice.
    void LoadHelp(QIODevice& fs);
    // The topic at the list's selected index is shown; an index without a text shows nothing new.
    void ListBox1Change();

    Integer CurSide = -1;  // the topic shown
    QStringList Sider;     // the topic texts
    bool Reading = false;
    bool IsRead = false;

    QSplitter* Splitter1;
    QListWidget* ListBox1;
    QPlainTextEdit* Memo1;

protected:
    void showEvent(QShowEvent* e) override;
};
