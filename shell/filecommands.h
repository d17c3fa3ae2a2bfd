#pragma once

// What the file commands of the main window share: the kinds of file told by their extension, the
// name the save dialog proposes, and the frame of the page picture.

#include <QString>

class QImage;

// The kinds of file the commands read and write.
enum class tFilArt { Projekt, Vaerditabel, Soejletabel, Anden };

// The kind of path by its whole extension, compared without letter case: .qer, .qev, .qes; any
// other file (no extension, .qerx, .tar.qe) is Anden.
tFilArt FilArt(const QString& path);
// The name "Gem som ..." proposes for a project named fileName (empty when it has no file yet):
// the name with the extension .qer, which replaces any other ("x.qes" gives "x.qer").
QString ForeslaaetGemNavn(const QString& fileName);
// Draws the 1-pixel opaque grey frame along the outer edge of img, in its own pixels whatever
// its device pixel ratio.
void TegnBilledramme(QImage& img);
