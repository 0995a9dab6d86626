/*
 * Builds a framed notice of a bold title over wrapped text inside the parent window's lower right
 * area, and deletes itself after the given seconds through a single-shot timer tied to the notice.
 */
#include "administration/ui/LoginNotice.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kFromRight = 220;
constexpr int kFromBottom = 100;
constexpr int kWidth = 200;
}  // namespace

LoginNotice::LoginNotice(QWidget* window, const QString& title, const QString& text, int seconds) : QFrame(window)
{
    setObjectName(QStringLiteral("MesajBildirim"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_title = new QLabel(title, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->addWidget(m_title);
    column->addWidget(m_text);
    // Tall enough for two lines of text, and never past the window's bottom edge.
    const int height = qMin(kFromBottom - 8, sizeHint().height() + m_text->fontMetrics().height());
    setGeometry(window->width() - kFromRight, window->height() - kFromBottom, kWidth, height);
    raise();
    show();
    QTimer::singleShot(seconds * 1000, this, &QObject::deleteLater);
}
