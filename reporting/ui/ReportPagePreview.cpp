/*
 * Counts a paginator's pages in event-loop slices driven by a zero-interval timer. After each
 * slice it refreshes the page view and keeps the stop button, status text and page box in step
 * with the timer. Stopping, printing and closing each end the timer. Printing first counts
 * whatever remains, unless counting was cancelled.
 */
#include "reporting/ui/ReportPagePreview.h"

#include "forms/ui/print/PageView.h"
#include "forms/ui/print/PrinterChoice.h"
#include "forms/ui/print/ZoomBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reporting {

ReportPagePreview::ReportPagePreview(std::unique_ptr<Paginator> report, QWidget* parent)
    : QWidget(parent),
      m_report(std::move(report)),
      m_view(new print::PageView(this)),
      m_zoom(print::makeZoomBox(m_view, this)),
      m_pageBox(new QLineEdit(this)),
      m_stop(new QPushButton(QStringLiteral("Durdur"), this)),
      m_print(new QPushButton(QStringLiteral("Yazdır"), this)),
      m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("ReportPagePreview"));
    m_pageBox->setObjectName(QStringLiteral("edPage"));
    // Page numbers are typed from 1; the connection below turns them into the view's 0-based
    // index.
    m_pageBox->setValidator(new QIntValidator(1, 1000000, m_pageBox));
    // Wide enough for seven digits plus a small margin.
    m_pageBox->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_stop->setObjectName(QStringLiteral("AFRStop"));
    m_print->setObjectName(QStringLiteral("AFRPrint"));
    m_status->setObjectName(QStringLiteral("lbStatus"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_zoom);
    bar->addWidget(new QLabel(QStringLiteral("Sayfa"), this));
    bar->addWidget(m_pageBox);
    bar->addWidget(m_stop);
    bar->addWidget(m_print);
    bar->addStretch(1);
    bar->addWidget(m_status);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);

    connect(m_view, &print::PageView::currentPageChanged, this, [this] { showStatus(); });
    // Typing 5 and pressing Enter shows page index 4.
    connect(m_pageBox, &QLineEdit::returnPressed, this, [this] { m_view->setCurrentPage(m_pageBox->text().toInt() - 1); });
    connect(m_stop, &QPushButton::clicked, this, &ReportPagePreview::stop);
    connect(m_print, &QPushButton::clicked, this, &ReportPagePreview::print);
    connect(&m_timer, &QTimer::timeout, this, &ReportPagePreview::slice);

    m_view->setSource(m_report.get());
    // An interval of 0 runs a slice whenever the event loop is free, so clicks and paints are
    // handled between slices.
    m_timer.start(0);
    showStatus();
}

ReportPagePreview::~ReportPagePreview()
{
    // The view must not paint from a report that is going away.
    m_timer.stop();
    m_view->setSource(nullptr);
}

void ReportPagePreview::slice()
{
    // One slice of counting with kSlice as its budget; the view is told each time, since new pages
    // may now exist.
    const bool done = m_report->work(kSlice);
    m_view->pagesChanged();
    // A cancel made elsewhere also ends the timer here; finished is emitted as the timer stops.
    if (done || m_report->cancelled()) {
        m_timer.stop();
        emit finished();
    }
    showStatus();
}

void ReportPagePreview::stop()
{
    // Cancelling and stopping the timer together mean no further slice runs.
    m_report->cancel();
    m_timer.stop();
    m_view->pagesChanged();
    showStatus();
}

void ReportPagePreview::print()
{
    // Paper gets the whole report: what is not counted yet is counted first (unless stopped).
    if (!m_report->cancelled() && !m_report->complete()) {
        // The rest is counted at once; finished is emitted here because no slice will emit it now.
        m_report->countAll();
        m_timer.stop();
        m_view->pagesChanged();
        showStatus();
        emit finished();
    }
    // The job carries an empty first member and the window title.
    print::printWithDialog(this, *m_report, print::PrintJob{{}, windowTitle()});
}

QString ReportPagePreview::statusText() const
{
    return m_status->text();
}

void ReportPagePreview::showStatus()
{
    // Stop can only be clicked while slices are still running.
    m_stop->setEnabled(m_timer.isActive());
    const int current = m_view->currentPage() + 1;
    // While counting, the status shows pages so far ("Hazırlanıyor... 12"); afterwards it shows
    // the current page and the total ("Hazır - 3 / 40").
    if (m_timer.isActive())
        m_status->setText(QStringLiteral("Hazırlanıyor... %1").arg(m_report->pageCount()));
    else
        m_status->setText(QStringLiteral("Hazır - %1 / %2").arg(current).arg(m_report->pageCount()));
    // The box is left alone while the user is typing a page number in it.
    if (!m_pageBox->hasFocus())
        m_pageBox->setText(QString::number(current));
}

void ReportPagePreview::closeEvent(QCloseEvent* event)
{
    // Counting stops before the window goes; the next slice never runs.
    stop();
    QWidget::closeEvent(event);
}

}  // namespace reporting
