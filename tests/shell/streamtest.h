#pragma once

// Small helpers of the file tests: little-endian numbers and stream strings as bytes, and cells
// typed into a table as the cell editor stores them.

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

#include "engine/text/binstream.h"
#include "tables/tbbasis.h"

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

inline void Put(TtbBasis* t, Integer row, Integer col, const QString& s)
{
    Integer sel = 0;
    Word err = 0;
    t->PutData({row, col}, s, sel, err);
    EXPECT_EQ(err, 0) << qPrintable(s);
}

inline QString Tekst(TtbBasis* t, Integer row, Integer col)
{
    QString s;
    t->GetDataOk({row, col}, s, 255);
    return s;
}
