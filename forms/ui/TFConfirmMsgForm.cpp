// The message box and its class functions.
#include "forms/ui/TFConfirmMsgForm.h"

#include "session/SessionState.h"

#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "localisation/ui/TranslateComponents.h"
#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <cmath>

namespace {

// A session-wide screen size. When it is not empty, screenArea uses it instead of the real screen.
struct ScreenSizeOverride {
    QSize size;
};

// The strip along the bottom that holds the buttons and the copy button; the text area ends above
// it.
constexpr int kButtonRowHeight = 40;
// Counted once for each shown button after the first.
constexpr int kButtonGap = 6;
// Lines longer than this wrap: about a hundred characters, which still reads as a line.
constexpr int kReadableTextWidth = 720;
// The window manager's title bar and frame lie outside the client area the growth rule sizes.
constexpr int kFrameAllowance = 60;

// Each picture starts hidden; prepare shows just the one for the kind, and grow puts all four at
// the same spot.
QLabel* newPicture(QWidget* parent, QStyle::StandardPixmap icon, const char* name)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setScaledContents(true);
    picture->setPixmap(parent->style()->standardIcon(icon).pixmap(64, 64));
    picture->hide();
    return picture;
}

// Auto-default: Enter presses the focused button; with the focus elsewhere, the default one.
QPushButton* newButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(true);
    return button;
}

// Rounded up from the fractional advance the label lays its text out with, so that a line measured
// here is not wrapped there.
int advance(const QFontMetricsF& fm, const QString& text)
{
    // Example: an advance of 101.2 becomes ceil 102 plus 1, so 103. An empty line still measures
    // 1.
    return int(std::ceil(fm.horizontalAdvance(text))) + 1;
}

// Splits only at "\n", which the label's text already uses alone because prepare unified its line
// ends. An empty text gives 1.
int widestLine(const QFontMetricsF& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, advance(fm, line));
    return widest;
}

// The widest run the text cannot be broken in (Unicode line breaking: a path breaks after its
// slashes); a longer one widens the text and scrolls sideways.
int widestUnbreakable(const QFontMetricsF& fm, const QString& text)
{
    // Each run between two break opportunities is trimmed, so the space after a word does not
    // widen it.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int widest = 0, start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        widest = qMax(widest, advance(fm, text.mid(start, at - start).trimmed()));
        start = int(at);
    }
    return widest;
}

