#pragma once

// The application's message box: installs a Besked handler that shows each message in a modal
// QMessageBox with one OK button.
void InstallBeskedBox();
