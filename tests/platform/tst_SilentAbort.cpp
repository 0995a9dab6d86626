/*
 * Checks the error path of event handlers. ShowError inside guarded ends only the running handler,
 * and the event loop goes on to serve later timers. Any other exception caught by guarded makes it
 * return false and shows that exception's text once. ShowErrorStop with empty text throws
 * SilentAbort and shows a fixed stop message. ScriptedDialogs records each message shown, and the
 * checks read those records.
 */
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(SilentAbort, InsideATimerSlotEndsOnlyThatHandler)
{
    ensureCoreApplication();
    ScriptedDialogs dialogs;
    QStringList steps;

    QTimer failing;
    failing.setSingleShot(true);
    QObject::connect(&failing, &QTimer::timeout, [&] {
        guarded([&] {
            steps << "first handler starts";
            ShowError("Kayıt bulunamadı");
            steps << "first handler after the error";  // must not run
        });
    });
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] {
        guarded([&] { steps << "second handler runs"; });
        QCoreApplication::quit();
    });
    // The failing handler fires at once. The second fires 10 ms later and quits the loop, so
    // reaching it proves the first error did not escape exec().
    failing.start(0);
    later.start(10);
    QCoreApplication::exec();

    EXPECT_EQ(steps, QStringList({"first handler starts", "second handler runs"}));
    ASSERT_EQ(dialogs.transcript.size(), 1);
    EXPECT_EQ(dialogs.transcript[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.transcript[0].text, "Kayıt bulunamadı");
}

TEST(SilentAbort, OtherErrorsReachTheErrorDisplayOnce)
{
    ScriptedDialogs dialogs;
    const bool finished = guarded([] { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(finished);
    EXPECT_EQ(dialogs.texts(), QStringList({"disk full"}));
}

TEST(SilentAbort, ShowErrorStopWithoutTextSaysTheFlowStopped)
{
    ScriptedDialogs dialogs;
    EXPECT_THROW(ShowErrorStop(QString()), SilentAbort);
    EXPECT_EQ(dialogs.texts(), QStringList({"Program Akışı Durduruldu"}));
}
