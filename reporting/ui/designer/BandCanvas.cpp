/*
 * Draws one band of a report design as a caption, a graphics view of its objects and a grip that
 * changes its height. BandCanvas shows a copy of a Band: showBand rebuilds the scene's items only
 * when the band's objects array, the document's styles array, the band's name or the width differ,
 * and then sizes the view to the band at the current scale. BandView turns mouse input into model
 * calls. A click while a palette kind is armed places an object. A press on a selected object's
 * corner sizes it, a press on an object moves it, and a press on empty space draws a rubber band.
 * Moves and sizes change the items live and reach the model in one setRects call at release.
 * DesignObjectItem paints an object at its scene position, with its size in units.
 */
#include "reporting/ui/designer/BandCanvas.h"

#include "forms/print/PageRenderer.h"
#include "reporting/designer/DesignGeometry.h"
#include "reporting/designer/DesignModel.h"
#include "reporting/designer/DesignNames.h"

#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QVBoxLayout>
#include <cmath>

namespace reporting::ui {

// Drags from the palette carry the object kind as a number; drags from the field list carry UTF-8
// text, which becomes the text of a new text object.
const QString kPaletteMimeType = QStringLiteral("application/x-novarta-report-palette");
const QString kFieldMimeType = QStringLiteral("application/x-novarta-report-field");

namespace {

// The size of the corner that sizes a selected object, in screen pixels.
constexpr int kCanvasHandle = 7;
// The size of objects placed by a click, in units.
const QSizeF kCanvasNewText(300, 50);
const QColor kCanvasSelection(0x1e, 0x6f, 0xd9);

QPen canvasCosmetic(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    // A cosmetic pen stays 1 pixel wide whatever the view's scale.
    QPen pen(colour, 1, style);
    pen.setCosmetic(true);
    return pen;
}

// A line starts 500 units long and flat, drawn from its top-left to its bottom-right, so it starts
// horizontal; text and any other kind get kCanvasNewText.
QSizeF canvasNewSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Line: return QSizeF(500, 0);
    case ObjectKind::CheckBox: return QSizeF(40, 40);
    case ObjectKind::Picture: return QSizeF(300, 200);
    case ObjectKind::Rect: return QSizeF(300, 150);
    case ObjectKind::Text: break;
    }
    return kCanvasNewText;
}

}  // namespace

// ---- the object

DesignObjectItem::DesignObjectItem(const ReportObject& object, const print::PageStyle& look)
    : m_object(object), m_look(look), m_size(object.rect.size())
{
    // The item's position is the object's top-left and its size is kept apart, so all painting
    // works in a rectangle that starts at 0,0.
    setPos(object.rect.topLeft());
    // The picture is decoded once here; data that does not decode leaves a null image, which is
    // painted as a grey cross.
    if (object.kind == ObjectKind::Picture && !object.picture.isEmpty())
        m_picture = QImage::fromData(object.picture);
}

QRectF DesignObjectItem::currentRect() const
{
    return QRectF(pos(), m_size);
}

void DesignObjectItem::setCurrentRect(const QRectF& rect)
{
    // boundingRect depends on m_size, so prepareGeometryChange is needed only when the size
    // changes; a move needs only setPos.
    if (rect.size() != m_size) {
        prepareGeometryChange();
        m_size = rect.size();
    }
    setPos(rect.topLeft());
}

void DesignObjectItem::setMarked(bool marked)
{
    // An unchanged mark causes no repaint.
    if (marked == m_marked)
        return;
    m_marked = marked;
    update();
}

QRectF DesignObjectItem::boundingRect() const
{
    // Room for the selection frame and handle, which are drawn a few pixels outside.
    return QRectF(QPointF(0, 0), m_size).normalized().adjusted(-20, -20, 20, 20);
}

QPainterPath DesignObjectItem::shape() const
{
    QPainterPath path;
    // A line has no area: it is taken within a few units of it.
    path.addRect(QRectF(QPointF(0, 0), m_size).normalized().adjusted(-8, -8, 8, 8));
    return path;
}

