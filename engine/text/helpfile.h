#pragma once

// The help file QemoHelp.QEH: a header string, a reserved 32-bit number, the count and the
// strings of the topic texts, a reserved number, the count and the strings of the topic titles,
// and a last reserved number; little-endian, strings as stream strings. Title i belongs to text
// i. A count of 0 or less is an empty list.
//
// The reader never trusts a count beyond what the file can hold: every string takes at least its
// 4-byte length, so a count larger than the bytes left allow ends the reading there, keeping
// what was read before. Only QtCore and the binary records are used, so the help-file tool and
// the help window share it.

#include <QIODevice>
#include <QString>
#include <QStringList>

struct tHjaelpIndhold {
    QStringList Tekster;
    QStringList Titler;
};

inline constexpr const char* HjaelpFilNavn = "QemoHelp.QEH";

// Reads a help file from its first byte; false when it ended before its last field or a count
// did not fit in it (what was read up to there is kept).
bool LaesHjaelpefil(QIODevice& fs, tHjaelpIndhold& ind);
// Writes a help file with the header text hoved and zeros in the reserved fields.
bool SkrivHjaelpefil(QIODevice& fs, const tHjaelpIndhold& ind, const QString& hoved);

// The help file's own source text: topics begin with a line "## " followed by the title; the
// lines after it, up to the next title, are the topic's text, with its leading and trailing empty
// lines dropped. Lines before the first title are comments.
tHjaelpIndhold HjaelpFraKilde(const QString& kilde);
