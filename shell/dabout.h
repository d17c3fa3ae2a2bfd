#pragma once

// The two dialogs of the help menu besides the help window: the About box "Om Qemo3" with the
// version and build date, and " Kopier projekter", which tells where the demonstration projects
// live and puts their download link on the clipboard.

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The build date the About box shows after the version text.
QString BuildDate();
// Where the demonstration projects can be downloaded, and the program's web page.
QString DemoProjektLink();
QString ProgramWebside();

class TDAbout : public QDialog {
    Q_OBJECT

public:
    explicit TDAbout(QWidget* owner);

    QLabel* Ikon;
    QLabel* LVersion;
    QLabel* LForfatter;
    QLabel* LDistributor;
    QLabel* lblExtra;
    QPushButton* ButtonOk;

protected:
    void showEvent(QShowEvent* e) override;
};

class TCopyProjForm : public QDialog {
    Q_OBJECT

public:
    explicit TCopyProjForm(QWidget* owner);

    // Puts the link on the clipboard and says so in the memo; without a clipboard the memo
    // names the web page instead.
    void btnCopyLinkClick();

    QPlainTextEdit* Memo1;
    QPushButton* btnCopyLink;
    QPushButton* btnClose;
};
