#pragma once
// Printed pages as plain primitives: text runs, lines, rectangles and images placed in tenths of a
// millimetre, with their fonts, colours and frames kept once in a shared style table. Every output
// (screen, printer, PDF, the recording output of the tests) paints the same pages, so a list printed
// from a grid and a designed report look and export alike.
//
// A text may be deferred: parts of it are known only when later pages are (the page count, a total
// carried forward). Such a text holds marked keys that the page's source fills at paint time.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <functional>

namespace print {

// Page coordinates are tenths of a millimetre.
inline constexpr double kUnitsPerMm = 10.0;
inline constexpr double kUnitsPerInch = 254.0;
inline constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

// The frame lines of a box, as flags.
enum FrameLine { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct PageStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill;  // no fill when invalid
    QColor frameColor = Qt::black;
    double frameWidth = 1;  // units
    int frameLines = 0;     // FrameLine flags
    bool operator==(const PageStyle& other) const = default;
};

// Styles and pictures that the pages of one document share.
class PageResources {
public:
    PageResources();
    // The index of an equal style, added when new. Index 0 is the default style.
    int style(const PageStyle& style);
    const PageStyle& styleAt(int index) const { return m_styles[index]; }
    int styleCount() const { return int(m_styles.size()); }
    int addImage(const QImage& image);
    QImage imageAt(int index) const { return m_images.value(index); }

private:
    QVector<PageStyle> m_styles;
    QVector<QImage> m_images;
};

enum class ItemKind : quint8 { Text, Line, Rect, Image };

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;  // units; a line runs from the top left to the bottom right corner
    int style = 0;
    int flags = 0;  // texts: Qt alignment flags, Qt::TextWordWrap
    bool deferred = false;
    int image = -1;
    QString text;
};

struct Page {
    QSizeF size{2100, 2970};  // A4 portrait
    QVector<PageItem> items;
    // Values of deferred keys that became known when the page was complete (its own totals).
    QHash<QString, QString> values;
};

// A deferred key within a text: the renderer asks the page's source for its value.
QString deferredKey(const QString& key);
// The text with every deferred key replaced by the resolver's answer.
QString fillDeferred(const QString& text, const std::function<QString(const QString& key)>& resolve);

// Where pages come from. A report's source builds them on demand and may still be counting them.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;  // the pages known so far
    virtual bool complete() const = 0;  // every page counted
    virtual Page page(int index) = 0;
    virtual const PageResources& resources() const = 0;
    // The value of a deferred key on a page; the page's own values are asked first.
    virtual QString deferredValue(const QString& key, int pageIndex) const;
};

// The common keys.
inline const QString kTotalPagesKey = QStringLiteral("TotalPages");

// Pages held whole in memory: lists printed from a grid, tests.
class PageDocument : public PageSource {
public:
    int pageCount() const override { return int(pages.size()); }
    bool complete() const override { return true; }
    Page page(int index) override { return pages.value(index); }
    const PageResources& resources() const override { return res; }

    QVector<Page> pages;
    PageResources res;
};

// The value a renderer puts in place of a deferred key of a page.
QString resolveDeferred(const PageSource& source, const Page& page, int pageIndex, const QString& key);

}  // namespace print
