#pragma once

// DebugSkriv: one line of diagnostic output, for the diagnostic views of the recalculation.
// Two build switches decide where it goes: QEMO_DEBUG_LOG_FILE appends it to "Debug1.txt" in
// the working folder; otherwise QEMO_DEBUG_LOG_BOX shows it with Besked; with neither it is
// dropped.

#include <QString>

inline constexpr char DebugLogFile[] = "Debug1.txt";

void DebugSkriv(const QString& s);

// Appends s and a line feed, UTF-8, to the text file at path (opened, written, closed). False
// when the file cannot be opened or written.
bool DebugTilfoejLinje(const QString& path, const QString& s);
