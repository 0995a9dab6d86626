// The query chart offscreen on a real database: the chart type by the X column, the points in
// their order, the summary tab (also when the database refuses it), and printing in landscape,
// read back from the PDF with pdftotext.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "utilities/ui/TFGrafik.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QPieSeries>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// SetUp fills SATIS and opens rows sorted by ADET descending. That order differs from both the
// time order and the value order, so any reordering by the chart shows.
class ChartWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        s.db().execute("CREATE TABLE SATIS (URUN NVARCHAR(40), TARIH DATETIME, ADET INTEGER)");
        s.db().execute("INSERT INTO SATIS VALUES ('Çorba','2026-12-03 12:00:00',2),('Kebap','2026-12-01 13:00:00',1),"
                       "('Çorba','2026-12-02 12:30:00',3),('Ayran','2026-12-04 14:00:00',4)");
        open("SELECT URUN, TARIH, ADET FROM SATIS ORDER BY ADET DESC");
    }
    // rows is closed first so it can be reopened with another statement, as the refusal test does.
    void open(const QString& sql)
    {
        rows.close();
        rows.setConnection(&s.db());
        rows.setCommandText(sql);
        rows.open();
    }
    // The source is set before the window is shown; X is then chosen before Y, both by their text.
    void showOn(const QString& x)
    {
        window.setSource(&rows);
        window.show();
        window.cbXFields->setCurrentText(x);
        window.cbYFields->setCurrentText("ADET");
    }
    // With NOVARTA_CHART_SHOTS set to a folder and a display, the window is photographed there.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("NOVARTA_CHART_SHOTS");
        if (folder.isEmpty())
            return;
        window.showMaximized();
        QTest::qWait(500);
        window.grab().save(folder + "/" + name + ".png");
    }
    // Returns the chart's first series, or nullptr when there is none, so the casts below can be
    // ASSERTed without crashing.
    QAbstractSeries* series() { return window.GChart->chart()->series().value(0); }

    SessionFixture s;
    TDDSet rows;
    TFGrafik window;
};

}  // namespace

// X offers URUN and TARIH, and Y only ADET. A text X gives one pie slice per row, four in all,
// with the legend shown.
TEST_F(ChartWindow, ATextXDrawsAPieOfEveryRow)
{
    showOn("URUN");
    EXPECT_EQ(window.cbXFields->count(), 2);
    EXPECT_EQ(window.cbYFields->count(), 1);
    auto* pie = qobject_cast<QPieSeries*>(series());
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->count(), 4);
    EXPECT_TRUE(window.GChart->chart()->legend()->isVisible());
    shot("pie");
}

// Bars follow time: Dec 1 Kebap 1, Dec 2 Çorba 3, Dec 3 Çorba 2, Dec 4 Ayran 4, which is
// {1,3,2,4}, not the query's {4,3,2,1}. The first category starts with "01 " and the legend is
// hidden.
TEST_F(ChartWindow, ADateXDrawsBarsInTimeOrder)
{
    showOn("TARIH");
    auto* bars = qobject_cast<QBarSeries*>(series());
    ASSERT_NE(bars, nullptr);
    QBarSet* set = bars->barSets().value(0);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count(), 4);
    EXPECT_EQ((QVector<double>{set->at(0), set->at(1), set->at(2), set->at(3)}), (QVector<double>{1, 3, 2, 4}));
    EXPECT_EQ(set->color(), QColor(0, 128, 255));
    auto* axis = qobject_cast<QBarCategoryAxis*>(window.GChart->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_TRUE(axis->categories().first().startsWith("01 "));
    EXPECT_FALSE(window.GChart->chart()->legend()->isVisible());
    shot("bars");
}

// Tab 1 sums per X, so Çorba's 2 and 3 merge and the pie has three slices. Changing X on that tab
// redraws as bars, and going back to tab 0 shows all four rows again.
TEST_F(ChartWindow, TheSummaryTabSumsPerXAndFollowsTheColumnsChosen)
{
    showOn("URUN");
    window.tcDetayOzet->setCurrentIndex(1);
    auto* pie = qobject_cast<QPieSeries*>(series());
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->count(), 3) << "Çorba's two rows are one slice";

    window.cbXFields->setCurrentText("TARIH");
    EXPECT_NE(qobject_cast<QBarSeries*>(series()), nullptr);

    window.tcDetayOzet->setCurrentIndex(0);
    EXPECT_EQ(qobject_cast<QBarSeries*>(series())->barSets().value(0)->count(), 4);
}

// The semicolon makes the wrapped summary statement invalid. The database error is shown, the tab
// stays on the summary, and the earlier four-slice pie stays in place.
TEST_F(ChartWindow, ASummaryTheDatabaseRefusesLeavesTheChartAsItWas)
{
    open("SELECT URUN, TARIH, ADET FROM SATIS;");  // cannot stand inside brackets
    showOn("URUN");
    ASSERT_EQ(qobject_cast<QPieSeries*>(series())->count(), 4);
    window.tcDetayOzet->setCurrentIndex(1);
    EXPECT_FALSE(s.dialogs.transcript.isEmpty()) << "the database's error is shown";
    EXPECT_EQ(window.tcDetayOzet->currentIndex(), 1);
    ASSERT_NE(qobject_cast<QPieSeries*>(series()), nullptr);
    EXPECT_EQ(qobject_cast<QPieSeries*>(series())->count(), 4);
}

TEST_F(ChartWindow, PrintsInLandscapeAfterAskingAndTheTextCanBeRead)
{
    showOn("URUN");
    const QString pdf = s.env.path("grafik.pdf");
    // printerChooser() is a static, replaceable factory. The replacement prints to an A4 PDF file,
    // and the original is put back after the second click.
    const auto systemPrinter = TFGrafik::printerChooser();
    TFGrafik::printerChooser() = [pdf](QWidget*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    };
    // The first confirmation is answered no, so no PDF is written; the second is answered yes.
    s.dialogs.answers << false;
    QTest::mouseClick(window.btnYazdir, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(s.dialogs.texts().contains("Grafik Yazdırılacaktır. Emin misiniz ?"));

    s.dialogs.answers << true;
    QTest::mouseClick(window.btnYazdir, Qt::LeftButton);
    TFGrafik::printerChooser() = systemPrinter;
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo reports the page size in points, and 842 x 595 is A4 in landscape. pdftotext finding
    // "Kebap" shows the slice labels were printed as text.
    EXPECT_TRUE(infoText.contains("842 x 595")) << infoText.toStdString();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("Kebap")) << content.toStdString();
}
