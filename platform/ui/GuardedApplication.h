#pragma once
// The application object. Its notify() is the last net under every event handler: an exception
// that a handler let escape is shown (or, for the silent abort, dropped) instead of unwinding Qt.

#include <QApplication>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
