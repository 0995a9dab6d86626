#pragma once
// The list footer: under each column the summary chosen for it (from the cell's context menu) over
// the rows loaded.

#include "forms/ui/grid/SectionRow.h"
#include "forms/ui/grid/Summary.h"

#include <QHash>
#include <QTimer>

namespace grid {

class GridModel;

class FooterBar : public SectionRow {
    Q_OBJECT
public:
    FooterBar(GridModel* model, QHeaderView* header, QWidget* parent);

    void setSummary(const QString& field, SummaryKind kind);
    QHash<QString, SummaryKind> summaries() const { return m_kinds; }
    QString text(const QString& field) const;
    // Computes the texts now rather than after the coalescing pause.
    void refresh();

signals:
    void summariesChanged();

protected:
    QWidget* createCell(int logical) override;

private:
    void scheduleRefresh();

    GridModel* m_model;
    QHash<QString, SummaryKind> m_kinds;  // by upper-cased field
    QTimer m_pending;
};

}  // namespace grid
