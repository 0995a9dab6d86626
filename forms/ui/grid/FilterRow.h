#pragma once
// The filter row: an editor under each column (text, number, date, yes/no, lookup) whose texts make
// the criteria of the list; each change hands the whole criteria tree on. Each editor's drop-down
// button offers every value the column holds in the list, its blanks and non-blanks, and all.

#include "forms/grid/Criteria.h"
#include "forms/ui/grid/FilterText.h"
#include "forms/ui/grid/SectionRow.h"

#include <QHash>
#include <QSet>

class QLineEdit;

namespace grid {

class GridModel;

class FilterRow : public SectionRow {
    Q_OBJECT
public:
    FilterRow(GridModel* model, QHeaderView* header, QWidget* parent);

    // Lookup columns compare through their lookup table.
    void setLookup(const QString& field, const CriteriaLookup& lookup);
    // A column the server cannot compare (its values come from elsewhere) gets no filter editor.
    void setFilterable(const QString& field, bool on);
    // The editor's text for a field ("" clears it); the criteria follow.
    void setFilterText(const QString& field, const QString& text);
    QString filterText(const QString& field) const;
    void clear();
    CriteriaGroup criteria() const;

signals:
    void criteriaChanged(const grid::CriteriaGroup& criteria);

protected:
    QWidget* createCell(int logical) override;
    void cellsPlaced() override;

private:
    FilterColumn columnOf(int logical) const;
    void addValueButton(QLineEdit* edit, int logical);
    void showValueMenu(QLineEdit* edit, int logical);
    QVector<QVariant> columnValues(int logical);
    QVector<QPair<QString, QString>> valueChoices(int logical);
    void cellEdited();
    QString cellText(int logical) const;

    GridModel* m_model;
    QHash<QString, CriteriaLookup> m_lookups;  // by upper-cased field
    QSet<QString> m_unfilterable;              // upper-cased fields
    QHash<QString, QString> m_texts;           // editor texts by upper-cased field; they outlive a reopen
    CriteriaGroup m_last;
    QHash<QString, QVector<QVariant>> m_valuesOffered;  // by upper-cased field
};

}  // namespace grid
