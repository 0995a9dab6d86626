#pragma once
// One band of the page in the band designer: a caption, the band's own graphics scene with its
// objects drawn as they print, and a grip under it that drags the band's height.
//
// The mouse selects (Ctrl adds or takes away, a drag over empty room selects what it covers),
// moves and sizes the selected objects of the band on the grid (the lower right corner of a
// selected object sizes it); the document changes once, when the button is let go. A kind armed
// in the palette is placed where the band is clicked; fields and palette entries can be dropped.

#include "reporting/engine/BandDocument.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QGraphicsScene;
class QLabel;
class QRubberBand;

namespace reporting::designer {
class DesignModel;
}

namespace reporting::ui {

// What the palette and the field list put on the clipboard of a drag.
extern const QString kPaletteMimeType;  // the object kind as a number
extern const QString kFieldMimeType;    // the text of a field reference, "[frDB."AD"]"

// An object of a band as it will print.
class DesignObjectItem : public QGraphicsItem {
public:
    DesignObjectItem(const ReportObject& object, const print::PageStyle& look);
    const QString& name() const { return m_object.name; }
    const ReportObject& object() const { return m_object; }
    // Where the item is now, in band units (differs from the object's while it is dragged).
    QRectF currentRect() const;
    void setCurrentRect(const QRectF& rect);
    void setMarked(bool marked);
    bool marked() const { return m_marked; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void paintText(QPainter* painter, const QRectF& r) const;
    void paintFrame(QPainter* painter, const QRectF& r) const;

    ReportObject m_object;
    print::PageStyle m_look;
    QSizeF m_size;
    QImage m_picture;
    bool m_marked = false;
};

class BandView : public QGraphicsView {
    Q_OBJECT
public:
    BandView(designer::DesignModel& model, QWidget* parent = nullptr);
    void setBandName(const QString& name) { m_band = name; }
    void setScale(double pixelsPerUnit);
    // The kind the next click places; nothing when no palette entry is armed.
    std::function<std::optional<ObjectKind>()> armedKind;
    std::function<void()> disarm;
    // The window's keys (arrows, Delete); true when the key was taken.
    std::function<bool(QKeyEvent*)> keys;
    DesignObjectItem* itemAt(const QPoint& viewPos) const;
    // A selected object whose sizing corner is under the point.
    DesignObjectItem* cornerAt(const QPointF& viewPos) const;
    QList<DesignObjectItem*> objectItems() const;

signals:
    // The user asked for the properties of what was double-clicked.
    void objectActivated(const QString& name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    enum class Drag { None, Move, Size, Rubber };
    void place(ObjectKind kind, const QPointF& at, const QString& text);
    void dragTo(const QPointF& scenePos);
    void finishDrag();

    designer::DesignModel& m_model;
    QString m_band;
    Drag m_drag = Drag::None;
    QPointF m_pressScene;
    QPoint m_pressView;
    DesignObjectItem* m_pressed = nullptr;
    QHash<DesignObjectItem*, QRectF> m_startRects;
    QRubberBand* m_rubber = nullptr;
    QStringList m_rubberBase;  // the selection a Ctrl rubber band adds to
};

// The band with its caption and grip.
class BandCanvas : public QWidget {
    Q_OBJECT
public:
    BandCanvas(designer::DesignModel& model, QWidget* parent = nullptr);
    // Shows the band; its objects are made again only when they (or the styles) changed.
    void showBand(const Band& band, double width, const ReportDocument& doc);
    void setScale(double pixelsPerUnit);
    void showSelection(const QStringList& names, const QString& currentBand);
    BandView* view() const { return m_view; }
    const QString& bandName() const { return m_band.name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildItems(const ReportDocument& doc);
    void fitToBand();

    designer::DesignModel& m_model;
    Band m_band;
    double m_width = 0;
    const void* m_objectsData = nullptr;
    const void* m_stylesData = nullptr;
    double m_scale = 1;
    QLabel* m_caption;
    BandView* m_view;
    QGraphicsScene* m_scene;
    QWidget* m_grip;
    bool m_captionCurrent = false;
    int m_gripStartY = -1;
    double m_gripStartHeight = 0;
};

}  // namespace reporting::ui