QString unifiedLineBreaks(QString text)
{
    // "\r\n" is replaced first so that a two-character line end becomes one break, not two.
    // Example: "a\r\nb\rc" becomes "a\nb\nc".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

TFConfirmMsgForm::TFConfirmMsgForm(Kind kind, const QString& msg, const QVariantList& args, bool canCancel, QWidget* parent)
    : TFormML(parent)
{
    setObjectName(QStringLiteral("FConfirmMsgForm"));
    NoShowInWindowList = true;
    setWindowTitle(QStringLiteral("Message"));
    // With only the title hint kept, the title bar has no close button. The box is left by its
    // buttons or by Escape, which gives Rejected.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    stayOnTop();  // a box under the always-on-top board would lock the station
    // The font is set before buildWidgets, so the children inherit it and grow measures the text
    // in it.
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(9);
    setFont(f);
    buildWidgets();
    prepare(kind, msg, args, canCancel);
}

void TFConfirmMsgForm::buildWidgets()
{
    leftPanel = new QWidget(this);
    Image1 = newPicture(leftPanel, QStyle::SP_MessageBoxQuestion, "Image1");
    Image2 = newPicture(leftPanel, QStyle::SP_MessageBoxInformation, "Image2");
    Image3 = newPicture(leftPanel, QStyle::SP_MessageBoxCritical, "Image3");
    Image4 = newPicture(leftPanel, QStyle::SP_MessageBoxWarning, "Image4");
    BitBtn1 = new QToolButton(leftPanel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoRaise(true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BitBtn1->setToolTip(QStringLiteral("Mesajı clipboarda kopyalar."));
    // Copies the shown text (formatted and perhaps translated), not OrgMsg.
    connect(BitBtn1, &QToolButton::clicked, this, [this] { QApplication::clipboard()->setText(lblmsg->text()); });

    cxScrollBox2 = new QScrollArea(this);
    cxScrollBox2->setObjectName(QStringLiteral("cxScrollBox2"));
    cxScrollBox2->setFrameShape(QFrame::NoFrame);
    // The inner widget has no layout: placeText sizes it by hand, and that size sets the scroll
    // range.
    auto* inner = new QWidget;
    lblmsg = new QLabel(inner);
    lblmsg->setObjectName(QStringLiteral("lblmsg"));
    lblmsg->setTextFormat(Qt::PlainText);  // a message is text: "<b>" is shown, not obeyed
    lblmsg->setWordWrap(true);
    lblmsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblmsg->setTextInteractionFlags(Qt::NoTextInteraction);
    markAsMessage(lblmsg);
    cxScrollBox2->setWidget(inner);
    connectLabelDoubleClick(lblmsg);

    BtnPost = newButton(this, QStringLiteral("&Evet"), "BtnPost");
    // Enter with the focus off the buttons answers Yes or OK.
    BtnPost->setDefault(true);
    btnNo = newButton(this, QStringLiteral("&Hayır"), "btnNo");
    btnCancel = newButton(this, QStringLiteral("&Vazgeç"), "btnCancel");
    btnCancel->hide();
    connect(BtnPost, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(No); });
    // These values become what exec, and so run, returns.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(Cancel); });

    // Four one-pixel edges in the order top, bottom, left, right, which placeFrame indexes by.
    // Only error boxes show them.
    for (const char* name : {"pTop", "pBottom", "pLeft", "pRight"}) {
        auto* edge = new QWidget(this);
        edge->setObjectName(QLatin1String(name));
        edge->setStyleSheet(QStringLiteral("background: red;"));
        edge->hide();
        frame << edge;
    }
    // A starting size from m_layout's defaults; grow replaces it when the box is shown.
    resize(m_layout.formWidth, m_layout.formHeight);
}

void TFConfirmMsgForm::prepare(Kind kind, const QString& msg, const QVariantList& args, bool canCancel)
{
    OrgMsg = msg;
    // Arguments are filled into the text that is shown, while the lookup below uses the
    // unformatted message, so the dictionary key carries placeholders rather than values.
    QString shown = args.isEmpty() ? msg : FormatMsg(msg, args);
    const QString key = NormaliseKey(msg).toUpper();
    if (sessionSettings().LangForeign) {
        const QString translated = Translate(key, true);
        // The translation is used only when it normalises to something other than the key;
        // otherwise the formatted original stays.
        if (NormaliseKey(translated).toUpper() != key)
            shown = args.isEmpty() ? translated : FormatMsg(translated, args);
    }
    lblmsg->setText(unifiedLineBreaks(shown));

    const bool question = kind == Kind::Question;
    BtnPost->setText(question ? QStringLiteral("&Evet") : QStringLiteral("&Tamam"));
    btnNo->setVisible(question);
    btnCancel->setVisible(question && canCancel);
    // Indexed by the kind's value, so Kind must run 0 to 3 in the order question, information,
    // error, warning.
    QLabel* pictures[] = {Image1, Image2, Image3, Image4};
    pictures[static_cast<int>(kind)]->show();
    for (QWidget* edge : frame)
        edge->setVisible(kind == Kind::Error);
}

// Before anybody logged in, the login's own texts follow the system's language: the buttons too.
bool TFConfirmMsgForm::englishButtons()
{
    // True in a foreign-language session, or before login on a system that is not Turkish.
    return sessionSettings().LangForeign || (!loginState().LoginDone && !IsTurkishSystem());
}

void TFConfirmMsgForm::englishCaptions()
{
    if (!englishButtons())
        return;
    // Only the two known Turkish captions are swapped: "&Evet" becomes "&Yes" and "&Tamam" becomes
    // "&OK".
    if (BtnPost->text() == QLatin1String("&Evet"))
        BtnPost->setText(QStringLiteral("&Yes"));
    else if (BtnPost->text() == QLatin1String("&Tamam"))
        BtnPost->setText(QStringLiteral("&OK"));
    btnNo->setText(QStringLiteral("&No"));
    btnCancel->setText(QStringLiteral("&Cancel"));
}

void TFConfirmMsgForm::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    // Shows that come from the window system, such as a restore, keep the earlier layout; only the
    // program's own show re-captions and re-sizes.
    if (event->spontaneous())
        return;
    englishCaptions();
    setWindowTitle(programIdentity().ProgramCode + QStringLiteral(" Message"));
    grow();
}

// A reference into the session part: setting it changes the area of every later box in the
// session.
QSize& TFConfirmMsgForm::screenSizeOverride()
{
    return sessionPart<ScreenSizeOverride>().size;
}

QRect TFConfirmMsgForm::screenArea() const
{
    if (!screenSizeOverride().isEmpty())
        return QRect(QPoint(0, 0), screenSizeOverride());
    // With no screen known, the box sizes itself for 1024×768.
    return screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The growth rule sizes the box for the wrapped text; buttons and pictures keep their designed
// size, and the text area alone scrolls when the screen is too small for it.
void TFConfirmMsgForm::grow()
{
    const QRect area = screenArea();
    const MessageBoxLayout designed;
    const QFontMetrics fm(lblmsg->font());
    const QFontMetricsF exact(lblmsg->font());
    // On a screen 1280 wide the 720 cap wins unless innerLeft plus labelLeft exceed 410, since
    // 1280 − 100 − 50 − 410 = 720.
    const int readable = qMin(kReadableTextWidth, area.width() - 100 - designed.innerLeft - designed.labelLeft - 50);
    const int wrapWidth = qBound(1, widestLine(exact, lblmsg->text()), qMax(1, readable));
    // Only a run that cannot break and is longer than the wrap width makes the label wider. The
    // box stays sized for the wrap width, and the text scrolls sideways.
    const int labelWidth = qMax(wrapWidth, widestUnbreakable(exact, lblmsg->text()));
    const int textHeight = lblmsg->heightForWidth(labelWidth);
    // Rounded up: a text 50 high with line spacing 16 gives (50 + 15) / 16 = 4 lines.
    const int lines = qMax(1, (textHeight + fm.lineSpacing() - 1) / fm.lineSpacing());

    MessageBoxLayout box;
    box.labelWidth = wrapWidth;
    // The height passed in leaves room for the title bar and frame.
    m_layout = growMessageBox(box, lines, fm.lineSpacing(), area.width(), area.height() - kFrameAllowance);
    const MessageBoxLayout& b = m_layout;
    // Fixed, so the user cannot resize the box away from the computed layout.
    setFixedSize(b.formWidth, b.formHeight);

    leftPanel->setGeometry(0, 0, designed.leftPanelWidth, b.formHeight);
    for (QLabel* picture : {Image1, Image2, Image3, Image4})
        picture->setGeometry((designed.leftPanelWidth - designed.pictureWidth) / 2, 16, designed.pictureWidth,
                             designed.pictureHeight);
    // The copy button sits in the left panel, 8 pixels below the top of the button strip.
    BitBtn1->setGeometry((designed.leftPanelWidth - 24) / 2, b.formHeight - kButtonRowHeight + 8, 24, 24);

    placeText(b, labelWidth);
    placeButtons(b);
    // Centred across the area, and vertically within the area less the frame allowance.
    move(area.x() + (area.width() - b.formWidth) / 2, area.y() + (area.height() - kFrameAllowance - b.formHeight) / 2);
    placeFrame();
}

void TFConfirmMsgForm::placeText(const MessageBoxLayout& b, int labelWidth)
{
    // The scroll area covers everything right of innerLeft, down to the button strip.
    cxScrollBox2->setGeometry(b.innerLeft, 0, b.formWidth - b.innerLeft, b.formHeight - kButtonRowHeight);
    const int viewHeight = cxScrollBox2->height();
    const int labelHeight = b.labelHeight;
    // Vertically centred while it fits; from the top, scrolling, when it does not.
    const int top = qMax(b.labelTop, (viewHeight - labelHeight) / 2);
    lblmsg->setGeometry(b.labelLeft, top, labelWidth, labelHeight);
    const int scrollBar = cxScrollBox2->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool scrollsDown = top + labelHeight > viewHeight;
    const int viewWidth = cxScrollBox2->width() - (scrollsDown ? scrollBar : 0);
    // The inner widget is at least the view, and at least the label with a labelLeft margin on
    // each side. A vertical scroll bar takes its width from the view, and a label wider than the
    // view takes the horizontal bar's height. Example: view 600 wide, labelLeft 10 and label 700
    // give an inner width of 720.
    cxScrollBox2->widget()->resize(
        qMax(viewWidth, b.labelLeft + labelWidth + b.labelLeft),
        qMax(viewHeight - (b.labelLeft + labelWidth > viewWidth ? scrollBar : 0), top + labelHeight + b.labelLeft));
}

void TFConfirmMsgForm::placeButtons(const MessageBoxLayout& b)
{
    const MessageBoxLayout designed;
    QVector<QPushButton*> shown;
    int rowWidth = 0;
    for (QPushButton* button : {BtnPost, btnNo, btnCancel}) {
        // Checks the explicit hidden state, which prepare set, so this works before the box is on
        // screen.
        if (button->isHidden())
            continue;
        // At least the designed size, and wider when a caption needs it, as the English ones may.
        button->resize(qMax(designed.buttonWidth, button->sizeHint().width()),
                       qMax(designed.buttonHeight, button->sizeHint().height()));
        rowWidth += button->width() + (shown.isEmpty() ? 0 : kButtonGap);
        shown << button;
    }
    // Centred in the width right of the left panel. Example: two buttons 80 wide give a row of
    // 166.
    int x = designed.leftPanelWidth + (b.formWidth - designed.leftPanelWidth - rowWidth) / 2;
    for (QPushButton* button : shown) {
        // Each button is centred vertically within the strip.
        button->move(x, b.formHeight - kButtonRowHeight + (kButtonRowHeight - button->height()) / 2);
        x += button->width() + kButtonGap;
    }
}

void TFConfirmMsgForm::resizeEvent(QResizeEvent* event)
{
    TFormML::resizeEvent(event);
    // Keeps the edges on the border whatever size the box takes.
    placeFrame();
}

void TFConfirmMsgForm::placeFrame()
{
    // The edges do not exist yet when resize events arrive during construction.
    if (frame.size() < 4)
        return;
    frame[0]->setGeometry(0, 0, width(), 1);
    frame[1]->setGeometry(0, height() - 1, width(), 1);
    frame[2]->setGeometry(0, 0, 1, height());
    frame[3]->setGeometry(width() - 1, 0, 1, height());
    for (QWidget* edge : frame)
        edge->raise();
}

int TFConfirmMsgForm::run(Kind kind, const QString& msg, const QVariantList& args, bool canCancel)
{
    // No parent, so the box is its own top-level window. The QPointer turns null if the box is
    // destroyed during exec, and the delete then does nothing.
    QPointer<TFConfirmMsgForm> box = new TFConfirmMsgForm(kind, msg, args, canCancel);
    const int result = box->exec();
    delete box.data();
    return result;
}

bool TFConfirmMsgForm::Confirm(const QString& msg, const QVariantList& args)
{
    // Any answer but Yes, including Escape, is false.
    return run(Kind::Question, msg, args, false) == Yes;
}

bool TFConfirmMsgForm::Confirm(const QString& msg, bool canCancel, const QVariantList& args)
{
    const int result = run(Kind::Question, msg, args, canCancel);
    // With a cancel option, Cancel or Escape goes to abortSilently instead of returning; only No
    // returns false.
    if (canCancel && (result == Cancel || result == QDialog::Rejected))
        abortSilently();
    return result == Yes;
}

TFConfirmMsgForm::Result TFConfirmMsgForm::AskYesNoCancel(const QString& msg)
{
    const int result = run(Kind::Question, msg, {}, true);
    // Escape, which gives Rejected, and any other value become Cancel.
    return result == Yes || result == No ? Result(result) : Cancel;
}

void TFConfirmMsgForm::ShowMsg(const QString& msg, const QVariantList& args)
{
    // The answer is ignored; the call returns once the box is closed.
    run(Kind::Information, msg, args, false);
}

void TFConfirmMsgForm::ShowWarning(const QString& msg, const QVariantList& args)
{
    run(Kind::Warning, msg, args, false);
}

void TFConfirmMsgForm::ShowErrorBox(const QString& msg, const QVariantList& args)
{
    run(Kind::Error, msg, args, false);
}

void TFConfirmMsgForm::ShowError(const QString& msg, const QVariantList& args)
{
    ShowErrorBox(msg, args);
    // Unlike ShowErrorBox, this does not simply return after the box: it goes on to abortSilently.
    abortSilently();
}