void DesignObjectItem::paintFrame(QPainter* painter, const QRectF& r) const
{
    // A negative frameLines on the object means the style's lines are used. Zero lines draws only
    // a dotted grey outline so the object can be seen in the designer, except for lines, which
    // draw themselves.
    const int lines = m_object.frameLines >= 0 ? m_object.frameLines : m_look.frameLines;
    if (!lines) {
        if (m_object.kind != ObjectKind::Line) {
            painter->setPen(canvasCosmetic(QColor(0xb0, 0xb0, 0xb0), Qt::DotLine));
            painter->drawRect(r);
        }
        return;
    }
    // The frame pen is at least 1 unit wide, even when the style's width is smaller.
    QPen pen(m_look.frameColor, std::max(1.0, m_look.frameWidth));
    painter->setPen(pen);
    if (lines & print::FrameLeft)
        painter->drawLine(r.topLeft(), r.bottomLeft());
    if (lines & print::FrameTop)
        painter->drawLine(r.topLeft(), r.topRight());
    if (lines & print::FrameRight)
        painter->drawLine(r.topRight(), r.bottomRight());
    if (lines & print::FrameBottom)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
}

void DesignObjectItem::paintText(QPainter* painter, const QRectF& r) const
{
    painter->setFont(print::fontOf(m_look, painter->device()->logicalDpiY()));
    painter->setPen(m_look.color);
    // The object's align value is used directly as Qt alignment flags, with word wrap added when
    // the object asks for it.
    int flags = m_object.align;
    if (m_object.wordWrap)
        flags |= Qt::TextWordWrap;
    // The text is inset 5 units left and right so it does not touch the frame.
    painter->drawText(r.adjusted(5, 0, -5, 0), flags, m_object.text);
}

void DesignObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(QPointF(0, 0), m_size);
    painter->save();
    // Clipping to the bounding rect keeps text or a picture from spilling past the 20-unit margin
    // that the item reserves.
    painter->setClipRect(boundingRect());
    if (m_look.fill.isValid() && m_object.kind != ObjectKind::Line)
        painter->fillRect(r, m_look.fill);
    switch (m_object.kind) {
    case ObjectKind::Text: paintText(painter, r); break;
    case ObjectKind::CheckBox: {
        // The box is a square of the shorter side; for a 40 by 40 box the tick runs from (8,20) to
        // (18,32) to (32,8).
        const double side = std::min(r.width(), r.height());
        const QRectF box(r.topLeft(), QSizeF(side, side));
        painter->setPen(QPen(m_look.color, 3));
        painter->drawRect(box);
        painter->drawLine(box.topLeft() + QPointF(side * 0.2, side * 0.5), box.topLeft() + QPointF(side * 0.45, side * 0.8));
        painter->drawLine(box.topLeft() + QPointF(side * 0.45, side * 0.8), box.topLeft() + QPointF(side * 0.8, side * 0.2));
        break;
    }
    case ObjectKind::Picture:
        if (!m_picture.isNull()) {
            painter->drawImage(r, m_picture);
        } else {
            painter->setPen(canvasCosmetic(Qt::gray));
            painter->drawLine(r.topLeft(), r.bottomRight());
            painter->drawLine(r.bottomLeft(), r.topRight());
        }
        break;
    case ObjectKind::Line:
        painter->setPen(QPen(m_look.frameColor, std::max(1.0, m_look.frameWidth)));
        painter->drawLine(r.topLeft(), r.bottomRight());
        break;
    case ObjectKind::Rect: break;
    }
    // Lines and check boxes never get a frame.
    if (m_object.kind != ObjectKind::Line && m_object.kind != ObjectKind::CheckBox)
        paintFrame(painter, r);
    if (m_marked) {
        painter->setPen(canvasCosmetic(kCanvasSelection, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.normalized());
        // The sizing corner, a fixed number of screen pixels whatever the zoom.
        const double unit = 1 / std::max(1e-6, painter->worldTransform().m11());
        const QPointF corner = r.bottomRight();
        // At 0.2 pixels per unit, unit is 5, so the square is 35 units across, which is 7 pixels,
        // inside the bottom-right corner.
        painter->fillRect(
            QRectF(corner - QPointF(kCanvasHandle, kCanvasHandle) * unit, QSizeF(kCanvasHandle, kCanvasHandle) * unit),
            kCanvasSelection);
    }
    painter->restore();
}

