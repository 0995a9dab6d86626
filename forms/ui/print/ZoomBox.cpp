/*
 * Builds the editable zoom box of a page view and keeps the box and the view in step. An activated
 * text becomes either a zoom mode or a percent factor. A factor the view changes itself is written
 * back as text, but only while the view is in percent mode.
 */
#include "forms/ui/print/ZoomBox.h"

#include "forms/ui/print/PageView.h"

#include <QComboBox>

namespace print {

namespace {

const QString kZoomPageWidth = QStringLiteral("Sayfa Genişliği");
const QString kZoomWholePage = QStringLiteral("Tam Sayfa");

void applyZoomText(PageView* view, const QString& text)
{
    // The two mode captions are matched exactly; any other text is read as a percentage.
    if (text == kZoomPageWidth) {
        view->setZoomMode(PageView::ZoomMode::PageWidth);
        return;
    }
    if (text == kZoomWholePage) {
        view->setZoomMode(PageView::ZoomMode::WholePage);
        return;
    }
    QString percent = text;
    // For example, " 150 %" becomes "150" and then a factor of 1.5; a text that is not a number,
    // or is 0 or less, leaves the zoom as it is.
    percent.remove(QLatin1Char('%')).remove(QLatin1Char(' '));
    bool ok = false;
    const double value = percent.toDouble(&ok);
    if (ok && value > 0)
        view->setZoom(value / 100.0);
}

}  // namespace

QComboBox* makeZoomBox(PageView* view, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cbZoom"));
    box->setEditable(true);
    box->addItems({"25%", "50%", "75%", "100%", "150%", "200%", kZoomPageWidth, kZoomWholePage});
    // The starting text shows a mode only, so a view in Percent mode starts with "Sayfa Genişliği"
    // shown.
    box->setCurrentText(view->zoomMode() == PageView::ZoomMode::WholePage ? kZoomWholePage : kZoomPageWidth);
    QObject::connect(box, &QComboBox::textActivated, view, [view](const QString& text) { applyZoomText(view, text); });
    QObject::connect(view, &PageView::zoomChanged, box, [view, box](double factor) {
        // In the two fitting modes the box keeps the mode's caption, not the computed percent.
        if (view->zoomMode() == PageView::ZoomMode::Percent)
            box->setEditText(QStringLiteral("%1%").arg(qRound(factor * 100)));
    });
    return box;
}

}  // namespace print
