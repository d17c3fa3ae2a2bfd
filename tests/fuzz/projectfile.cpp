// Fuzz target: arbitrary bytes read as a project file and as each single-table file (a value
// table, a column table) by the real main window, on the offscreen platform. One window serves
// every input; its fields are closed before each read, as the open commands do. A crash, a
// sanitizer report, a leak or a read that never ends is a finding; a damaged file must end with
// the load-error flag or a message, and the document must stay whole: after each read the window
// writes the document it holds and reads that back, and from the second save and open on the
// bytes stay the same (a graph with equal scale, for one, stores its range as set, not as the
// layout stretched it).
//
// The corpus was seeded with real files of each kind: a project with one note, a project of
// several pages with notes, both programs, value tables and column tables, a value-table file
// and a column-table file; and projects with graphs, one for each kind of graph item (plotted
// graphs, fit curves with a user formula's code, saved graphs, texts) and one with all of them
// and axes of their own.

#include <QApplication>
#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/text/besked.h"
#include "engine/text/binstream.h"
#include "shell/mainwindow.h"

namespace {

Tform1* Vindue()
{
    static Tform1* w = nullptr;
    if (w != nullptr)
        return w;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char navn[] = "fuzz_projectfile";
    static char* argv[] = {navn, nullptr};
    new QApplication(argc, argv);
    SetBeskedHandler([](const QString&) {});
    w = new Tform1;
    w->resize(760, 540);
    w->show();
    return w;
}

// Reads bytes as a project (ft 0) or a single-table file (ft 1, 2) into the closed document.
void Laes(Tform1* w, const QByteArray& bytes, Word ft)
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
QByteArray Skrevet(Tform1* w)
{
    QBuffer ud;
    ud.open(QIODevice::WriteOnly);
    if (!w->write2Stream(ud)) {
        std::fprintf(stderr, "the document read could not be written\n");
        std::abort();
    }
    return ud.data();
}

// Reads back bytes the window wrote: they must read without a damage.
void LaesSkrevet(Tform1* w, const QByteArray& bytes)
{
    Laes(w, bytes, 0);
    if (LoadError) {
        std::fprintf(stderr, "the document written could not be read\n");
        std::abort();
    }
}

// What the window holds after a read is a document it can write and read again, and one that
// keeps its bytes from one save and open to the next. The first write may differ from the
// input, and the first one read back once more: what a damaged file lacked is put right, and a
// table's row height follows the font when the table is first drawn.
void SkrivOgLaesIgen(Tform1* w)
{
    LaesSkrevet(w, Skrevet(w));
    const QByteArray skrevet = Skrevet(w);
    LaesSkrevet(w, skrevet);
    const QByteArray igen = Skrevet(w);
    if (igen != skrevet) {
        qsizetype i = 0;
        while (i < skrevet.size() && i < igen.size() && skrevet[i] == igen[i])
            ++i;
        std::fprintf(stderr, "the document read back wrote other bytes, from byte %lld on\n",
                     static_cast<long long>(i));
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tform1* w = Vindue();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (Word ft = 0; ft <= 2; ++ft) {
        Laes(w, bytes, ft);
        SkrivOgLaesIgen(w);
    }
    w->LukFelter();
    return 0;
}
