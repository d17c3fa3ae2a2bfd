#pragma once

// The icons of the field headers (close and tools), each made once for the style that draws
// it: the style decodes its pictures anew every time it is asked for a standard icon, and
// opening a project makes a header for every field. The icons are kept with the style, so they
// go when it goes and a new style makes its own.

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QStyle>

class tFeltIkoner : public QObject {
    Q_OBJECT

public:
    // The standard icon hvilken of stil: the same icon (a shared copy) for every header.
    static QIcon Ikon(QStyle* stil, QStyle::StandardPixmap hvilken);

private:
    explicit tFeltIkoner(QStyle* stil) : QObject(stil) {}

    QHash<int, QIcon> mIkoner;
};
