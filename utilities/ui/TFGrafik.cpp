/*
 * Draws one column of a data set against another in a Qt chart. The column lists are filled from
 * m_source on the first requested show; after that, a change of either column, the prepare button
 * or a tab switch redraws. m_source holds the detail rows and m_shown holds what GrafikCiz draws:
 * m_source on DETAY, or on ÖZET the summary set qOzet that tcDetayOzetChange opens from the
 * source's statement. Printing asks the replaceable printerChooser for a printer and hands it to
 * printTo.
 */
#include "utilities/ui/TFGrafik.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/ui/opening/FormOpening.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/TFSDM.h"
#include "utilities/chart/ChartData.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

enum ChartTab { DetailTab, SummaryTab };
const QColor kBarColour(0, 128, 255);
constexpr qreal kPrintMarginMm = 5;

// With a system default printer the new QPrinter already targets it and is returned without
// asking; otherwise the print dialog chooses, and Cancel gives nullptr, which ReportClick takes as
// nothing to print.
std::unique_ptr<QPrinter> defaultPrinter(QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!QPrinterInfo::defaultPrinter().isNull())
        return printer;
    QPrintDialog dialog(printer.get(), parent);
    return dialog.exec() == QDialog::Accepted ? std::move(printer) : nullptr;
}

}  // namespace

TFGrafik::TFGrafik(QWidget* parent) : TFSimple(parent)
{
    setObjectName(QStringLiteral("FGrafik"));
    setWindowTitle(QStringLiteral("Grafik"));

    cbXFields = new QComboBox(Panel3);
    cbXFields->setObjectName(QStringLiteral("cbXFields"));
    cbYFields = new QComboBox(Panel3);
    cbYFields->setObjectName(QStringLiteral("cbYFields"));
    btnHazirla = new QPushButton(QStringLiteral("&Grafiği Hazırla"), Panel3);
    btnHazirla->setObjectName(QStringLiteral("btnHazirla"));
    btnYazdir = new QPushButton(QStringLiteral("&Yazdır"), Panel3);
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    tcDetayOzet = new QTabBar(Panel3);
    tcDetayOzet->setObjectName(QStringLiteral("tcDetayOzet"));
    tcDetayOzet->addTab(QStringLiteral("DETAY"));
    tcDetayOzet->addTab(QStringLiteral("ÖZET"));
    tcDetayOzet->setCurrentIndex(DetailTab);
    GChart = new QChartView(new QChart, Panel3);
    GChart->setObjectName(QStringLiteral("GChart"));
    GChart->setRenderHint(QPainter::Antialiasing);
    BtnPost->hide();
    BtnVazgec->setText(QStringLiteral("&Kapat"));

    auto* axes = new QHBoxLayout;
    axes->addWidget(new QLabel(QStringLiteral("X Ekseni"), Panel3));
    axes->addWidget(cbXFields, 1);
    axes->addSpacing(12);
    axes->addWidget(new QLabel(QStringLiteral("Y Ekseni"), Panel3));
    axes->addWidget(cbYFields, 1);
    axes->addSpacing(12);
    axes->addWidget(btnHazirla);
    axes->addWidget(btnYazdir);
    auto* column = new QVBoxLayout(Panel3);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(axes);
    column->addWidget(tcDetayOzet);
    column->addWidget(GChart, 1);
    resize(900, 600);

    // On "ÖZET" the sums follow the chosen columns: the summary is asked again before drawing.
    const auto draw = [this] {
        // Nothing is drawn before fillFieldLists sets m_filled, since the lists have no columns to
        // draw yet.
        if (m_filled)
            guarded([this] { tcDetayOzet->currentIndex() == SummaryTab ? tcDetayOzetChange() : GrafikCiz(); });
    };
    connect(btnHazirla, &QPushButton::clicked, this, draw);
    connect(cbXFields, &QComboBox::currentIndexChanged, this, draw);
    connect(cbYFields, &QComboBox::currentIndexChanged, this, draw);
    connect(tcDetayOzet, &QTabBar::currentChanged, this, [this] {
        if (m_filled)
            guarded([this] { tcDetayOzetChange(); });
    });
    connect(btnYazdir, &QPushButton::clicked, this, [this] { guarded([this] { ReportClick(); }); });
}

