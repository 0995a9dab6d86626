// A long export with the suite's real dialogs: the please-wait window is on screen and counts the
// rows while they are written.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "forms/ui/SuiteDialogs.h"
#include "forms/ui/TFBekle.h"
#include "platform/DialogService.h"
#include "session/ConfigStore.h"
#include "session/export/SpreadsheetExport.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ExportWindow, PleaseWaitWindowShowsTheProgress)
{
    ensureWidgetApplication();
    SessionFixture s;
    installSuiteDialogs();
    WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1"));
    db::DataSet list;
    list.setConnection(&s.db());
    list.setCommandText(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                       "SELECT i AS NO, 'Ürün ' || i AS ADI FROM n"));
    list.open();

    QStringList seen;
    bool alwaysVisible = true;
    QTimer timer;
    // Each tick records whether the please-wait window exists and is visible, and appends the
    // label text only when it differs from the last one taken, so seen holds the distinct texts in
    // the order they appeared.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        TFBekle* window = currentPleaseWait();
        alwaysVisible = alwaysVisible && window && window->isVisible();
        if (window && (seen.isEmpty() || seen.last() != window->Lmsg->text()))
            seen << window->Lmsg->text();
    });
    // With interval 0 the timer fires whenever the export lets the event loop run, so each sample
    // falls inside the export, and any sample without a visible window clears alwaysVisible for
    // good.
    timer.start(0);
    ExportToSpreadsheet(list, QStringLiteral("Uzun Liste"));
    timer.stop();
    // Puts s.dialogs back in place of the suite dialogs installed at the start.
    DialogService::install(&s.dialogs);

    EXPECT_TRUE(alwaysVisible);
    ASSERT_GE(seen.size(), 2) << seen.join(" | ").toStdString();
    // 40000 is the row count the recursive query produces, so some label must have shown that
    // total.
    EXPECT_TRUE(seen.join('\n').contains(QStringLiteral("/ 40000"))) << seen.join(" | ").toStdString();
    EXPECT_EQ(currentPleaseWait(), nullptr);
}
