#pragma once

// Readable GoogleTest failure output for Qt's text types.

#include <QChar>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(QChar c, std::ostream* os)
{
    *os << "U+" << std::hex << int(c.unicode()) << std::dec << " '" << QString(c).toStdString() << "'";
}
