#pragma once
// Drives the modal windows a test opens: each step acts on the next modal window of its class once
// it is up, in order; and small helpers to reach a window's children by name.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Acts on the next modal window of the given class once it is up; the steps run in order.
class ModalScript {
public:
    template <typename Window>
    void then(std::function<void(Window*)> step)
    {
        m_steps.push_back([step](QWidget* w) {
            auto* window = qobject_cast<Window*>(w);
            if (!window)
                return false;
            step(window);
            return true;
        });
    }
    void start()
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    bool finished() const { return m_done == m_steps.size(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || finished() || modal == m_last)
            return;
        if (m_steps[m_done](modal)) {
            m_last = modal;
            ++m_done;
        }
    }
    std::vector<std::function<bool(QWidget*)>> m_steps;
    size_t m_done = 0;
    QPointer<QWidget> m_last;  // a new window may take the freed one's address
    QTimer m_timer;
};

template <typename T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void click(QWidget* window, const char* button)
{
    QTimer::singleShot(0, window, [window, button] { child<QPushButton>(window, button)->click(); });
}

