#include "forms/grid/GridLayout.h"
#include "forms/ui/grid/KeysetCondition.h"

#include "data/SqlLiterals.h"

namespace grid {

namespace {

struct Terms {
    QString equal;  // the row ties on this field
    QString after;  // the row comes after on this field; empty when none can
};

Terms termsOf(const GridSortItem& item, const QVariant& last, const QString& param)
{
    const QString field = BracketedName(item.field);
    if (last.isNull()) {
        // NULL is the lowest value: after it come the non-NULL values ascending, none descending.
        return {field + " IS NULL", item.descending ? QString() : field + " IS NOT NULL"};
    }
    const QString p = ':' + param;
    if (item.descending)
        return {field + " = " + p, '(' + field + " < " + p + " OR " + field + " IS NULL)"};
    return {field + " = " + p, field + " > " + p};
}

}  // namespace

Keyset keysetAfter(const QVector<GridSortItem>& order, const QVariantList& last, const QString& prefix)
{
    Keyset keyset;
    if (last.isEmpty())
        return keyset;
    QStringList alternatives;
    QStringList ties;
    for (int i = 0; i < order.size() && i < last.size(); ++i) {
        const QString param = prefix + QString::number(i);
        const Terms terms = termsOf(order[i], last[i], param);
        if (!last[i].isNull())
            keyset.params.append({param, last[i]});
        if (!terms.after.isEmpty())
            alternatives << (ties.isEmpty() ? terms.after : '(' + ties.join(" AND ") + " AND " + terms.after + ')');
        ties << terms.equal;
    }
    keyset.sql = alternatives.isEmpty() ? QStringLiteral("1=0") : alternatives.join(" OR ");
    return keyset;
}

}  // namespace grid
