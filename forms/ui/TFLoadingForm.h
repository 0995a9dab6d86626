#pragma once
// The small borderless "loading" window with a turning picture and a message, shown by nested
// callers: each ShowWait(..., true) needs its own CloseWait. Qt widgets live on the user-interface
// thread only, so the holder drives the picture with a timer there instead of a thread of its own.

#include <QLabel>
#include <QString>
#include <QWidget>

class QGroupBox;
class QTimer;

// A one-line label that ends a text too long for it with an ellipsis instead of cutting a word;
// the whole text stays its text (and its tooltip).
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateToolTip();
};

class TFLoadingForm : public QWidget {
    Q_OBJECT
public:
    TFLoadingForm();

    QGroupBox* GroupBox;
    ElidingLabel* lblMessage;
    QWidget* Image1;  // the turning picture, 50 by 50

    static void ShowWait(const QString& s, bool inc);
    static void CloseWait();
    static bool isShowing();
    static void SetOnTop(bool onTop);
    // The nesting count (for the holder's users and tests); -1 without a holder.
    static int nestingCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The holder of the one loading window.
class TLoadingFormTh {
public:
    TLoadingFormTh() = default;
    ~TLoadingFormTh();
    TLoadingFormTh(const TLoadingFormTh&) = delete;
    TLoadingFormTh& operator=(const TLoadingFormTh&) = delete;

    void setCaption(const QString& caption);
    void SetOnTop(bool onTop);

    TFLoadingForm* FLoadingForm = nullptr;
    QString FCaption;
    int FSay = 0;
};
