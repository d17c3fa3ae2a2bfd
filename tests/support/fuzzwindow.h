#pragma once

// The real main window that the fuzz targets driving documents share: made on the first input,
// on the offscreen platform, with messages swallowed, and kept for the process; and the check
// that whatever the window holds after an input is a document it can save and open again, with
// the same bytes from the second save on. With QEMO_FUZZ_VIS set in the environment the
// messages are written to standard error, and two texts that differ are shown whole.

#include <QApplication>
#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/text/besked.h"
#include "engine/text/binstream.h"
#include "shell/felt.h"
#include "shell/mainwindow.h"
#include "shell/split4.h"
#include "shell/tabitem.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

#include <type_traits>

inline Tform1* FuzzVindue()
{
    static Tform1* w = nullptr;
    if (w != nullptr)
        return w;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char navn[] = "fuzz";
    static char* argv[] = {navn, nullptr};
    new QApplication(argc, argv);
    SetBeskedHandler([](const QString& s) {
        if (qEnvironmentVariableIsSet("QEMO_FUZZ_VIS"))
            std::fprintf(stderr, "message: %s\n", qPrintable(s));
    });
    w = new Tform1;
    w->resize(760, 540);
    w->show();
    return w;
}

// Reads bytes as a project (ft 0) or a single-table file (ft 1, 2) into the closed document.
inline void FuzzLaes(Tform1* w, const QByteArray& bytes, Word ft)
{
    w->LukFelter();
    LoadError = false;
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    if (ft == 0)
        w->ReadFromStream(b);
    else
        w->ReadTableFromStream(b, ft);
    QCoreApplication::processEvents();
}

// The bytes the window writes for the document it holds.
inline QByteArray FuzzSkrevet(Tform1* w)
{
    QBuffer ud;
    ud.open(QIODevice::WriteOnly);
    if (!w->write2Stream(ud)) {
        std::fprintf(stderr, "the document could not be written\n");
        std::abort();
    }
    return ud.data();
}

// Reads back bytes the window wrote: they must read without a damage.
inline void FuzzLaesSkrevet(Tform1* w, const QByteArray& bytes)
{
    FuzzLaes(w, bytes, 0);
    if (LoadError) {
        std::fprintf(stderr, "the document written could not be read\n");
        std::abort();
    }
}

// The content of the top left pane of page 1, where the targets that type into a table work.
template <class T>
T* FuzzTabel(Tform1* w)
{
    return qobject_cast<T*>(w->FpTabs[1]->F4Split->GetFelt(Ftopleft)->MyContent.data());
}

// The document closed and that pane given a new value table (ttbEnkel) or column table
// (ttbSoejle).
template <class T>
T* FuzzNyTabel(Tform1* w)
{
    w->LukFelter();
    TFelt* felt = w->FpTabs[1]->F4Split->GetFelt(Ftopleft);
    if constexpr (std::is_same_v<T, ttbSoejle>)
        felt->OpretSoejle();
    else
        felt->OpretEnkel();
    QCoreApplication::processEvents();
    return FuzzTabel<T>(w);
}

// A text stored in a cell as the cell editor stores it (nothing for an empty text); false when
// the cell refused it.
inline bool FuzzSaet(TtbBasis* t, Integer row, Integer col, const QString& tekst)
{
    if (tekst.isEmpty())
        return true;
    Integer select = 0;
    Word err = 0;
    t->PutData({row, col}, tekst, select, err);
    QCoreApplication::processEvents();
    return err == 0;
}

// Stops the run at the first byte where two texts or byte strings differ, naming what differs.
template <class T>
void FuzzSamme(const T& foer, const T& efter, const char* hvad)
{
    if (efter == foer)
        return;
    qsizetype i = 0;
    while (i < foer.size() && i < efter.size() && foer[i] == efter[i])
        ++i;
    std::fprintf(stderr, "%s differ from position %lld on\n", hvad, static_cast<long long>(i));
    if (qEnvironmentVariableIsSet("QEMO_FUZZ_VIS")) {
        if constexpr (std::is_same_v<T, QString>)
            std::fprintf(stderr, "[%s]\n[%s]\n", qPrintable(foer), qPrintable(efter));
    }
    std::abort();
}

// The input of a target that types named rows or columns: lines of TAB-separated fields, each
// trimmed, the first a name that no other line repeats in any case (which of two equal names
// a reference means depends on the order they were typed in, by design). Empty when a line has
// no name, there are more than max lines, a name repeats, or the text draws random numbers.
inline QList<QStringList> FuzzNavngivneLinjer(const uint8_t* data, size_t size, qsizetype max)
{
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (tekst.contains(QLatin1String("rand"), Qt::CaseInsensitive))
        return {};
    QList<QStringList> linjer;
    QStringList navne;
    for (const QString& linje : tekst.split(QLatin1Char('\n'))) {
        QStringList felter = linje.split(QLatin1Char('\t'));
        for (QString& f : felter)
            f = f.trimmed();
        if (felter[0].isEmpty() || linjer.size() == max || navne.contains(felter[0], Qt::CaseInsensitive))
            return {};
        navne << felter[0];
        linjer << felter;
    }
    return linjer;
}

// What the window holds is a document it can write and read again, and one that keeps its bytes
// from one save and open to the next. The first write may differ from what was read, and the
// first one read back once more: what a damaged file lacked is put right, and a table's row
// height follows the font when the table is first drawn.
inline void FuzzSkrivOgLaesIgen(Tform1* w)
{
    FuzzLaesSkrevet(w, FuzzSkrevet(w));
    const QByteArray skrevet = FuzzSkrevet(w);
    FuzzLaesSkrevet(w, skrevet);
    FuzzSamme(skrevet, FuzzSkrevet(w), "the bytes of the document read back");
}
