#include "shell/mainwindow.h"

Tform1* form1 = nullptr;

Tform1::Tform1(QWidget* parent)
    : QMainWindow(parent)
{
    form1 = this;
    setWindowTitle(QStringLiteral("Qemo3 "));
    resize(1000, 700);
}

Tform1::~Tform1()
{
    if (form1 == this)
        form1 = nullptr;
}