TFGrafik::~TFGrafik() = default;

std::function<std::unique_ptr<QPrinter>(QWidget*)>& TFGrafik::printerChooser()
{
    // One chooser serves the process; assigning through the returned reference changes it for
    // every chart window.
    static std::function<std::unique_ptr<QPrinter>(QWidget*)> chooser = defaultPrinter;
    return chooser;
}

void TFGrafik::setSource(db::DataSet* source)
{
    m_source = source;
    // A new source also makes m_shown the detail rows, even while ÖZET is the current tab.
    m_shown = source;
}

void TFGrafik::showEvent(QShowEvent* event)
{
    TFSimple::showEvent(event);
    // Only the first show the program asks for fills and draws; later shows keep the chosen
    // columns and tab, and spontaneous ones from the window system do nothing here.
    if (!event->spontaneous() && !m_filled)
        guarded([this] { FormShow(); });
}

void TFGrafik::FormShow()
{
    // A source set before showing wins; with neither it nor FSDM the lists stay empty and
    // GrafikCiz draws nothing.
    if (!m_source && FSDM)
        setSource(FSDM->q);
    fillFieldLists();
    setWindowState(windowState() | Qt::WindowMaximized);
    GrafikCiz();
}

void TFGrafik::fillFieldLists()
{
    // The blockers keep the index changes from clear and addItems away from the connected redraw
    // slots.
    const QSignalBlocker blockX(cbXFields);
    const QSignalBlocker blockY(cbYFields);
    cbXFields->clear();
    cbYFields->clear();
    if (m_source) {
        cbXFields->addItems(chartXFields(*m_source));
        cbYFields->addItems(chartYFields(*m_source));
    }
    cbXFields->setCurrentIndex(cbXFields->count() ? 0 : -1);
    cbYFields->setCurrentIndex(cbYFields->count() ? 0 : -1);
    m_filled = true;
}

bool TFGrafik::barsShown() const
{
    const auto series = GChart->chart()->series();
    // An empty chart, as GrafikCiz leaves it when it stops early, is neither bars nor pie.
    return !series.isEmpty() && qobject_cast<QBarSeries*>(series.first());
}

bool TFGrafik::pieShown() const
{
    const auto series = GChart->chart()->series();
    return !series.isEmpty() && qobject_cast<QPieSeries*>(series.first());
}

void TFGrafik::GrafikCiz()
{
    QChart* chart = GChart->chart();
    // Clearing comes first, so an early return below leaves an empty chart rather than the
    // previous columns.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    if (!m_shown || cbXFields->currentIndex() < 0 || cbYFields->currentIndex() < 0)
        return;
    const ChartSeries series = chartSeries(*m_shown, cbXFields->currentText(), cbYFields->currentText());
    if (series.bars)
        drawBars(series);
    else
        drawPie(series);
}

void TFGrafik::drawBars(const ChartSeries& series)
{
    QChart* chart = GChart->chart();
    auto* set = new QBarSet(cbYFields->currentText());
    set->setColor(kBarColour);
    QStringList labels;
    double top = 0;
    // For example, points labelled L at 09:00, 10:00 and 11:00 become the categories L, L with
    // 10:00 and L with 11:00; the first keeps the bare label.
    for (const ChartPoint& point : series.points) {
        *set << point.value;
        // Two points of one day keep a bar each: the label carries the time when they share it.
        labels << (labels.contains(point.label) ? point.label + QLatin1Char('\n') + point.when.toString(QStringLiteral("HH:mm"))
                                                : point.label);
        top = std::max(top, point.value);
    }
    auto* bars = new QBarSeries;
    bars->setObjectName(QStringLiteral("Series1"));
    bars->append(set);
    chart->addSeries(bars);
    bars->setLabelsFormat(QStringLiteral("@value"));
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsVisible(true);
    set->setLabelColor(Qt::black);  // the theme writes white, meant for inside the bar
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto* y = new QValueAxis;
    // A largest bar of 200 gives 0..230 before applyNiceNumbers rounds it out to a readable scale;
    // with no positive value the axis is 0..1.
    y->setRange(0, top > 0 ? top * 1.15 : 1);  // room for the values above the bars
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    chart->legend()->hide();
}

