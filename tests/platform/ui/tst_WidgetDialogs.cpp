// The plain widget dialogs: the status text reaches a window that has a status bar and never gives
// one to a window that has none (the board).

#include "platform/ui/WidgetDialogs.h"
#include "support/WidgetApp.h"

#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

TEST(WidgetDialogsStatus, ShowsOnAnExistingBarAndAddsNone)
{
    ensureWidgetApplication();
    QMainWindow board;
    QMainWindow list;
    list.statusBar();  // this window has its own bar
    board.show();
    list.show();

    WidgetDialogs dialogs;
    dialogs.showStatus(QStringLiteral("Kayıt: 12"));

    EXPECT_EQ(board.findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(list.statusBar()->currentMessage(), QStringLiteral("Kayıt: 12"));
}
