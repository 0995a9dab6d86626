/*
 * Lists a connection's tables through a SQL Server or SQLite catalog query, reads a table's
 * fields, quotes names and builds the wizard's SELECT text. WizardSelection keeps the ticked
 * fields and the chosen ones in order. Ticking appends to the chosen list, and unticking or
 * removing drops a field from both lists. "All" replaces the chosen list with every field until it
 * is turned off.
 */
#include "reporting/design/TableWizard.h"

#include "data/db/Connection.h"
#include "reporting/sql/ReportSql.h"

namespace reporting {

QStringList wizardTables(db::Connection& cnn)
{
    // Any dialect other than SQL Server is queried as SQLite. The escape makes the underscore in
    // "sqlite_" literal rather than a LIKE wildcard.
    const QString sql = cnn.dialect().kind() == db::DialectKind::SqlServer
        ? QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME NOT LIKE 'sys%' ORDER BY TABLE_NAME")
        : QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY name");
    QStringList names;
    for (const auto& row : cnn.query(sql).rows)
        names << row[0].toString();
    return names;
}

QStringList wizardFields(db::Connection& cnn, const QString& table)
{
    // Only a name the connection listed reaches the statement.
    if (!wizardTables(cnn).contains(table, Qt::CaseInsensitive))
        return {};
    return GetSqlFieldList(QStringLiteral("SELECT * FROM ") + wizardName(table), cnn);
}

QString wizardName(const QString& name)
{
    // For example, Order Date becomes "Order Date" and a"b becomes "a""b", while OrderDate stays
    // as it is.
    const bool quoted = std::any_of(name.begin(), name.end(), [](QChar c) { return c <= u' ' || c == u',' || c == u'"'; });
    if (!quoted)
        return name;
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString wizardStatement(const QString& table, const QStringList& fields, const QStringList& sortFields)
{
    // Lines are separated by a bare carriage return.
    const QChar cr(13);
    QStringList names;
    for (const QString& f : fields)
        names << wizardName(f);
    QString sql = QStringLiteral("SELECT TOP 100 PERCENT ") + cr + QStringLiteral("     ") + names.join(u',')
        + QStringLiteral("  ") + cr + QStringLiteral("FROM ") + wizardName(table);
    QStringList order;
    for (const QString& f : sortFields)
        if (!f.isEmpty())
            order << wizardName(f);
    if (!order.isEmpty())
        sql += cr + QStringLiteral("ORDER BY ") + order.join(u',');
    return sql;
}

void WizardSelection::setFields(const QStringList& fields)
{
    m_fields = fields;
    m_checked.clear();
    m_chosen.clear();
    m_all = false;
}

// Unknown fields, and any tick while "all" is on, are ignored. Ticking a field that is already
// ticked changes nothing.
void WizardSelection::check(const QString& field, bool on)
{
    if (!m_fields.contains(field) || m_all)
        return;
    if (on && !m_checked.contains(field)) {
        m_checked << field;
        if (!m_chosen.contains(field))
            m_chosen << field;
    } else if (!on) {
        m_checked.removeAll(field);
        m_chosen.removeAll(field);
    }
}

void WizardSelection::checkAll(bool on)
{
    // Turning "all" off loses any reordering made in the chosen list.
    m_all = on;
    if (on) {
        m_chosen = m_fields;
        return;
    }
    m_chosen.clear();
    // The fields still ticked come back in list order.
    for (const QString& f : m_fields)
        if (m_checked.contains(f))
            m_chosen << f;
}

void WizardSelection::moveUp(int row)
{
    if (canMoveUp(row))
        m_chosen.swapItemsAt(row, row - 1);
}

void WizardSelection::moveDown(int row)
{
    if (canMoveDown(row))
        m_chosen.swapItemsAt(row, row + 1);
}

// Removing is refused while "all" is on, and the removed field is also unticked.
void WizardSelection::remove(int row)
{
    if (!canRemove(row))
        return;
    m_checked.removeAll(m_chosen[row]);
    m_chosen.removeAt(row);
}

}  // namespace reporting
