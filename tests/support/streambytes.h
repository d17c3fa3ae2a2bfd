#pragma once

// Bytes of the binary records for the file tests: little-endian numbers and stream strings as a
// writer puts them, and numbers read back at an offset.

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

#include "engine/text/binstream.h"

inline Integer I32(const QByteArray& b, int at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

inline Word W16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// What a writer puts into a record for one value.
template <class F>
QByteArray Bytes(F skriv)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    tBinSkriver w(b);
    skriv(w);
    return b.data();
}

inline QByteArray Str(const QString& s)
{
    return Bytes([&](tBinSkriver& w) { w.SkrivStr(s); });
}

inline QByteArray I32Bytes(Integer v)
{
    return Bytes([&](tBinSkriver& w) { w.SkrivInt32(v); });
}

inline QByteArray W16Bytes(Word v)
{
    return Bytes([&](tBinSkriver& w) { w.SkrivWord(v); });
}

inline QByteArray F32Bytes(float f)
{
    return Bytes([&](tBinSkriver& w) { w.SkrivSingle(f); });
}

// A cell record holding the number v.
inline QByteArray TalCelle(double v)
{
    return Bytes([&](tBinSkriver& w) {
        w.SkrivByte(0);
        w.SkrivDouble(v);
    });
}
