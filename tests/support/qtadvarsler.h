#pragma once

// Qt's warnings while an object of it lives, for a test that shows Qt warns of nothing: a warning
// of Qt's own (a cursor set past the end of a text, say) tells of a fault that leaves no other
// trace. The handler before it is put back when it goes.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class tQtAdvarsler {
public:
    tQtAdvarsler()
    {
        Liste().clear();
        mGammel = qInstallMessageHandler(&Gem);
    }
    ~tQtAdvarsler() { qInstallMessageHandler(mGammel); }
    tQtAdvarsler(const tQtAdvarsler&) = delete;
    tQtAdvarsler& operator=(const tQtAdvarsler&) = delete;

    // The warnings so far, separated by "|"; empty when there were none.
    static QString Alle() { return Liste().join(QLatin1Char('|')); }

private:
    static QStringList& Liste()
    {
        static QStringList liste;
        return liste;
    }
    static void Gem(QtMsgType type, const QMessageLogContext&, const QString& s)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            Liste() << s;
    }
    QtMessageHandler mGammel = nullptr;
};
