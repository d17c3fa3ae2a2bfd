#pragma once

// A home folder of the test's own while the object lives: HOME and XDG_CONFIG_HOME point into a
// temporary folder, so the Documents folder (and the recent-files list in it) is the test's.

#include <QByteArray>
#include <QTemporaryDir>

class tEgetHjem {
public:
    tEgetHjem()
        : mHome(qgetenv("HOME")), mConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", mDir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", mDir.filePath(QStringLiteral(".config")).toUtf8());
    }
    ~tEgetHjem()
    {
        qputenv("HOME", mHome);
        qputenv("XDG_CONFIG_HOME", mConfig);
    }
    tEgetHjem(const tEgetHjem&) = delete;
    tEgetHjem& operator=(const tEgetHjem&) = delete;

    bool isValid() const { return mDir.isValid(); }
    QString path() const { return mDir.path(); }
    QString filePath(const QString& name) const { return mDir.filePath(name); }
    QTemporaryDir& Dir() { return mDir; }

private:
    QTemporaryDir mDir;
    QByteArray mHome, mConfig;
};
