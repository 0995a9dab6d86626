/*
 * A paint device whose engine ignores every drawing except text, and appends each text item with
 * its device position to the last list in `pages`. The metrics turn millimetres and dpi into a
 * pixel size, so layout code sees a real page. newPage starts a list that later texts go to, and
 * textsOf lists one page's texts in the order they were drawn.
 */
#pragma once
// A paint device that keeps the texts drawn on each page with where they landed, at a chosen
// resolution, so printing tests read pages as a reader of the paper would.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>
#include <QVector>
#include <climits>

struct DrawnText {
    QString text;
    QPointF at;  // device pixels
};

class PageRecorder : public QPaintDevice {
public:
    // A page of the given size in millimetres (A4 landscape unless told) at the given resolution.
    explicit PageRecorder(int dpi, int widthMm = 297, int heightMm = 210)
        : m_dpi(dpi), m_widthMm(widthMm), m_heightMm(heightMm), m_engine(this)
    {
        // Starts with one page so a painter can draw before any newPage call, since drawTextItem
        // appends to pages.last(), which must exist.
        pages.append(QVector<DrawnText>());
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void newPage() { pages.append(QVector<DrawnText>()); }
    QStringList textsOf(int page) const
    {
        QStringList texts;
        for (const DrawnText& t : pages[page])
            texts << t.text;
        return texts;
    }
    QVector<QVector<DrawnText>> pages;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        // Millimetres times dpi divided by 25.4, in integer steps that truncate: 297 mm at 300 dpi
        // gives 297*300*10/254 = 891000/254 = 3507 pixels.
        case PdmWidth: return m_widthMm * m_dpi * 10 / 254;
        case PdmHeight: return m_heightMm * m_dpi * 10 / 254;
        case PdmWidthMM: return m_widthMm;
        case PdmHeightMM: return m_heightMm;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PageRecorder* device) : m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            // Mapping through combinedTransform gives device pixels whatever scaling or
            // translation the painter has set.
            m_device->pages.last().append({item.text(), painter()->combinedTransform().map(at)});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        PageRecorder* m_device;
    };
    int m_dpi;
    int m_widthMm;
    int m_heightMm;
    // Mutable because paintEngine() is const yet must return a non-const pointer to it.
    mutable Engine m_engine;
};
