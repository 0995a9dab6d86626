// The installed designed-report host shows its preview in the report's window: a window of its own
// with the design's title, the rows of the bound dataset on its pages, and "Yazdır" beside "Durdur".

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "forms/ui/print/PageView.h"
#include "reporting/engine/ReportHost.h"
#include "reporting/ui/ReportHostWindows.h"
#include "reporting/ui/ReportPagePreview.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>

using namespace reporting;

namespace {

// Writes three rows to a SQLite URUN table and opens a DataSet over them. It then installs the
// host, makes a design whose Memo4 prints the two fields, saves it, binds the dataset as frDB and
// previews. The visible ReportPagePreview is found among the top-level widgets, and its title must
// be the saved file's base name, "Urunler". If it is still counting, the test waits for finished
// before reading page 0, which must contain "3 Gözleme". At the end it closes the window, unbinds
// the dataset and uninstalls the host, so no later test finds it installed.
TEST(ReportHostWindows, ThePreviewOpensTheReportsWindowOverTheBoundRows)
{
    TestEnvironment env;
    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("w.sqlite")));
    connection.execute("CREATE TABLE URUN (NO INT, ADI NVARCHAR(20))");
    connection.execute("INSERT INTO URUN VALUES (1, 'Şalgam'), (2, 'Ayran'), (3, 'Gözleme')");
    db::DataSet rows;
    rows.setConnection(&connection);
    rows.setCommandText("SELECT NO, ADI FROM URUN ORDER BY NO");
    rows.open();

    installDesignedReportHost(nullptr);
    auto* host = dynamic_cast<BandReportHost*>(print::DesignedReportHost::installed());
    ASSERT_NE(host, nullptr);
    const QString path = env.path("Urunler.FR3");
    host->newDesign();
    ASSERT_TRUE(host->setObjectText("Memo4", "[frDB.\"NO\"] [frDB.\"ADI\"]"));
    QString error;
    ASSERT_TRUE(host->saveDesign(path, &error)) << error.toStdString();
    host->bindDataSet("frDB", &rows);
    ASSERT_TRUE(host->preview(&error)) << error.toStdString();

    ReportPagePreview* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<ReportPagePreview*>(w); preview && preview->isVisible())
            window = preview;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Urunler");
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    ASSERT_NE(window->findChild<QPushButton*>("AFRPrint"), nullptr);
    if (window->busy()) {
        QSignalSpy finished(window, &ReportPagePreview::finished);
        ASSERT_TRUE(finished.wait(10000));
    }
    QStringList texts;
    for (const print::PageItem& item : window->report()->page(0).items)
        texts << item.text;
    EXPECT_TRUE(texts.contains("3 Gözleme")) << texts.join(" | ").toStdString();
    window->close();
    host->bindDataSet("frDB", nullptr);
    print::DesignedReportHost::install(nullptr);
}

}  // namespace
