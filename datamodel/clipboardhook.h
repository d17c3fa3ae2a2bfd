#pragma once

// Whether the platform clipboard holds text: the program and note fields enable "Sæt ind" in
// their popup menu by it. The data model links no GUI library, so the answer comes from a test
// that the shell installs at start-up (with QClipboard); until one is installed the clipboard
// counts as empty.

using tClipTekstTest = bool (*)();

// Installs the test; nullptr removes it again.
void SetClipHarData(tClipTekstTest test);

// True when the clipboard holds text (false while no test is installed).
bool ClipHarData();