// ---- the band's view

BandView::BandView(designer::DesignModel& model, QWidget* parent) : QGraphicsView(parent), m_model(model)
{
    // fitToBand sizes the view to the whole band, so there is nothing to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAcceptDrops(true);
    // Click focus lets the arrow keys reach keyPressEvent once the band has been clicked.
    setFocusPolicy(Qt::ClickFocus);
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // The rubber band is a child of the viewport, so its geometry is in view pixels.
    m_rubber = new QRubberBand(QRubberBand::Rectangle, viewport());
}

void BandView::setScale(double pixelsPerUnit)
{
    setTransform(QTransform::fromScale(pixelsPerUnit, pixelsPerUnit));
}

QList<DesignObjectItem*> BandView::objectItems() const
{
    QList<DesignObjectItem*> items;
    if (scene())
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder))
            items << static_cast<DesignObjectItem*>(item);
    return items;
}

DesignObjectItem* BandView::cornerAt(const QPointF& viewPos) const
{
    for (DesignObjectItem* item : objectItems()) {
        if (!item->marked())
            continue;
        // The corner is compared in view pixels, so it is taken within 7 pixels of its drawn place
        // at any zoom.
        const QPointF off = viewPos - QPointF(mapFromScene(item->currentRect().bottomRight()));
        if (std::abs(off.x()) <= kCanvasHandle && std::abs(off.y()) <= kCanvasHandle)
            return item;
    }
    return nullptr;
}

DesignObjectItem* BandView::itemAt(const QPoint& viewPos) const
{
    const QList<QGraphicsItem*> found = items(viewPos);
    // items() lists the topmost item first, so the object drawn on top wins.
    return found.isEmpty() ? nullptr : static_cast<DesignObjectItem*>(found.first());
}

void BandView::place(ObjectKind kind, const QPointF& at, const QString& text)
{
    // Where it was dropped, moved in so that it lies within the band as far as it fits.
    const QSizeF size = canvasNewSize(kind);
    const QRectF room = sceneRect();
    // The object is moved in to fit the band. In a band 1000 units wide, a text 300 wide dropped
    // at x 850 gets min(850, 700) = 700. A band narrower than the object gives a negative limit,
    // which the max with 0 lifts to 0.
    const QPointF topLeft(std::max(0.0, std::min(at.x(), room.width() - size.width())),
                          std::max(0.0, std::min(at.y(), room.height() - size.height())));
    m_model.addObject(kind, m_band, QRectF(topLeft, size), text);
}

