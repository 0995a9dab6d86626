#pragma once
// The filter of a list as the grid's filter row, column filters and filter box build it: a tree of
// groups (AND / OR, optionally negated) holding criteria on one field each. A plain value: the
// windows build it, the list query turns it into SQL, tests write it by hand.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

namespace grid {

enum class CriteriaOperator {
    Equal,           // "="
    NotEqual,        // "<>"
    Less,            // "<"
    LessOrEqual,     // "<="
    Greater,         // ">"
    GreaterOrEqual,  // ">="
    Like,            // "LIKE"; a text value without a trailing "%" gets one
    NotLike,         // "NOT LIKE"
    Between,         // two values
    NotBetween,      // two values
    InList,          // any number of values
    NotInList,       // any number of values
    IsNull,          // no value
    IsNotNull,       // no value
};

// How a field's values are written into SQL.
enum class CriteriaFieldKind {
    Text,      // quoted
    Number,    // unquoted, "." as decimal separator whatever the locale
    Date,      // date literal of the connection's dialect
    DateTime,  // date-time literal (a QDate value gives the date literal)
    Time,      // a field displayed as "HH:MM": compared as that text
    Boolean,   // True / False become "<> 0" / "= 0"
    Lookup,    // compared through its lookup table (see CriteriaLookup)
};

// Where a lookup field takes its shown value: the dataset's key fields are matched against the
// lookup table's key fields of the rows whose result field meets the criterion.
struct CriteriaLookup {
    QStringList keyFields;        // fields of the listed dataset, e.g. {"STOKID"}
    QString table;                // e.g. "STOK"
    QStringList lookupKeyFields;  // fields of the lookup table, e.g. {"STOKID"}
    QString resultField;          // the shown field, e.g. "ADI"
    CriteriaFieldKind resultKind = CriteriaFieldKind::Text;

    friend bool operator==(const CriteriaLookup&, const CriteriaLookup&) = default;
};

// One condition on one field. A NULL value is an invalid (default-constructed) QVariant.
struct Criterion {
    QString field;
    CriteriaFieldKind kind = CriteriaFieldKind::Text;
    CriteriaOperator op = CriteriaOperator::Equal;
    QVariantList values;
    CriteriaLookup lookup;  // used when kind is Lookup

    friend bool operator==(const Criterion&, const Criterion&) = default;
};

enum class CriteriaGroupOperator { And, Or };

// One level of the tree: its criteria and its nested levels, joined by the level's operator.
struct CriteriaGroup {
    CriteriaGroupOperator op = CriteriaGroupOperator::And;
    bool negated = false;
    QVector<Criterion> items;
    std::vector<CriteriaGroup> groups;

    bool isEmpty() const
    {
        if (!items.isEmpty())
            return false;
        for (const CriteriaGroup& group : groups)
            if (!group.isEmpty())
                return false;
        return true;
    }

    friend bool operator==(const CriteriaGroup&, const CriteriaGroup&) = default;
};

}  // namespace grid
