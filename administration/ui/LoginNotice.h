#pragma once
// A passing notice with a title in the lower right corner of a window (the unread messages told at
// login): 220 points from the right edge, 100 from the bottom, 200 wide; it goes by itself.

#include <QFrame>

class QLabel;

class LoginNotice : public QFrame {
    Q_OBJECT
public:
    LoginNotice(QWidget* window, const QString& title, const QString& text, int seconds);

    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_title;
    QLabel* m_text;
};