void BandView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts anything.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressScene = mapToScene(event->position().toPoint());
    m_pressView = event->position().toPoint();
    // While the palette has a kind armed, a click places that kind and disarms the palette instead
    // of selecting.
    if (const std::optional<ObjectKind> kind = armedKind ? armedKind() : std::nullopt) {
        // A new text object placed by a click gets the placeholder text "Metin".
        place(*kind, m_pressScene, *kind == ObjectKind::Text ? QStringLiteral("Metin") : QString());
        if (disarm)
            disarm();
        return;
    }
    // Ctrl or Shift toggles the object in or out of the selection instead of starting a drag.
    const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // The sizing corner of a selected object comes first: a neighbour may lie on top of it.
    DesignObjectItem* item = adding ? nullptr : cornerAt(event->position());
    const bool sizing = item != nullptr;
    if (!item)
        item = itemAt(m_pressView);
    // A press on empty space makes this band current and starts a rubber band. With a modifier the
    // current selection is kept as its base; without one the selection is cleared first.
    if (!item) {
        m_model.setCurrentBand(m_band);
        m_rubberBase = adding ? m_model.selection() : QStringList();
        if (!adding)
            m_model.setSelection({});
        m_drag = Drag::Rubber;
        m_rubber->setGeometry(QRect(m_pressView, QSize()));
        m_rubber->show();
        return;
    }
    QStringList selection = m_model.selection();
    if (adding) {
        if (selection.contains(item->name()))
            selection.removeAll(item->name());
        else
            selection << item->name();
        m_model.setSelection(selection);
        return;
    }
    // Pressing an unselected object selects only it; pressing a selected one keeps the group, so
    // all selected objects move together.
    if (!selection.contains(item->name()))
        m_model.setSelection({item->name()});
    m_drag = sizing ? Drag::Size : Drag::Move;
    m_pressed = item;
    // The start rects of every item marked at this point are kept, and each mouse move is computed
    // from them, so snapping does not add up over moves.
    m_startRects.clear();
    for (DesignObjectItem* i : objectItems())
        if (i->marked())
            m_startRects.insert(i, i->currentRect());
}

void BandView::dragTo(const QPointF& scenePos)
{
    const QPointF delta = scenePos - m_pressScene;
    const double step = m_model.gridStep();
    const QRectF start = m_startRects.value(m_pressed);
    if (m_drag == Drag::Move) {
        // The pressed object lands on the grid; the others keep their distance to it.
        const QPointF moved = designer::snappedPosition(start.translated(delta), step).topLeft() - start.topLeft();
        for (auto it = m_startRects.cbegin(); it != m_startRects.cend(); ++it)
            it.key()->setCurrentRect(it.value().translated(moved));
        return;
    }
    // The pressed object's bottom-right follows the mouse and its size is snapped; the same change
    // in width and height is added to every selected object.
    const QRectF grown = designer::snappedSize(QRectF(start.topLeft(), start.bottomRight() + delta), step);
    const QSizeF by = grown.size() - start.size();
    for (auto it = m_startRects.cbegin(); it != m_startRects.cend(); ++it) {
        const QRectF r = it.value();
        // A line may be flat; anything else keeps a unit of height.
        const double least = it.key()->object().kind == ObjectKind::Line ? 0 : 1;
        it.key()->setCurrentRect(
            QRectF(r.topLeft(), QSizeF(std::max(1.0, r.width() + by.width()), std::max(least, r.height() + by.height()))));
    }
}

void BandView::finishDrag()
{
    QHash<QString, QRectF> rects;
    for (auto it = m_startRects.cbegin(); it != m_startRects.cend(); ++it)
        rects.insert(it.key()->name(), it.key()->currentRect());
    // The rects are copied out by name and the drag state is cleared before the model is called,
    // since rebuildItems deletes the scene's items.
    const Drag drag = m_drag;
    m_drag = Drag::None;
    m_pressed = nullptr;
    m_startRects.clear();
    // A move or size reaches the model as one setRects call named "Taşı" or "Boyutlandır".
    m_model.setRects(rects, drag == Drag::Move ? QStringLiteral("Taşı") : QStringLiteral("Boyutlandır"));
}

void BandView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::Rubber) {
        m_rubber->setGeometry(QRect(m_pressView, event->position().toPoint()).normalized());
        return;
    }
    if (m_drag == Drag::None) {
        // With no drag under way, the cursor shows what a press would do: size at a corner, move
        // over an object, nothing elsewhere.
        viewport()->setCursor(cornerAt(event->position())               ? Qt::SizeFDiagCursor
                                  : itemAt(event->position().toPoint()) ? Qt::SizeAllCursor
                                                                        : Qt::ArrowCursor);
        return;
    }
    dragTo(mapToScene(event->position().toPoint()));
}

