// The band designer against the bare graphics view under it, in one run: opening a design of 300
// objects to its first drawn screen, against reading the same file and drawing 300 plain items in
// one plain view; and the frame time of a mouse drag of 50 selected objects (the move handled and
// the band drawn), against moving 50 plain items and drawing them. The goal of a frame is under
// 16 ms.
//
//   bench_band_designer [objects] [frames]     (defaults: 300 200)

#include "reporting/designer/DesignModel.h"
#include "reporting/engine/BandDocument.h"
#include "reporting/ui/designer/BandCanvas.h"
#include "reporting/ui/designer/TFBandDesigner.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdio>

#include "ReportBench.h"
#include "Timing.h"

using namespace reporting;

namespace {

constexpr int kBandCount = 6;

// Bands of texts in rows of ten, as a dense list layout.
ReportDocument designOf(int objects)
{
    ReportDocument doc;
    doc.links << DataLink{QStringLiteral("frDB"), QStringLiteral("Q")};
    doc.styles << NamedStyle{QStringLiteral("Bold"), print::PageStyle{.bold = true}};
    ReportPageDef page;
    page.name = QStringLiteral("Page1");
    const int perBand = (objects + kBandCount - 1) / kBandCount;
    for (int b = 0; b < kBandCount; ++b) {
        Band band;
        band.kind = b == 0 ? BandKind::ReportTitle : BandKind::MasterData;
        band.name = QStringLiteral("Band%1").arg(b + 1);
        band.dataset = QStringLiteral("frDB");
        band.height = 60.0 * ((perBand + 9) / 10);
        for (int i = 0; i < perBand && b * perBand + i < objects; ++i) {
            ReportObject o;
            o.name = QStringLiteral("Memo%1").arg(b * perBand + i + 1);
            o.rect = QRectF((i % 10) * 190, (i / 10) * 60, 180, 50);
            o.text = QStringLiteral("[frDB.\"FIELD%1\"]").arg(i);
            o.style = i % 3 == 0 ? QStringLiteral("Bold") : QString();
            o.frameLines = i % 2 ? print::FrameAll : -1;
            band.objects << o;
        }
        page.bands << band;
    }
    doc.pages << page;
    return doc;
}

void settle(QWidget& window)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    window.repaint();
    for (QGraphicsView* child : window.findChildren<QGraphicsView*>())
        child->viewport()->repaint();
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// The same number of plain items in one plain view: what a graphics view costs without a designer.
struct BareScene {
    explicit BareScene(const ReportDocument& doc)
    {
        view.setScene(&scene);
        double top = 0;
        for (const Band& band : doc.pages[0].bands) {
            for (const ReportObject& o : band.objects) {
                auto* box = scene.addRect(QRectF(QPointF(0, 0), o.rect.size()));
                box->setPos(o.rect.topLeft() + QPointF(0, top));
                auto* text = new QGraphicsSimpleTextItem(o.text, box);
                text->setScale(3);
                items << box;
            }
            top += band.height + 20;
        }
        const double scale = view.logicalDpiX() / print::kUnitsPerInch;
        view.setTransform(QTransform::fromScale(scale, scale));
        view.resize(1000, 700);
        view.show();
    }
    QGraphicsScene scene;
    QGraphicsView view;
    QList<QGraphicsRectItem*> items;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int objects = argc > 1 ? std::atoi(argv[1]) : 300;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.fr3"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(writeReportXml(designOf(objects)));
    }
    std::printf("band designer, %d objects in %d bands, %d drag frames\n", objects, kBandCount, frames);

    // ---- opening
    TFBandDesigner* window = nullptr;
    const double open = ms([&] {
        window = TFBandDesigner::openOnFile(path);
        window->show();
        settle(*window);
    });
    std::unique_ptr<BareScene> bare;
    const double bareOpen = ms([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const std::optional<ReportDocument> doc = readReportXml(file.readAll(), nullptr);
        bare = std::make_unique<BareScene>(*doc);
        QApplication::processEvents();
        bare->view.viewport()->repaint();
    });
    benchRow("open a design to its first screen", open, bareOpen);

    // ---- dragging 50 selected objects of one band
    ui::BandCanvas* canvas = window->canvas(QStringLiteral("Band2"));
    QStringList fifty;
    for (const ReportObject& o : window->model().document().findBand(QStringLiteral("Band2"))->objects)
        if (fifty.size() < 50)
            fifty << o.name;
    window->model().setSelection(fifty);
    QApplication::processEvents();
    ui::BandView* view = canvas->view();
    const QPointF start = view->mapFromScene(window->model().object(fifty.first())->rect.center());
    sendMouse(view->viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The pointer runs to and fro over 40 pixels and ends 20 pixels right and 5 down.
    auto pointer = [&](int f) { return start + QPointF(f < frames ? (f * 3) % 40 : 20, f < frames ? (f / 40) % 5 : 5); };
    const double drag = ms([&] {
        for (int f = 1; f <= frames; ++f) {
            sendMouse(view->viewport(), QEvent::MouseMove, pointer(f), Qt::LeftButton);
            view->viewport()->repaint();
        }
    }) / frames;
    const double release = ms([&] { sendMouse(view->viewport(), QEvent::MouseButtonRelease, pointer(frames), Qt::NoButton); });
    // The bare side: the same 50 items moved in a plain view of the band's size.
    bare->view.resize(view->size());
    const double bareDrag = ms([&] {
        for (int f = 1; f <= frames; ++f) {
            for (int i = 0; i < 50 && i < bare->items.size(); ++i)
                bare->items[i]->moveBy(f % 2 ? 1 : -1, 0);
            bare->view.viewport()->repaint();
        }
    }) / frames;
    benchRow("one frame of dragging 50 objects (goal < 16 ms)", drag, bareDrag);
    std::printf("%-52s %10.2f ms\n", "letting go: the move as one undo step", release);
    std::printf("last undo step: %s\n", qPrintable(window->model().undoLabel()));
    window->model().markSaved();
    window->close();
    return 0;
}
