/*
 * Shows, under each column, the summary chosen for its field over the rows the model currently
 * shows. Each label's context menu sets the summary through setSummary, keyed by upper-cased
 * field. Model resets, row inserts, removals and data changes restart a single-shot timer, so a
 * burst of changes leads to one refresh. The timer runs only while at least one summary is set.
 */
#include "forms/ui/grid/FooterBar.h"

#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/grid/GroupingModel.h"

#include <QLabel>
#include <QMenu>
#include <numeric>

namespace grid {

FooterBar::FooterBar(GridModel* model, QHeaderView* header, QWidget* parent) : SectionRow(header, parent), m_model(model)
{
    setObjectName(QStringLiteral("FooterBar"));
    // Rows arrive a page at a time while the user scrolls: sum them once the pages stop coming.
    m_pending.setSingleShot(true);
    // Each change restarts the 50 ms wait, so pages arriving back to back are summed once, after
    // the last one.
    m_pending.setInterval(50);
    connect(&m_pending, &QTimer::timeout, this, &FooterBar::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        rebuild();
        // rebuild recreates the labels empty, and the scheduled refresh then fills them.
        scheduleRefresh();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, &FooterBar::scheduleRefresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterBar::scheduleRefresh);
    connect(model, &QAbstractItemModel::dataChanged, this, &FooterBar::scheduleRefresh);
}

QWidget* FooterBar::createCell(int logical)
{
    auto* label = new QLabel;
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    // Alignment is taken from row 0. With no rows shown, GridModel returns nothing for that index
    // and the label falls back to left alignment.
    const QVariant alignment = m_model->data(m_model->index(0, logical), Qt::TextAlignmentRole);
    label->setAlignment(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter);
    connect(label, &QWidget::customContextMenuRequested, this, [this, label, logical](const QPoint& at) {
        QMenu menu;
        for (SummaryKind kind : {SummaryKind::None, SummaryKind::Sum, SummaryKind::Count, SummaryKind::Min, SummaryKind::Max,
                                 SummaryKind::Average}) {
            QAction* action = menu.addAction(kind == SummaryKind::None ? gridText(GridText::NoSummary) : summaryCaption(kind));
            connect(action, &QAction::triggered, this,
                    [this, logical, kind] { setSummary(m_model->fieldOfColumn(logical), kind); });
        }
        menu.exec(label->mapToGlobal(at));
    });
    return label;
}

void FooterBar::setSummary(const QString& field, SummaryKind kind)
{
    if (kind == SummaryKind::None)
        m_kinds.remove(field.toUpper());
    else
        m_kinds.insert(field.toUpper(), kind);
    // The refresh runs at once rather than through the timer, so the chosen summary appears
    // immediately, and None blanks the label.
    refresh();
    emit summariesChanged();
}

void FooterBar::scheduleRefresh()
{
    // With no summaries set, data changes start no timer, and the labels keep whatever text they
    // last showed.
    if (!m_kinds.isEmpty())
        m_pending.start();
}

void FooterBar::refresh()
{
    m_pending.stop();
    // The rows are 0 to rowCount() - 1 of the model, meaning the rows shown, not every row the
    // source has fetched.
    QVector<int> rows(m_model->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    for (int logical = 0; logical < cellCount(); ++logical)
        if (auto* label = qobject_cast<QLabel*>(cell(logical))) {
            // A column with no summary set is given None.
            const SummaryKind kind = m_kinds.value(m_model->fieldOfColumn(logical).toUpper(), SummaryKind::None);
            label->setText(footerText(*m_model, logical, kind, rows));
        }
}

QString FooterBar::text(const QString& field) const
{
    auto* label = qobject_cast<QLabel*>(cell(m_model->columnOfField(field)));
    // An unknown field, or a cell that is not a label, gives an empty text.
    return label ? label->text() : QString();
}

}  // namespace grid
