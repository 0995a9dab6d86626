#pragma once
// Column expressions of the list filters that the two dialects write differently: a date-time
// column cut to its "yyyy-MM-dd" text, and to its "HH:MM" text. The server's forms are the suite's
// own; the embedded file stores ISO texts, which its date functions read.

#include <QString>

namespace db {
class SqlDialect;
}

namespace grid {

struct ListExpressions {
    QString (*dateText)(const QString& field);
    QString (*hourMinuteText)(const QString& field);
};

const ListExpressions& listExpressionsFor(const db::SqlDialect& dialect);

}  // namespace grid
