#pragma once

// File-name helpers.

#include <QString>

// False (outputs untouched) when filename holds a character no path may hold (NUL). Otherwise
// folder := the directory part without a trailing separator ("/" for a file in the root, empty
// when there is none), name := the file name without its extension, ext := the extension with
// its leading "." (from the last "." of the file name; empty when there is none), and true.
// E.g. "/data/proj.tar.gz" gives "/data", "proj.tar", ".gz".
bool SplitFilnavnOk(const QString& filename, QString& folder, QString& name, QString& ext);

// True when a file (not a folder) of that name exists, a symbolic link being followed.
// readOnly := true when the file exists and the user cannot write it, else false.
bool FilFindes(const QString& filename, bool& readOnly);