void BandView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_drag == Drag::Rubber) {
        m_drag = Drag::None;
        m_rubber->hide();
        // The rubber band is mapped to scene units. Any object it touches is added; a 1-unit
        // margin lets flat lines be caught too.
        const QRectF area = mapToScene(m_rubber->geometry()).boundingRect();
        QStringList selection = m_rubberBase;
        for (DesignObjectItem* item : objectItems())
            if (area.intersects(item->currentRect().normalized().adjusted(-1, -1, 1, 1)) && !selection.contains(item->name()))
                selection << item->name();
        m_model.setSelection(selection);
        return;
    }
    // Only a move or size has anything to store.
    if (m_drag != Drag::None)
        finishDrag();
}

void BandView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (DesignObjectItem* item = itemAt(event->position().toPoint()))
        emit objectActivated(item->name());
}

void BandView::keyPressEvent(QKeyEvent* event)
{
    // The view would scroll with the arrows; over a band they move the selection.
    if (keys && keys(event))
        return;
    // Keys the keys callback does not take go to the view.
    QGraphicsView::keyPressEvent(event);
}

void BandView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kPaletteMimeType) || event->mimeData()->hasFormat(kFieldMimeType))
        event->acceptProposedAction();
}

void BandView::dragMoveEvent(QDragMoveEvent* event)
{
    // Formats are checked in dragEnterEvent, so every move that reaches here is accepted.
    event->acceptProposedAction();
}

void BandView::dropEvent(QDropEvent* event)
{
    // The drop point is in scene units; a field name takes precedence over a palette kind.
    const QPointF at = mapToScene(event->position().toPoint());
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kFieldMimeType))
        place(ObjectKind::Text, at, QString::fromUtf8(data->data(kFieldMimeType)));
    else if (data->hasFormat(kPaletteMimeType))
        place(ObjectKind(data->data(kPaletteMimeType).toInt()), at, {});
    event->acceptProposedAction();
}

void BandView::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The scene is painted white whatever the widget's palette.
    painter->fillRect(rect, Qt::white);
    // A dot every 5 mm, so the grid shows without covering the objects.
    const double every = 50;
    painter->setPen(canvasCosmetic(QColor(0xc8, 0xc8, 0xc8)));
    const QRectF room = sceneRect() & rect;
    // Dots start at the first multiple of 50 at or before the exposed area; an area starting at
    // 130 starts them at 100.
    for (double x = std::floor(room.left() / every) * every; x <= room.right(); x += every)
        for (double y = std::floor(room.top() / every) * every; y <= room.bottom(); y += every)
            painter->drawPoint(QPointF(x, y));
}

// ---- the band

BandCanvas::BandCanvas(designer::DesignModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("bandCaption"));
    m_caption->setContentsMargins(4, 1, 4, 1);
    m_caption->installEventFilter(this);
    m_scene = new QGraphicsScene(this);
    m_view = new BandView(model, this);
    m_view->setScene(m_scene);
    m_grip = new QWidget(this);
    m_grip->setObjectName(QStringLiteral("bandGrip"));
    m_grip->setFixedHeight(5);
    m_grip->setCursor(Qt::SizeVerCursor);
    m_grip->setAttribute(Qt::WA_StyledBackground);
    m_grip->setStyleSheet(QStringLiteral("background: #c8c8c8;"));
    m_grip->installEventFilter(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);
    layout->addWidget(m_grip);
}

