#pragma once
// The table wizard's work without its window: the tables and views a connection offers, a table's
// fields, the chosen fields kept in order, and the SELECT statement built from them.

#include <QStringList>

namespace db {
class Connection;
}

namespace reporting {

// The tables and views of the connection, system tables left out, by name.
QStringList wizardTables(db::Connection& cnn);
// The fields of one of those tables, in table order; nothing for a name that is not one of them.
QStringList wizardFields(db::Connection& cnn, const QString& table);
// A name as the statement writes it: in double quotes (inner ones doubled) when it holds a blank or
// a character below it, a comma or a double quote.
QString wizardName(const QString& name);
// "SELECT TOP 100 PERCENT " CR "     " fields "  " CR "FROM " table [CR "ORDER BY " sort fields].
QString wizardStatement(const QString& table, const QStringList& fields, const QStringList& sortFields);

// "Alan Listesi" and "Seçilen Alanlar": the table's fields, which are ticked, and the chosen ones
// in the user's order. "* (Tümü)" chooses every field in table order.
class WizardSelection {
public:
    void setFields(const QStringList& fields);  // a new table: nothing ticked, nothing chosen
    const QStringList& fields() const { return m_fields; }
    void check(const QString& field, bool on);
    void checkAll(bool on);
    bool allChecked() const { return m_all; }
    bool isChecked(const QString& field) const { return m_checked.contains(field); }
    const QStringList& chosen() const { return m_chosen; }
    bool canMoveUp(int row) const { return row > 0 && row < m_chosen.size(); }
    bool canMoveDown(int row) const { return row >= 0 && row + 1 < m_chosen.size(); }
    bool canRemove(int row) const { return !m_all && row >= 0 && row < m_chosen.size(); }
    void moveUp(int row);
    void moveDown(int row);
    void remove(int row);

private:
    QStringList m_fields;
    QStringList m_checked;  // in the order they were ticked
    QStringList m_chosen;
    bool m_all = false;
};

}  // namespace reporting
