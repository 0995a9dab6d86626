#include "forms/ui/PaintNow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void paintBeforeBlocking(QWidget* window)
{
    // Mapping takes a round trip to the display server; the bound keeps a server that never
    // exposes the window from holding up the work.
    constexpr int kExposeWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (window->isVisible() && window->windowHandle() && !window->windowHandle()->isExposed()
           && waited.elapsed() < kExposeWaitMs) {
        QThread::msleep(5);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    window->repaint();
}
