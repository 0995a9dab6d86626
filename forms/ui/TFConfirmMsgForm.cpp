// The message box and its class functions.
#include "forms/ui/TFConfirmMsgForm.h"

#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

QSize TFConfirmMsgForm::screenSizeOverride;

namespace {

constexpr int kButtonRowHeight = 40;
constexpr int kPictureCap = 48;  // the picture keeps to the left panel instead of growing with the box

QLabel* newPicture(QWidget* parent, QStyle::StandardPixmap icon, const char* name)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setScaledContents(true);
    picture->setPixmap(parent->style()->standardIcon(icon).pixmap(64, 64));
    picture->hide();
    return picture;
}

QPushButton* newButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TFConfirmMsgForm::TFConfirmMsgForm(Kind kind, const QString& msg, const QVariantList& args, bool canCancel,
                                   QWidget* parent)
    : TFormML(parent)
{
    setObjectName(QStringLiteral("FConfirmMsgForm"));
    NoShowInWindowList = true;
    setWindowTitle(QStringLiteral("Message"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(9);
    setFont(f);
    buildWidgets();
    prepare(kind, msg, args, canCancel);
}

void TFConfirmMsgForm::buildWidgets()
{
    scrollBox = new QScrollArea(this);
    scrollBox->setFrameShape(QFrame::NoFrame);
    auto* client = new QWidget;
    scrollBox->setWidget(client);
    leftPanel = new QWidget(client);
    Image1 = newPicture(leftPanel, QStyle::SP_MessageBoxQuestion, "Image1");
    Image2 = newPicture(leftPanel, QStyle::SP_MessageBoxInformation, "Image2");
    Image3 = newPicture(leftPanel, QStyle::SP_MessageBoxCritical, "Image3");
    Image4 = newPicture(leftPanel, QStyle::SP_MessageBoxWarning, "Image4");
    BitBtn1 = new QToolButton(leftPanel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoRaise(true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BitBtn1->setToolTip(QStringLiteral("Mesajı clipboarda kopyalar."));
    connect(BitBtn1, &QToolButton::clicked, this, [this] { QApplication::clipboard()->setText(lblmsg->text()); });

    cxScrollBox2 = new QScrollArea(client);
    cxScrollBox2->setObjectName(QStringLiteral("cxScrollBox2"));
    cxScrollBox2->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    lblmsg = new QLabel(inner);
    lblmsg->setObjectName(QStringLiteral("lblmsg"));
    lblmsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblmsg->setTextInteractionFlags(Qt::NoTextInteraction);
    cxScrollBox2->setWidget(inner);
    connectLabelDoubleClick(lblmsg);

    BtnPost = newButton(client, QStringLiteral("&Evet"), "BtnPost");
    BtnPost->setDefault(true);
    btnNo = newButton(client, QStringLiteral("&Hayır"), "btnNo");
    btnCancel = newButton(client, QStringLiteral("&Vazgeç"), "btnCancel");
    btnCancel->hide();
    connect(BtnPost, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(No); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(Cancel); });

    for (const char* name : {"pTop", "pBottom", "pLeft", "pRight"}) {
        auto* edge = new QWidget(this);
        edge->setObjectName(QLatin1String(name));
        edge->setStyleSheet(QStringLiteral("background: red;"));
        edge->hide();
        frame << edge;
    }
    resize(m_layout.formWidth, m_layout.formHeight);
}

void TFConfirmMsgForm::prepare(Kind kind, const QString& msg, const QVariantList& args, bool canCancel)
{
    OrgMsg = msg;
    QString shown = args.isEmpty() ? msg : FormatMsg(msg, args);
    const QString key = NormaliseKey(msg).toUpper();
    if (LangForeign) {
        const QString translated = Translate(key, true);
        if (NormaliseKey(translated).toUpper() != key)
            shown = args.isEmpty() ? translated : FormatMsg(translated, args);
    }
    lblmsg->setText(shown);

    const bool question = kind == Kind::Question;
    BtnPost->setText(question ? QStringLiteral("&Evet") : QStringLiteral("&Tamam"));
    btnNo->setVisible(question);
    btnCancel->setVisible(question && canCancel);
    QLabel* pictures[] = {Image1, Image2, Image3, Image4};
    pictures[static_cast<int>(kind)]->show();
    for (QWidget* edge : frame)
        edge->setVisible(kind == Kind::Error);
    if (question)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TFConfirmMsgForm::englishCaptions()
{
    if (!LangForeign)
        return;
    if (BtnPost->text() == QLatin1String("&Evet"))
        BtnPost->setText(QStringLiteral("&Yes"));
    else if (BtnPost->text() == QLatin1String("&Tamam"))
        BtnPost->setText(QStringLiteral("&OK"));
    btnNo->setText(QStringLiteral("&No"));
}

void TFConfirmMsgForm::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    if (event->spontaneous())
        return;
    englishCaptions();
    setWindowTitle(ProgramCode + QStringLiteral(" Message"));
    grow();
}

void TFConfirmMsgForm::grow()
{
    QSize screenSize = screenSizeOverride;
    if (screenSize.isEmpty())
        screenSize = screen() ? screen()->availableGeometry().size() : QSize(1024, 768);
    MessageBoxLayout box;  // the sizes of the box as designed
    lblmsg->adjustSize();
    box.labelWidth = lblmsg->width();
    box.formLeft = qMax(0, (screenSize.width() - box.formWidth) / 2);
    const int lines = messageLineCount(lblmsg->text());
    m_layout = growMessageBox(box, lines, fontMetrics().height(), screenSize.width(), screenSize.height());
    const MessageBoxLayout& b = m_layout;

    setFixedSize(b.formWidth, b.formHeight);
    auto* client = scrollBox->widget();
    client->resize(qMax(b.formWidth, b.outerHorizontalRange), b.formHeight);
    leftPanel->setGeometry(0, 0, b.leftPanelWidth, b.formHeight);
    // The panel may grow wider than the strip left of the text; pictures stay in that strip.
    const int strip = qMin(b.leftPanelWidth, b.innerLeft);
    const int pw = qMin(qMin(b.pictureWidth, kPictureCap), strip), ph = qMin(b.pictureHeight, kPictureCap);
    for (QLabel* picture : {Image1, Image2, Image3, Image4})
        picture->setGeometry((strip - pw) / 2, 16, pw, ph);
    BitBtn1->setGeometry((strip - 24) / 2, b.formHeight - kButtonRowHeight + 6, 24, 24);

    cxScrollBox2->setGeometry(b.innerLeft, 0, b.innerWidth, b.formHeight - kButtonRowHeight);
    lblmsg->setGeometry(b.labelLeft, b.labelTop, b.labelWidth, b.labelHeight);
    cxScrollBox2->widget()->resize(qMax(b.labelLeft + b.labelWidth, b.innerHorizontalRange),
                                   b.labelTop + b.labelHeight);

    // The row holds the buttons: they widen with the box but keep to the row's height.
    const int bh = qMin(b.buttonHeight, kButtonRowHeight - 8);
    QVector<QPushButton*> shown;
    for (QPushButton* button : {BtnPost, btnNo, btnCancel})
        if (!button->isHidden())
            shown << button;
    int x = b.leftPanelWidth + (b.formWidth - b.leftPanelWidth - int(shown.size()) * (b.buttonWidth + 6)) / 2;
    for (QPushButton* button : shown) {
        button->setGeometry(x, b.formHeight - kButtonRowHeight + (kButtonRowHeight - bh) / 2, b.buttonWidth, bh);
        x += b.buttonWidth + 6;
    }
    move((screenSize.width() - b.formWidth) / 2, (screenSize.height() - b.formHeight) / 2);
    placeFrame();
}

void TFConfirmMsgForm::resizeEvent(QResizeEvent* event)
{
    TFormML::resizeEvent(event);
    scrollBox->setGeometry(rect());
    placeFrame();
}

void TFConfirmMsgForm::placeFrame()
{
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
    QPointer<TFConfirmMsgForm> box = new TFConfirmMsgForm(kind, msg, args, canCancel);
    const int result = box->exec();
    delete box.data();
    return result;
}

bool TFConfirmMsgForm::Confirm(const QString& msg, const QVariantList& args)
{
    return run(Kind::Question, msg, args, false) == Yes;
}

bool TFConfirmMsgForm::Confirm(const QString& msg, bool canCancel, const QVariantList& args)
{
    const int result = run(Kind::Question, msg, args, canCancel);
    if (canCancel && (result == Cancel || result == QDialog::Rejected))
        abortSilently();
    return result == Yes;
}

void TFConfirmMsgForm::ShowMsg(const QString& msg, const QVariantList& args)
{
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
    abortSilently();
}
