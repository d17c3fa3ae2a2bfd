/*
 * Builds the two dialogs and supplies the texts they show. The About box lays out its labels in
 * the constructor but fills in the version line each time it is shown. The copy dialog shows
 * instructions in a read-only memo, and its copy button both acts on the clipboard and appends the
 * outcome to that memo. Memo and clipboard take the link from the same function, so they agree.
 */
#include "shell/dabout.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/mainwindow.h"

QString BuildDate()
{
    return QStringLiteral("2024-01-06");
}

QString DemoProjektLink()
{
    return QStringLiteral("https://qemo3.example.org/demo/Qemo3Projekter.zip");
}

QString ProgramWebside()
{
    return QStringLiteral("https://qemo3.example.org/");
}

TDAbout::TDAbout(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Om Qemo3"));
    Ikon = new QLabel(this);
    // Without an application icon the style's standard computer icon is used, so the label does
    // not depend on one being set.
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    Ikon->setPixmap(icon.pixmap(48, 48));
    Ikon->setFixedSize(48, 48);
    LVersion = new QLabel(this);
    LForfatter = new QLabel(QStringLiteral("Skrevet af Qemo3-udviklerne"), this);
    LDistributor = new QLabel(QStringLiteral("Udgivet af Qemo3-projektet"), this);
    lblExtra = new QLabel(this);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setDefault(true);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* tekster = new QVBoxLayout;
    // The order of this list is the order of the text lines from top to bottom.
    for (QLabel* l : {LVersion, LForfatter, LDistributor, lblExtra})
        tekster->addWidget(l);
    auto* top = new QHBoxLayout;
    top->addWidget(Ikon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(tekster, 1);
    auto* knap = new QHBoxLayout;
    knap->addStretch();
    knap->addWidget(ButtonOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(knap);
}

void TDAbout::showEvent(QShowEvent* e)
{
    // Set before the base class handles the event; until the first show LVersion has no text.
    LVersion->setText(Tform1::VersionText() + QStringLiteral("   ") + BuildDate());
    lblExtra->setText(QString());
    QDialog::showEvent(e);
}

TCopyProjForm::TCopyProjForm(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral(" Kopier projekter"));
    resize(520, 300);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    // Each list element becomes one line of the memo, so the empty strings give blank lines and
    // the link stands on a line of its own.
    Memo1->setPlainText(QStringList{
        QString(),
        QStringLiteral(" Demonstrations eksempler findes i mappen "),
        QString(),
        QStringLiteral("         .../Dokumenter/Qemo/"),
        QString(),
        QStringLiteral(" Har du ikke den mappe, kan demonstrationsprojekterne hentes her:"),
        QString(),
        QStringLiteral(" ") + DemoProjektLink(),
        QStringLiteral(" "),
        QStringLiteral(" "),
    }.join(QLatin1Char('\n')));
    const QString hint = QStringLiteral("Kopierer demonstrations projekter til Dokumenter/Qemo mappen");
    btnCopyLink = new QPushButton(QStringLiteral("Kopiér link"), this);
    btnClose = new QPushButton(QStringLiteral("Luk"), this);
    btnCopyLink->setToolTip(hint);
    btnClose->setToolTip(hint);
    connect(btnCopyLink, &QPushButton::clicked, this, &TCopyProjForm::btnCopyLinkClick);
    // Closing ends with Rejected even after a copy, so the result does not tell whether the link
    // was copied.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnCopyLink);
    knapper->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(knapper);
}

void TCopyProjForm::btnCopyLinkClick()
{
    if (QClipboard* clip = QGuiApplication::clipboard()) {
        clip->setText(DemoProjektLink());
        // Appended below the instructions, which stay readable; each further click adds another
        // line.
        Memo1->appendPlainText(
            QStringLiteral(" LINK er kopieret. Gå til internetbrowseren og indsæt link"));
    } else {
        Memo1->appendPlainText(
            QStringLiteral(" LINK kan ikke kopieres. Gå til internetbrowseren og gå til ") +
            ProgramWebside());
    }
}
