/*
 * Splits a path purely as text, and separately asks the file system whether a file exists and is
 * writable.
 */
#include "engine/text/filenames.h"

#include <QFileInfo>

bool SplitFilnavnOk(const QString& filename, QString& folder, QString& name, QString& ext)
{
    if (filename.contains(QChar(u'\0')))
        return false;
    const qsizetype slash = filename.lastIndexOf(u'/');
    // Without a slash the index is -1, so mid(0) takes the whole text.
    const QString file = filename.mid(slash + 1);
    if (slash < 0)
        folder.clear();
    else if (slash == 0)
        folder = QStringLiteral("/");
    else
        folder = filename.left(slash);
    // Searching only the file part ignores dots in folders: "/a.b/c" has no extension, while
    // ".profile" is all extension with an empty name.
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0) {
        name = file;
        ext.clear();
    } else {
        name = file.left(dot);
        ext = file.mid(dot);
    }
    return true;
}

bool FilFindes(const QString& filename, bool& readOnly)
{
    const QFileInfo info(filename);  // exists() and isDir() follow symbolic links
    const bool found = !filename.isEmpty() && info.exists() && !info.isDir();
    readOnly = found && !info.isWritable();
    return found;
}
