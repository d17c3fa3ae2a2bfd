/*
 * Writes and reads a string as a length-prefixed block, converting byte order explicitly so the
 * bytes are the same on every host. A write that fails midway leaves its partial output on the
 * device.
 */
#include "engine/text/streamstring.h"

#include <QtEndian>

bool SkrivStreng(QIODevice& stream, const QString& s)
{
    const qsizetype n = s.size();
    if (n > 0x7FFFFFFF)
        return false;  // the count would not fit its 32 bits
    char count[4];
    qToLittleEndian<qint32>(qint32(n), count);
    if (stream.write(count, 4) != 4)
        return false;
    if (n == 0)
        return true;
    QByteArray units(n * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(s.utf16(), n, units.data());
    return stream.write(units) == units.size();
}

bool LaesStreng(QIODevice& stream, QString& s)
{
    s.clear();
    char count[4];
    if (stream.read(count, 4) != 4)
        return false;
    const qint32 n = qFromLittleEndian<qint32>(count);
    if (n <= 0)
        return true;
    const qint64 bytes = qint64(n) * 2;
    // Tested before allocating, because a damaged count could otherwise ask for nearly 4 GB; the
    // four count bytes are already consumed.
    if (bytes > stream.bytesAvailable())
        return false;
    QString text(n, Qt::Uninitialized);
    if (stream.read(reinterpret_cast<char*>(text.data()), bytes) != bytes)
        return false;
    qFromLittleEndian<char16_t>(text.utf16(), n, text.data());
    s = std::move(text);
    return true;
}
