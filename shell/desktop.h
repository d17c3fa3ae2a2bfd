#pragma once

// What ties the application to the desktop: open-file requests (a document opened from the file
// manager, files dropped on the window), opening a file with the system's default application,
// starting a new instance and the centring of dialogs.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

using TOpenFileEvent = std::function<void(const QString& path)>;

// Hands every open-file request of the desktop to aOnOpenFile: the QFileOpenEvent the platform
// delivers to the application, and each local file dropped on window. Call it once, while the
// main window is created, so a request that launched the application reaches it.
void InstallAppDelegate(QWidget* window, TOpenFileEvent aOnOpenFile);

// Starts program with args, each passed as one argument as it is (no shell reads them), without
// waiting for it. True when it started.
using tProgramStart = std::function<bool(const QString& program, const QStringList& args)>;
bool StartProgram(const QString& program, const QStringList& args);
// Replaces the starter (a test records the launches; nullptr: the real one again) and returns the
// one in use before.
tProgramStart SetProgramStart(tProgramStart start);

// Opens path with the system's default application (xdg-open), with the path made absolute so
// that a name beginning with "-" cannot be read as an option.
bool ShellOpen(const QString& path);
// Starts a new instance of the application from the running executable's own path.
bool StartNyInstans();

// Centres dlg over ref (rounding halves to even), its size unchanged; nothing without a ref.
void UpdateFormPosition(QWidget* dlg, const QWidget* ref);