void TFGrafik::drawPie(const ChartSeries& series)
{
    QChart* chart = GChart->chart();
    auto* pie = new QPieSeries;
    pie->setObjectName(QStringLiteral("Series2"));
    for (const ChartPoint& point : series.points)
        pie->append(point.label, point.value);
    chart->addSeries(pie);
    const QLocale locale;
    const auto slices = pie->slices();
    for (int i = 0; i < slices.size(); ++i) {
        QPieSlice* slice = slices[i];
        // Slices were appended one per point, so slice i and point i match. A value of 30 in a
        // total of 120 has percentage 0.25 and is labelled with 25.0%.
        const QString label = series.points[i].label;
        slice->setLabel(QStringLiteral("%1 %2%").arg(label, locale.toString(slice->percentage() * 100, 'f', 1)));
        slice->setLabelVisible(true);
    }
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    const auto markers = chart->legend()->markers(pie);
    // The legend shows each raw value beside its label, while the slice shows the share.
    for (int i = 0; i < markers.size() && i < series.points.size(); ++i)
        markers[i]->setLabel(QStringLiteral("%1  %2").arg(series.points[i].label, locale.toString(series.points[i].value)));
}

void TFGrafik::tcDetayOzetChange()
{
    // DETAY needs no query: it goes back to the source rows.
    if (tcDetayOzet->currentIndex() == DetailTab) {
        m_shown = m_source;
    } else if (m_source && cbXFields->currentIndex() >= 0 && cbYFields->currentIndex() >= 0) {
        // Opened beside the summary shown, which a statement the database refuses leaves in place.
        auto next = std::make_unique<TDDSet>(this);
        next->setObjectName(QStringLiteral("qOzet"));
        next->setConnection(m_source->connection());
        next->setCommandText(chartSummaryStatement(m_source->commandText(), cbXFields->currentText(), cbYFields->currentText()));
        // The unique_ptr owns the new set until open returns, so a throw from open deletes it;
        // release then moves ownership to qOzet, which is deleted when the next summary replaces
        // it.
        next->open();
        delete qOzet;
        qOzet = next.release();
        m_shown = qOzet;
    }
    GrafikCiz();
}

void TFGrafik::printTo(QPrinter& printer)
{
    // Orientation and margins are set before the QPainter opens the printer, since the painter's
    // page comes from them.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm), QPageLayout::Millimeter);
    QPainter painter(&printer);
    if (!painter.isActive())
        ShowErrorStop(QStringLiteral("Yazıcı açılamadı: %1").arg(printer.printerName()));
    const QRect page = painter.viewport();
    // The view's visible area is scaled into the printable page, keeping its proportions.
    GChart->render(&painter, QRectF(page), GChart->viewport()->rect(), Qt::KeepAspectRatio);
}

void TFGrafik::ReportClick()
{
    if (!ConfirmMsg(QStringLiteral("Grafik Yazdırılacaktır. Emin misiniz ?")))
        return;
    // The printer is chosen only after the user confirms; a null printer prints nothing.
    if (std::unique_ptr<QPrinter> printer = printerChooser()(this))
        printTo(*printer);
}

void RegisterChartWindow()
{
    RegisterFormClass<TFGrafik>();
}
