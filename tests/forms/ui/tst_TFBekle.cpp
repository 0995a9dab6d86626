// The please-wait window: on screen, with its text painted, before the blocking work it announces
// starts, whichever road shows it.
#include "forms/ui/SuiteDialogs.h"
#include "forms/ui/TFBekle.h"
#include "platform/DialogService.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Records the text a label had each time it was painted.
class PaintRecorder : public QObject {
public:
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

// A window already created, so that its paints can be watched from the first one; the wait
// functions find it by its name as they would find their own.
struct WatchedWindow {
    QPointer<TFBekle> window = new TFBekle;
    PaintRecorder recorder;
    WatchedWindow() { window->Lmsg->installEventFilter(&recorder); }
    ~WatchedWindow() { delete window.data(); }
};

struct Road {
    const char* name;
    void (*show)(const QString&);
    void (*setText)(const QString&);
};

class PleaseWait : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override { ensureWidgetApplication(); }
    SessionFixture s;
};

// No event is processed between the calls and the checks: the work that follows blocks.
TEST_P(PleaseWait, IsDrawnBeforeTheWorkStarts)
{
    WatchedWindow w;
    GetParam().show("Veritabanı oluşturuluyor");
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_TRUE(w.window->windowHandle()->isExposed());
    EXPECT_TRUE(w.recorder.painted.contains("Veritabanı oluşturuluyor"));
    GetParam().setText("Dil dosyası aktarılıyor...(1 / 5)");
    ASSERT_FALSE(w.recorder.painted.isEmpty());
    EXPECT_EQ(w.recorder.painted.last(), "Dil dosyası aktarılıyor...(1 / 5)");
}

SuiteDialogs suite;

INSTANTIATE_TEST_SUITE_P(Roads, PleaseWait,
                         ::testing::Values(Road{"waitFunctions", ShowPleaseWaitWindow, SetPleaseWaitWindowText},
                                           Road{"dialogService", [](const QString& t) { suite.showPleaseWait(t); },
                                                [](const QString& t) { suite.setPleaseWaitText(t); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
