#pragma once

// The application object that the fuzz targets running programs need (the runner's timers and
// events), made on the first input and kept for the process.

#include <QCoreApplication>

inline void SikrApplikation()
{
    static QCoreApplication* app = nullptr;
    if (app != nullptr)
        return;
    static int argc = 1;
    static char navn[] = "fuzz";
    static char* argv[] = {navn, nullptr};
    app = new QCoreApplication(argc, argv);
}
