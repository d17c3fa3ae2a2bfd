#pragma once

#include <QMainWindow>
#include <QString>

// The one main window of the application. It owns the document: its pages, the registries of
// field contents and the run controller. The file named on the command line is opened by a
// one-shot timer after the first show.
class Tform1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

    // The file named on the command line, opened after start-up; empty when none was given.
    void SetStartFile(const QString& path) { FStartFile = path; }
    const QString& StartFile() const { return FStartFile; }

private:
    QString FStartFile;
};

// The process-wide main window, set while it exists.
extern Tform1* form1;
