#include "reporting/ui/TFReportingViews.h"

#include "reporting/model/TNvrReportDesigner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reporting {

TFReportingViews::TFReportingViews(const TNvrReportDesigner& report, int focused, QWidget* parent) : TFormML(parent)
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
        const QString caption = report.PreviewCaption(n).isEmpty() ? QStringLiteral("Görünüm %1").arg(n)
                                                                   : report.PreviewCaption(n);
        grid->setItem(n - 1, 0, new QTableWidgetItem(caption));
        auto* used = new QTableWidgetItem;
        used->setCheckState(report.Preview(n).size() > 10 ? Qt::Checked : Qt::Unchecked);
        used->setFlags(used->flags() & ~Qt::ItemIsUserCheckable);
        grid->setItem(n - 1, 1, used);
    }
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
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
    return grid->currentRow() >= 0 ? grid->currentRow() + 1 : 0;
}

}  // namespace reporting
