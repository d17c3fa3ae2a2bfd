// qemo-helpfile SOURCE OUTPUT: writes the help file QemoHelp.QEH from its source text (topics
// that begin with a line "## " and their title; see shell/helpfile.h). The help file in
// resources/ is made with it: qemo-helpfile resources/QemoHelp.txt resources/QemoHelp.QEH

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

#include "engine/text/binstream.h"
#include "engine/text/helpfile.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qemo-helpfile SOURCE.txt OUTPUT.QEH\n");
        return 2;
    }
    QFile kilde(args[1]);
    if (!kilde.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qemo-helpfile: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const tHjaelpIndhold ind = HjaelpFraKilde(QString::fromUtf8(kilde.readAll()));
    const auto skriv = [&ind](QIODevice& ud) {
        return SkrivHjaelpefil(ud, ind, QStringLiteral("QemoHelp 1.0"));
    };
    if (!GemFilSikkert(args[2], skriv)) {
        std::fprintf(stderr, "qemo-helpfile: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    std::printf("%lld topics\n", static_cast<long long>(ind.Titler.size()));
    return 0;
}
