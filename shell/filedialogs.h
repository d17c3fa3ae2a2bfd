#pragma once

// The system's open and save dialogs go through one replaceable interface, like the questions
// (questions.h): the application shows QFileDialog, a test installs an object that answers with a
// path and records what it was offered.

#include <QString>

class QWidget;

class tFilDialoger {
public:
    virtual ~tFilDialoger() = default;
    // The open dialog in the folder dir with the filters of filter (Qt's "Name (*.x);;..." form).
    // The chosen path, or the empty text when the user cancelled.
    virtual QString VaelgAabn(QWidget* owner, const QString& dir, const QString& filter) = 0;
    // The save dialog in the folder dir proposing name, with the filters of filter, the first one
    // chosen. The chosen path, or the empty text when the user cancelled; valgtFilter := the
    // filter chosen at the end.
    virtual QString VaelgGem(QWidget* owner, const QString& dir, const QString& name,
                             const QString& filter, QString& valgtFilter) = 0;
};

// The interface in use: the installed one, else the system's dialogs.
tFilDialoger& FilDialoger();
// Installs d (nullptr: the system's dialogs again) and returns the one installed before.
tFilDialoger* SetFilDialoger(tFilDialoger* d);

// A filter written as pairs "Name|pattern|Name|pattern" turned into Qt's form
// "Name (pattern);;Name (pattern)"; the blanks around each part are dropped and a pattern of
// several extensions keeps them apart by blanks.
QString QtFilter(const QString& pairs);
// The extension with its dot that a filter in Qt's form offers first ("Qemo (*.qer)" gives
// ".qer"); empty when it offers every file.
QString FilterExtension(const QString& filter);
