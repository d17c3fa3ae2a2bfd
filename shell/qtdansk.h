#pragma once

// Qt's own texts in Danish, like the rest of the program: the file dialogs ("Kig i:",
// "Filnavn:", the question before a file is replaced) and the standard buttons of the questions
// come from Qt, whose Danish translation lies in the Qt installation's translations folder.

// Installs Qt's Danish translation into the application; false when it is not installed, and Qt's
// own texts then stay English. Installing it twice loads it once.
bool InstallQtDansk();
