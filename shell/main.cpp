#include "editing/edithelpdialog.h"
#include "shell/beskedbox.h"
#include "shell/mainwindow.h"
#include "shell/qtdansk.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtDansk();  // the file dialogs and the standard buttons in Danish
    InstallBeskedBox();
    InstallEditHelpDialog();  // Ctrl+E and "Rediger+" of every edit field
    Tform1 window;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1)
        window.SetStartFile(args.at(1));
    window.show();
    return app.exec();
}
