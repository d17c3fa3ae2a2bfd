#pragma once

// The stream string, the one string encoding of every binary file of the system (projects,
// tables, graphs, program and note fields, the help file): a 32-bit signed count of UTF-16 code
// units, little-endian, then exactly that many code units, each 16-bit little-endian; no
// terminator, no byte-order mark. The empty string is the count 0 alone.

#include <QIODevice>
#include <QString>

// Writes s as a stream string. False when the device took fewer bytes.
bool SkrivStreng(QIODevice& stream, const QString& s);

// Reads a stream string into s. A count of 0 or less is the empty string (only the four count
// bytes are read). False, with s empty, when the stream is damaged: fewer than four count bytes,
// or a count whose code units the stream does not hold; nothing is allocated beyond the bytes
// that remain (on a sequential device: the bytes it holds ready).
bool LaesStreng(QIODevice& stream, QString& s);
