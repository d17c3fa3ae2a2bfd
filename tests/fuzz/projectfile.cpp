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

#include <cstdint>

#include "support/fuzzwindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tform1* w = FuzzVindue();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (Word ft = 0; ft <= 2; ++ft) {
        FuzzLaes(w, bytes, ft);
        FuzzSkrivOgLaesIgen(w);
    }
    w->LukFelter();
    return 0;
}
