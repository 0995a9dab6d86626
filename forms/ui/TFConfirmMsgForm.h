#pragma once
// The suite's message box for information, warnings, errors and confirmations: the text passes
// through the dictionary once, as a message, a button copies it to the clipboard, and the box grows
// with its text. Long lines wrap at a readable width; what does not fit scrolls in the one text
// area, above a button row that is always visible.

#include "forms/FormRules.h"
#include "forms/ui/TFormML.h"

#include <QVariantList>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

class TFConfirmMsgForm : public TFormML {
    Q_OBJECT
public:
    enum class Kind { Question, Information, Error, Warning };
    enum Result { Yes = 1, No = 2, Cancel = 3 };

    TFConfirmMsgForm(Kind kind, const QString& msg, const QVariantList& args = {}, bool canCancel = false,
                     QWidget* parent = nullptr);

    // Each creates a box, shows it modally and frees it.
    static bool Confirm(const QString& msg, const QVariantList& args = {});
    static bool Confirm(const QString& msg, bool canCancel, const QVariantList& args = {});  // "&Vazgeç" aborts silently
    // The three answers, with closing the box counted as "&Vazgeç".
    static Result AskYesNoCancel(const QString& msg);
    // Whether the boxes of the moment show English buttons: in a foreign session, and before a
    // login on a system whose language is not Turkish.
    static bool englishButtons();
    static void ShowMsg(const QString& msg, const QVariantList& args = {});
    static void ShowWarning(const QString& msg, const QVariantList& args = {});
    [[noreturn]] static void ShowError(const QString& msg, const QVariantList& args = {});
    // The error box without the abort, for the dialog service (the caller aborts).
    static void ShowErrorBox(const QString& msg, const QVariantList& args = {});

    // Screen size used by the growth rule for this session; empty means the box's screen.
    static QSize& screenSizeOverride();

    QLabel* lblmsg;
    QPushButton* BtnPost;
    QPushButton* btnNo;
    QPushButton* btnCancel;
    QToolButton* BitBtn1;
    QScrollArea* cxScrollBox2;  // the one scrolling area: the message only
    QLabel* Image1;             // question
    QLabel* Image2;             // information
    QLabel* Image3;             // error
    QLabel* Image4;             // warning
    QWidget* leftPanel;
    QVector<QWidget*> frame;  // pTop, pBottom, pLeft, pRight

    MessageBoxLayout layoutUsed() const { return m_layout; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool isMessageForm() const override { return true; }

private:
    static int run(Kind kind, const QString& msg, const QVariantList& args, bool canCancel);
    void buildWidgets();
    void prepare(Kind kind, const QString& msg, const QVariantList& args, bool canCancel);
    void englishCaptions();
    QRect screenArea() const;
    void grow();
    void placeText(const MessageBoxLayout& b, int labelWidth);
    void placeButtons(const MessageBoxLayout& b);
    void placeFrame();

    MessageBoxLayout m_layout;
};
