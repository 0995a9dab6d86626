#pragma once
// Small pieces shared by the login windows: edits that upper-case what is typed, and Enter moving
// to the next field (Shift+Enter to the previous one).

#include <QObject>

class QLineEdit;
class QWidget;

void makeUpperCase(QLineEdit* edit);
void setUpperCase(QLineEdit* edit, bool on);

// Installed on a window: Enter or Return in a line edit moves the focus on instead of pressing the
// default button; Shift+Enter moves back.
class EnterMovesFocus : public QObject {
public:
    explicit EnterMovesFocus(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
