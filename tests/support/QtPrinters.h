/*
 * Overloads of GoogleTest's PrintTo, so failing checks show QString as quoted text, QDate in ISO
 * form, QVariant as its type and value, and an empty QPageRanges as "(every page)".
 */
#pragma once
// Readable GoogleTest output for Qt values: failures show the text, not bytes.
#include <QDate>
#include <QPageRanges>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    if (v.isNull())
        *os << "Null";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

inline void PrintTo(const QPageRanges& r, std::ostream* os)
{
    *os << (r.isEmpty() ? std::string("(every page)") : r.toString().toStdString());
}