void BandCanvas::showBand(const Band& band, double width, const ReportDocument& doc)
{
    // QVector shares its data between copies, so equal data pointers mean that neither the objects
    // nor the styles were copied anew; this avoids rebuilding on every showBand.
    const bool objectsChanged = band.objects.constData() != m_objectsData || doc.styles.constData() != m_stylesData
        || band.name != m_band.name || width != m_width;
    // The band is kept as a copy, so the grip can change m_band.height before the model is told.
    m_band = band;
    m_width = width;
    m_view->setBandName(band.name);
    QString caption = QStringLiteral("%1: %2").arg(band.name, designer::bandKindCaption(band.kind));
    if (!band.dataset.isEmpty())
        caption += QStringLiteral("  (%1)").arg(band.dataset);
    if (!band.condition.isEmpty())
        caption += QStringLiteral("  [%1]").arg(band.condition);
    m_caption->setText(caption);
    // The scene rectangle is the band in units.
    m_scene->setSceneRect(0, 0, width, band.height);
    if (objectsChanged)
        rebuildItems(doc);
    // The view is fitted every time, because the height can change while the objects stay the
    // same.
    fitToBand();
}

void BandCanvas::rebuildItems(const ReportDocument& doc)
{
    // Clearing the scene deletes all items; the selection marks are then applied again to the new
    // items.
    m_scene->clear();
    for (const ReportObject& o : m_band.objects)
        m_scene->addItem(new DesignObjectItem(o, designer::styleOf(doc, o)));
    m_objectsData = m_band.objects.constData();
    m_stylesData = doc.styles.constData();
    showSelection(m_model.selection(), m_model.currentBand());
}

void BandCanvas::setScale(double pixelsPerUnit)
{
    m_scale = pixelsPerUnit;
    m_view->setScale(pixelsPerUnit);
    fitToBand();
}

void BandCanvas::fitToBand()
{
    // One pixel is added beyond the rounded-up size so the right and bottom edges show; a band
    // 2100 wide at 0.3 gives 630 + 1 = 631 pixels.
    m_view->setFixedSize(int(std::ceil(m_width * m_scale)) + 1, int(std::ceil(m_band.height * m_scale)) + 1);
    setFixedWidth(m_view->width());
}

void BandCanvas::showSelection(const QStringList& names, const QString& currentBand)
{
    for (DesignObjectItem* item : m_view->objectItems())
        item->setMarked(names.contains(item->name()));
    const bool current = currentBand == m_band.name;
    // An empty style sheet means it was never set, so the first call always styles the caption;
    // later calls restyle it only when the current state changes.
    if (current == m_captionCurrent && !m_caption->styleSheet().isEmpty())
        return;
    m_captionCurrent = current;
    m_caption->setStyleSheet(current ? QStringLiteral("background: #c9dcf5; color: #10243e; font-weight: bold;")
                                     : QStringLiteral("background: #ececec; color: #303030;"));
}

bool BandCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_caption && event->type() == QEvent::MouseButtonPress) {
        // Returning false lets the caption still receive the press.
        m_model.setCurrentBand(m_band.name);
        return false;
    }
    const QEvent::Type type = event->type();
    // The grip also sees polish, paint and other events, which are no mouse events.
    if (watched != m_grip
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Global coordinates are used, because the grip itself moves as the band grows.
        m_gripStartY = int(mouse->globalPosition().y());
        m_gripStartHeight = m_band.height;
        return true;
    case QEvent::MouseMove:
        if (m_gripStartY >= 0) {
            // Pixels are turned into units by dividing by the scale. Dragging 30 pixels down at
            // 0.5 adds 60 units, then the height is snapped to the grid and kept at 10 units or
            // more.
            const double height = m_gripStartHeight + (mouse->globalPosition().y() - m_gripStartY) / m_scale;
            m_band.height = std::max(designer::snapped(height, m_model.gridStep()), 10.0);
            m_scene->setSceneRect(0, 0, m_width, m_band.height);
            fitToBand();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (m_gripStartY >= 0) {
            // -1 marks that no grip drag is under way.
            m_gripStartY = -1;
            const double height = m_band.height;
            // The model is changed only when the height really changed, with an edit named "Bant
            // yüksekliği" that sets the final height.
            if (height != m_gripStartHeight)
                m_model.editBand(m_band.name, QStringLiteral("Bant yüksekliği"), [height](Band& b) { b.height = height; });
        }
        return true;
    default: return false;
    }
}

}  // namespace reporting::ui
