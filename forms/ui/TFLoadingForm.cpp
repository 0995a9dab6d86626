// The loading window and its process-wide holder.
#include "forms/ui/TFLoadingForm.h"

#include "forms/ui/PaintNow.h"
#include "platform/Translate.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {

std::unique_ptr<TLoadingFormTh>& holder()
{
    // The one wait window of the process: it runs beside the event loop of whatever is open.
    static std::unique_ptr<TLoadingFormTh> current;
    // A window still showing when the program ends goes with the application, not after it:
    // static destruction would delete a widget once Qt is gone.
    static const bool releasedWithTheApplication = (qAddPostRoutine([] { current.reset(); }), true);
    Q_UNUSED(releasedWithTheApplication);
    return current;
}

// Twelve spokes, one brighter than the rest, turning with a timer.
class TurningPicture : public QWidget {
public:
    explicit TurningPicture(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(50, 50);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % 12;
            update();
        });
        timer->start(80);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            QColor c = palette().color(QPalette::Highlight);
            c.setAlpha(40 + 215 * ((i + 12 - m_step) % 12) / 11);
            p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0, -10), QPointF(0, -20));
            p.rotate(30);
        }
    }

private:
    int m_step = 0;
};

}  // namespace

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// The label may be narrower than its text: that is what the ellipsis is for.
QSize ElidingLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
    updateToolTip();  // a new text or width is always repainted
}

void ElidingLabel::updateToolTip()
{
    const QString tip = shownText() == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
}

TFLoadingForm::TFLoadingForm() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FLoadingForm"));
    setWindowTitle(QStringLiteral("FLoadingForm"));
    GroupBox = new QGroupBox(this);
    lblMessage = new ElidingLabel(GroupBox);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    Image1 = new TurningPicture(GroupBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    auto* row = new QHBoxLayout(GroupBox);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(Image1);
    row->addWidget(lblMessage, 1);
    auto* fill = new QHBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(GroupBox);
    for (QWidget* w : {static_cast<QWidget*>(GroupBox), static_cast<QWidget*>(lblMessage), Image1})
        w->installEventFilter(this);
    // The designed 53 pixels, or more where the group box's frame needs it to show the whole picture.
    setFixedSize(324, qMax(53, minimumSizeHint().height()));
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

bool TFLoadingForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        QTimer::singleShot(0, [] { CloseWait(); });  // not while this window handles its own event
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFLoadingForm::ShowWait(const QString& s, bool inc)
{
    if (!holder())
        holder() = std::make_unique<TLoadingFormTh>();
    TLoadingFormTh& h = *holder();
    h.setCaption(Translate(s, true));
    if (!h.FLoadingForm) {
        h.FLoadingForm = new TFLoadingForm;
        h.FLoadingForm->lblMessage->setText(h.FCaption);
        h.FLoadingForm->show();
        paintBeforeBlocking(h.FLoadingForm);
        h.FSay = 0;
    }
    if (inc)
        ++h.FSay;
}

void TFLoadingForm::CloseWait()
{
    if (!holder())
        return;
    if (holder()->FSay > 0)
        --holder()->FSay;
    if (holder()->FSay <= 0)
        holder().reset();
}

bool TFLoadingForm::isShowing()
{
    return holder() != nullptr;
}

void TFLoadingForm::SetOnTop(bool onTop)
{
    if (holder())
        holder()->SetOnTop(onTop);
}

int TFLoadingForm::nestingCount()
{
    return holder() ? holder()->FSay : -1;
}

TLoadingFormTh::~TLoadingFormTh()
{
    delete FLoadingForm;
}

void TLoadingFormTh::setCaption(const QString& caption)
{
    FCaption = caption;
    if (!FLoadingForm)
        return;
    FLoadingForm->lblMessage->setText(caption);
    paintBeforeBlocking(FLoadingForm);
}

void TLoadingFormTh::SetOnTop(bool onTop)
{
    if (!FLoadingForm)
        return;
    // Changing the flag hides the window; it is shown again in place, without activation.
    FLoadingForm->setAttribute(Qt::WA_ShowWithoutActivating, true);
    FLoadingForm->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    FLoadingForm->show();
}
