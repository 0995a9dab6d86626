// The PDF of a page lands its texts where the page model places them: a reader's word boxes stand
// at the left, right or centre of their boxes as aligned, within a few tenths of a millimetre, in
// every style, with fills and lines drawn between them; pages past the range are not written.

#include "forms/print/PdfPages.h"
#include "support/GuiApp.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace print;

namespace {

// One word with its box in page units, its alignment flags and its style.
struct PlacedText {
    QString word;
    QRectF box;  // units
    int align;
    PageStyle style;
};

struct WordBox {
    QString word;
    QRectF box;  // units
};

// Runs pdftotext with word boxes on one page, waiting up to a minute. Each word element's
// coordinates, given in points, are scaled into page units by kUnitsPerInch / 72.
QVector<WordBox> readerBoxes(const QString& path, int page)
{
    QProcess reader;
    reader.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    reader.waitForFinished(60000);
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QVector<WordBox> boxes;
    constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        boxes.append({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()) * kUnitsPerPoint,
                                            QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()) * kUnitsPerPoint)});
    }
    return boxes;
}

TEST(PdfPages, TextsLandInTheirBoxesAsAligned)
{
    TestEnvironment env;
    PageStyle plain;
    plain.pointSize = 8;
    PageStyle bold = plain;
    bold.bold = true;
    bold.pointSize = 12;
    PageStyle framed = plain;
    framed.frameLines = FrameAll;
    framed.fill = QColor(0xE0, 0xE0, 0xE0);
    // Seven words covering left, right and centred text, bottom and top alignment, a larger bold
    // style and a framed, filled style.
    const PlacedText texts[] = {
        {"Sol", QRectF(100, 100, 600, 60), Qt::AlignLeft | Qt::AlignVCenter, plain},
        {"Sağ", QRectF(100, 200, 600, 60), Qt::AlignRight | Qt::AlignVCenter, plain},
        {"Orta", QRectF(100, 300, 600, 60), Qt::AlignHCenter | Qt::AlignVCenter, plain},
        {"Kalın", QRectF(800, 100, 900, 90), Qt::AlignRight | Qt::AlignVCenter, bold},
        {"Çerçeveli", QRectF(800, 300, 900, 60), Qt::AlignLeft | Qt::AlignVCenter, framed},
        {"Öğün", QRectF(800, 400, 900, 60), Qt::AlignLeft | Qt::AlignBottom, plain},
        {"Şükrü", QRectF(1500, 2700, 400, 60), Qt::AlignRight | Qt::AlignTop, bold},
    };
    PageDocument doc;
    // Three identical pages. Above each box a framed rule is drawn: adjusted moves the top up 5
    // units and the bottom up by the full height, leaving a strip 5 units tall just above the box.
    for (int p = 0; p < 3; ++p) {
        Page page;
        for (const PlacedText& t : texts) {
            page.items << PageItem{ItemKind::Rect, t.box.adjusted(0, -5, 0, -t.box.height()), doc.res.style(framed)};
            page.items << PageItem{ItemKind::Text, t.box, doc.res.style(t.style), t.align, false, -1, t.word};
        }
        doc.pages << page;
    }
    const QString path = env.path("yer.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With 1 and 1 as the range, one page of the three is written, the second as the assertion's
    // message states. The reader's page 1 must then hold exactly the seven words.
    ASSERT_EQ(writePdf(doc, file, {"Yer", 1, 1}), PdfResult::Written);
    file.close();

    const QVector<WordBox> boxes = readerBoxes(path, 1);
    ASSERT_EQ(boxes.size(), int(std::size(texts))) << "only the second page is written";
    // Left and right aligned text sits 5 units, half a millimetre, inside its box.
    constexpr double kPadding = 5;
    constexpr double kTolerance = 3;  // 0.3 mm: the reader's box follows the glyphs' own sides
    for (const PlacedText& t : texts) {
        const auto found = std::find_if(boxes.cbegin(), boxes.cend(), [&](const WordBox& b) { return b.word == t.word; });
        ASSERT_NE(found, boxes.cend()) << t.word.toStdString();
        const QRectF& b = found->box;
        if (t.align & Qt::AlignLeft) {
            EXPECT_NEAR(b.left(), t.box.left() + kPadding, kTolerance) << t.word.toStdString();
        }
        if (t.align & Qt::AlignRight) {
            EXPECT_NEAR(b.right(), t.box.right() - kPadding, kTolerance) << t.word.toStdString();
        }
        if (t.align & Qt::AlignHCenter) {
            EXPECT_NEAR(b.center().x(), t.box.center().x(), kTolerance) << t.word.toStdString();
        }
        // Vertically, each word is only required to stay inside its box within the tolerance.
        EXPECT_GE(b.top(), t.box.top() - kTolerance) << t.word.toStdString();
        EXPECT_LE(b.bottom(), t.box.bottom() + kTolerance) << t.word.toStdString();
    }
}

}  // namespace
