/*
 * Appends diagnostic lines to a file or shows them as messages, as the build switches choose. The
 * file is opened and closed for each line, so earlier lines survive a later crash of the program.
 */
#include "engine/text/debuglog.h"

#include "engine/text/besked.h"

#include <QFile>
#include <cstdio>

bool DebugTilfoejLinje(const QString& path, const QString& s)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray line = s.toUtf8() + '\n';
    const bool written = file.write(line) == line.size();
    file.close();
    // Writes are buffered, so a full disk may show only when close flushes.
    return written && file.error() == QFileDevice::NoError;
}

void DebugSkriv(const QString& s)
{
#if defined(QEMO_DEBUG_LOG_FILE)
    // A diagnostic aid only: a failing log is noted on standard error, never fatal.
    if (!DebugTilfoejLinje(QString::fromLatin1(DebugLogFile), s))
        std::fprintf(stderr, "%s: could not append to %s\n", qPrintable(s), DebugLogFile);
#elif defined(QEMO_DEBUG_LOG_BOX)
    Besked(s);
#else
    (void)s;
#endif
}
