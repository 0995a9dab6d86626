#pragma once
// Readable GoogleTest failure output for Qt's text types.

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "[\"" << texts.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
