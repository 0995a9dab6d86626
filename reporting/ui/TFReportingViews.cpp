/*
 * Builds the view-slot chooser as a two-column, read-only table with one row per slot. Each row
 * shows the slot's caption, or a numbered default, and a check that cannot be toggled saying
 * whether the slot holds a view. The report constructor derives both lists from the designer and
 * hands them to the other constructor. OK or a double-click accepts, and chosenSlot maps the
 * current row back to a 1-based slot.
 */
#include "reporting/ui/TFReportingViews.h"

#include "reporting/model/TNvrReportDesigner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reporting {

namespace {

// Returns the captions of slots 1..kViewCount in order, so index n-1 holds slot n's caption.
QStringList viewCaptionsOf(const TNvrReportDesigner& report)
{
    QStringList captions;
    for (int n = 1; n <= TNvrReportDesigner::kViewCount; ++n)
        captions << report.PreviewCaption(n);
    return captions;
}

// A slot counts as used only when its stored view is longer than 10 bytes; anything shorter shows
// as unchecked.
QVector<bool> viewsUsedOf(const TNvrReportDesigner& report)
{
    QVector<bool> used;
    for (int n = 1; n <= TNvrReportDesigner::kViewCount; ++n)
        used << (report.Preview(n).size() > 10);
    return used;
}

}  // namespace

TFReportingViews::TFReportingViews(const TNvrReportDesigner& report, int focused, QWidget* parent)
    : TFReportingViews(viewCaptionsOf(report), viewsUsedOf(report), focused, parent)
{
}

TFReportingViews::TFReportingViews(const QStringList& captions, const QVector<bool>& used, int focused, QWidget* parent)
    : TFormML(parent)
{
    setObjectName(QStringLiteral("TFReportingViews"));
    setWindowTitle(QStringLiteral("Rapor Görünümleri"));
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(TNvrReportDesigner::kViewCount, 2, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Görünüm"), QStringLiteral("Kullanımda")});
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int n = 1; n <= TNvrReportDesigner::kViewCount; ++n) {
        // value() gives an empty string past the list's end, so a short or empty list falls back
        // to "Görünüm n" for each missing slot.
        const QString caption = captions.value(n - 1).isEmpty() ? QStringLiteral("Görünüm %1").arg(n) : captions.value(n - 1);
        grid->setItem(n - 1, 0, new QTableWidgetItem(caption));
        auto* inUse = new QTableWidgetItem;
        inUse->setCheckState(used.value(n - 1) ? Qt::Checked : Qt::Unchecked);
        // Clearing ItemIsUserCheckable keeps the check mark visible but stops the user from
        // toggling it.
        inUse->setFlags(inUse->flags() & ~Qt::ItemIsUserCheckable);
        grid->setItem(n - 1, 1, inUse);
    }
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // focused is clamped to the slot range before turning into a 0-based row, so 0 selects row 0
    // and a value past the last slot selects the last row.
    grid->selectRow(std::clamp(focused, 1, TNvrReportDesigner::kViewCount) - 1);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(340, 260);
}

int TFReportingViews::chosenSlot() const
{
    // currentRow is -1 when no row is current, which gives 0; otherwise row 2 gives slot 3.
    return grid->currentRow() >= 0 ? grid->currentRow() + 1 : 0;
}

}  // namespace reporting
