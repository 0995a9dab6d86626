/*
 * Rectangle sums behind the designer's drag, resize, align and size-match commands. Each function
 * takes plain values and returns new ones, and nothing is shared between calls. The grid functions
 * all go through snapped, so a step of 0 or less leaves values as they are.
 */
#include "reporting/designer/DesignGeometry.h"

#include <cmath>

namespace reporting::designer {

double snapped(double value, double step)
{
    if (step <= 0)
        return value;
    // Rounds to the nearest multiple of the step: with step 10, 37 gives 40 and 34 gives 30.
    return std::round(value / step) * step;
}

QRectF snappedPosition(const QRectF& rect, double step)
{
    return QRectF(QPointF(snapped(rect.left(), step), snapped(rect.top(), step)), rect.size());
}

QRectF snappedSize(const QRectF& rect, double step)
{
    const double least = step > 0 ? step : 1;
    // A line is flat: its flat side stays flat.
    const double right = rect.width() == 0 ? rect.right() : std::max(snapped(rect.right(), step), rect.left() + least);
    const double bottom = rect.height() == 0 ? rect.bottom() : std::max(snapped(rect.bottom(), step), rect.top() + least);
    return QRectF(rect.topLeft(), QPointF(right, bottom));
}

QVector<QRectF> aligned(const QVector<QRectF>& rects, const QRectF& reference, AlignEdge edge)
{
    QVector<QRectF> out;
    out.reserve(rects.size());
    for (QRectF r : rects) {
        switch (edge) {
        case AlignEdge::Left: r.moveLeft(reference.left()); break;
        case AlignEdge::Right: r.moveRight(reference.right()); break;
        case AlignEdge::Top: r.moveTop(reference.top()); break;
        case AlignEdge::Bottom: r.moveBottom(reference.bottom()); break;
        // Moves the left edge to the reference centre less half the rectangle's width, so the
        // width is kept and only the position changes.
        case AlignEdge::HorizontalCentre: r.moveLeft(reference.center().x() - r.width() / 2); break;
        case AlignEdge::VerticalCentre: r.moveTop(reference.center().y() - r.height() / 2); break;
        }
        out << r;
    }
    return out;
}

QVector<QRectF> sized(const QVector<QRectF>& rects, const QRectF& reference, SizeMatch match)
{
    QVector<QRectF> out;
    out.reserve(rects.size());
    for (QRectF r : rects) {
        if (match != SizeMatch::Height)
            r.setWidth(reference.width());
        if (match != SizeMatch::Width)
            r.setHeight(reference.height());
        out << r;
    }
    return out;
}

}  // namespace reporting::designer
