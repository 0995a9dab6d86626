#pragma once
// Windows that announce blocking work (please-wait, loading) must be on screen before the work
// starts: the event loop does not run again until it is over.

class QWidget;

// Lets the window system map and expose the shown window (a bounded wait), then paints it.
void paintBeforeBlocking(QWidget* window);
