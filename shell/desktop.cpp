/*
 * Connects the application to the desktop in both directions. Open requests and dropped files pass
 * through one event filter, which hands a local path to the handler given to InstallAppDelegate.
 * In the other direction, ShellOpen and StartNyInstans go through StartProgram to the replaceable
 * Starter. UpdateFormPosition stands apart and centres a dialog over another window.
 */
#include "shell/desktop.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace {

// Catches the open requests: QFileOpenEvent on the application, drags and drops of local files
// on the window. It lives as a child of the window, so it goes with it.
class tAabningsModtager : public QObject {
public:
    tAabningsModtager(QWidget* window, TOpenFileEvent handler)
        : QObject(window), FWindow(window), FHandler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FileOpen: {
            const auto* fo = static_cast<QFileOpenEvent*>(e);
            // The URL is used only when the event has no file name; toLocalFile gives an empty
            // string for a non-local URL, and then the handler is not called.
            const QString path = !fo->file().isEmpty() ? fo->file() : fo->url().toLocalFile();
            if (!path.isEmpty())
                FHandler(path);
            return true;
        }
        case QEvent::DragEnter:
            // The filter on the application sees other objects' events too, so the window must be
            // singled out. Qt delivers a drop only after the drag has been accepted.
            if (watched == FWindow && !ForsteFil(static_cast<QDragEnterEvent*>(e)->mimeData()).isEmpty()) {
                static_cast<QDragEnterEvent*>(e)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop:
            if (watched == FWindow) {
                auto* d = static_cast<QDropEvent*>(e);
                const QString path = ForsteFil(d->mimeData());
                if (!path.isEmpty()) {
                    d->acceptProposedAction();
                    FHandler(path);
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // The first local file a drag carries; one request per drop, as the desktop sends one per
    // document.
    static QString ForsteFil(const QMimeData* m)
    {
        if (m == nullptr || !m->hasUrls())
            return QString();
        for (const QUrl& u : m->urls())
            if (u.isLocalFile())
                return u.toLocalFile();
        return QString();
    }

    QWidget* FWindow;
    TOpenFileEvent FHandler;
};

bool RealStart(const QString& program, const QStringList& args)
{
    return QProcess::startDetached(program, args);
}

tProgramStart Starter = RealStart;

}  // namespace

void InstallAppDelegate(QWidget* window, TOpenFileEvent aOnOpenFile)
{
    auto* modtager = new tAabningsModtager(window, std::move(aOnOpenFile));
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(modtager);
    // When the application's filter consumes a drop, Qt does not go on to this one, so the handler
    // runs once per drop.
    window->installEventFilter(modtager);
    window->setAcceptDrops(true);
}

bool StartProgram(const QString& program, const QStringList& args)
{
    return Starter(program, args);
}

tProgramStart SetProgramStart(tProgramStart start)
{
    // Handed back so that a caller can restore it later; an empty argument brings RealStart back.
    tProgramStart old = Starter;
    Starter = start ? std::move(start) : tProgramStart(RealStart);
    return old;
}

bool ShellOpen(const QString& path)
{
    return StartProgram(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
}

bool StartNyInstans()
{
    return StartProgram(QCoreApplication::applicationFilePath(), {});
}

void UpdateFormPosition(QWidget* dlg, const QWidget* ref)
{
    if (dlg == nullptr || ref == nullptr)
        return;
    const QRect r = ref->frameGeometry();
    // A dialog 300 wide over a frame 800 wide at 100 lands at 100 + 250 = 350; one wider than the
    // frame gets a negative offset and still shares its centre.
    const int left = static_cast<int>(std::nearbyint(r.left() + (r.width() - dlg->width()) * 0.5));
    const int top = static_cast<int>(std::nearbyint(r.top() + (r.height() - dlg->height()) * 0.5));
    dlg->move(left, top);
}
