#include "engine/text/binstream.h"

#include <QSaveFile>
#include <QtEndian>

#include <cstring>

#include "engine/text/streamstring.h"

bool LoadError = false;

// ---- Writing ----

void tBinSkriver::Skriv(const char* p, qint64 n)
{
    if (FOk && FD.write(p, n) != n)
        FOk = false;
}

void tBinSkriver::SkrivByte(Byte b)
{
    const char c = char(b);
    Skriv(&c, 1);
}

void tBinSkriver::SkrivWord(Word w)
{
    char b[2];
    qToLittleEndian<quint16>(w, b);
    Skriv(b, 2);
}

void tBinSkriver::SkrivInt32(Integer i)
{
    char b[4];
    qToLittleEndian<qint32>(i, b);
    Skriv(b, 4);
}

void tBinSkriver::SkrivSingle(float f)
{
    quint32 u;
    std::memcpy(&u, &f, 4);
    char b[4];
    qToLittleEndian<quint32>(u, b);
    Skriv(b, 4);
}

void tBinSkriver::SkrivDouble(double d)
{
    quint64 u;
    std::memcpy(&u, &d, 8);
    char b[8];
    qToLittleEndian<quint64>(u, b);
    Skriv(b, 8);
}

void tBinSkriver::SkrivStr(const QString& s)
{
    if (FOk && !SkrivStreng(FD, s))
        FOk = false;
}

// ---- Reading ----

bool tBinLaeser::Laes(char* p, qint64 n)
{
    if (FOk && FD.read(p, n) != n)
        FOk = false;
    if (!FOk)
        std::memset(p, 0, size_t(n));
    return FOk;
}

Byte tBinLaeser::LaesByte()
{
    char c;
    Laes(&c, 1);
    return Byte(c);
}

Word tBinLaeser::LaesWord()
{
    char b[2];
    Laes(b, 2);
    return qFromLittleEndian<quint16>(b);
}

Integer tBinLaeser::LaesInt32()
{
    char b[4];
    Laes(b, 4);
    return qFromLittleEndian<qint32>(b);
}

float tBinLaeser::LaesSingle()
{
    char b[4];
    Laes(b, 4);
    const quint32 u = qFromLittleEndian<quint32>(b);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double tBinLaeser::LaesDouble()
{
    char b[8];
    Laes(b, 8);
    const quint64 u = qFromLittleEndian<quint64>(b);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

QString tBinLaeser::LaesStr()
{
    QString s;
    if (FOk && !LaesStreng(FD, s))
        FOk = false;
    return FOk ? s : QString();
}

bool tBinLaeser::TjekAntal(qint64 antal, qint64 max, qint64 itemBytes)
{
    if (antal < 0 || antal > max || antal * itemBytes > Rest())
        FOk = false;
    return FOk;
}

// ---- Files ----

bool GemFilSikkert(const QString& path, const std::function<bool(QIODevice&)>& skriv)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The last bytes wait in the device's buffer until the file is flushed, and a flush that the
    // disk refuses (no space left) does not stop commit() from putting the cut file in place of
    // the old one. So the file is flushed here, and replaces the old one only when the flush
    // went through, the device reports no error and every byte written is in the file.
    const bool helt = skriv(f) && f.flush() && f.error() == QFileDevice::NoError && f.size() == f.pos();
    if (!helt) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
