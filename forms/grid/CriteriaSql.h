#pragma once
// The list filter of the grid turned into the user condition of the list dataset. Every value is
// written as a literal of the connection's dialect: texts quoted, numbers with "." whatever the
// locale, dates through the dialect's literals, booleans as comparisons with 0.

#include "data/db/DbTypes.h"
#include "forms/grid/Criteria.h"

#include <QString>
#include <QVariant>

namespace db {
class SqlDialect;
}

namespace grid {

struct CriteriaSqlOptions {
    // Configuration "Rezervasyon" / "Misafir adi filtresinde otomatik iceren aramasi kullan": a
    // LIKE on the guest-name fields also matches inside the name.
    bool guestNameContains = false;
};

// How values of a field of that kind and display format are written (never Lookup).
CriteriaFieldKind criteriaKindOfField(db::FieldKind kind, const QString& displayFormat);

// The SQL condition of the whole tree; empty when the tree holds no condition.
QString criteriaToSql(const CriteriaGroup& root, const db::SqlDialect& dialect, const CriteriaSqlOptions& options = {});

// One criterion alone; empty when it sets no condition (a time of "00:00").
QString criterionToSql(const Criterion& criterion, const db::SqlDialect& dialect, const CriteriaSqlOptions& options = {});

// One value as a literal of its kind: NULL, a number with ".", a date or date-time literal of the
// dialect, "HH:MM" quoted, 1/0 for a boolean, any other value quoted. A value that does not read as
// its kind is quoted as text, so it cannot change the statement.
QString valueLiteral(const QVariant& value, CriteriaFieldKind kind, const db::SqlDialect& dialect);

}  // namespace grid
