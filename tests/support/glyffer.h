#pragma once

// Whether a text can be drawn in a font without the boxes of missing glyphs.

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

// The number of missing glyphs (glyph 0, drawn as a box) among those that draw text in font f,
// its fallback fonts included.
inline int ManglendeGlyffer(const QString& text, const QFont& f)
{
    QTextLayout layout(text, f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int mangler = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyf : run.glyphIndexes())
            mangler += glyf == 0;
    return mangler;
}
