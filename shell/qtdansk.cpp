#include "shell/qtdansk.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool InstallQtDansk()
{
    static bool installeret = false;
    if (installeret)
        return true;
    auto oversaettelse = std::make_unique<QTranslator>();
    if (!oversaettelse->load(QStringLiteral("qtbase_da"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(oversaettelse.get()))
        return false;
    // The application owns it from now on, so that it lives as long as the texts it translates.
    oversaettelse.release()->setParent(QCoreApplication::instance());
    installeret = true;
    return true;
}
