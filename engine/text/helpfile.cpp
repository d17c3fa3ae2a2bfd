/*
 * Reads and writes the help file as two parallel string lists, and builds the same lists from
 * source text. Reading and writing must keep the same field order. A failure sticks in the reader
 * or writer, so each routine runs straight through and reports the result once at the end.
 */
#include "engine/text/helpfile.h"

#include "engine/text/binstream.h"

namespace {

// Reads a count of strings; a count of 0 or less is none. A count that the bytes left cannot
// hold, at 4 bytes a string at least, fails the reader.
Integer LaesAntal(tBinLaeser& l)
{
    const Integer n = l.LaesInt32();
    if (n <= 0)
        return 0;
    // With n as its own maximum, only the remaining bytes limit it: 3 strings need 12 bytes, so 10
    // left fails.
    return l.TjekAntal(n, n, 4) ? n : 0;
}

void LaesListe(tBinLaeser& l, QStringList& liste)
{
    l.LaesInt32();  // reserved
    const Integer n = LaesAntal(l);
    for (Integer i = 0; i < n && l.Ok(); ++i) {
        QString s = l.LaesStr();
        // A failed read returns an empty string, which must not enter the list.
        if (l.Ok())
            liste.append(s);
    }
}

void SkrivListe(tBinSkriver& s, const QStringList& liste)
{
    s.SkrivInt32(0);
    s.SkrivInt32(Integer(liste.size()));
    for (const QString& t : liste)
        s.SkrivStr(t);
}

}  // namespace

bool LaesHjaelpefil(QIODevice& fs, tHjaelpIndhold& ind)
{
    tBinLaeser l(fs);
    l.LaesStr();  // the header says nothing the reader needs
    LaesListe(l, ind.Tekster);
    LaesListe(l, ind.Titler);
    l.LaesInt32();
    return l.Ok();
}

bool SkrivHjaelpefil(QIODevice& fs, const tHjaelpIndhold& ind, const QString& hoved)
{
    tBinSkriver s(fs);
    s.SkrivStr(hoved);
    SkrivListe(s, ind.Tekster);
    SkrivListe(s, ind.Titler);
    s.SkrivInt32(0);
    return s.Ok();
}

namespace {

// Appends one text even when no lines remain, so texts stay paired with titles; blank lines inside
// a topic are kept.
void AfslutEmne(tHjaelpIndhold& ind, QStringList& linjer)
{
    while (!linjer.isEmpty() && linjer.first().trimmed().isEmpty())
        linjer.removeFirst();
    while (!linjer.isEmpty() && linjer.last().trimmed().isEmpty())
        linjer.removeLast();
    ind.Tekster.append(linjer.join(QLatin1Char('\n')));
    linjer.clear();
}

}  // namespace

tHjaelpIndhold HjaelpFraKilde(const QString& kilde)
{
    tHjaelpIndhold ind;
    QStringList linjer;
    bool iEmne = false;
    for (const QString& linje : kilde.split(QLatin1Char('\n'))) {
        const QString l = linje.endsWith(QLatin1Char('\r')) ? linje.chopped(1) : linje;
        // The blank is part of the marker, so a "###" line stays ordinary text.
        if (l.startsWith(QStringLiteral("## "))) {
            if (iEmne)
                AfslutEmne(ind, linjer);
            ind.Titler.append(l.mid(3).trimmed());
            iEmne = true;
        } else if (iEmne) {
            linjer.append(l);
        }
    }
    // No title follows the last topic, so it is closed here.
    if (iEmne)
        AfslutEmne(ind, linjer);
    return ind;
}
