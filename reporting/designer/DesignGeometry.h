#pragma once
// The sums behind moving, resizing, aligning and sizing objects in the band designer, on plain
// rectangles in the document's units (tenths of a millimetre).

#include <QRectF>
#include <QVector>

namespace reporting::designer {

// A value on the nearest grid line; unchanged when the grid is off (step 0 or less).
double snapped(double value, double step);
// A rectangle moved so its top left corner is on the grid, its size kept.
QRectF snappedPosition(const QRectF& rect, double step);
// A rectangle whose right and bottom edges are on the grid, never smaller than one step (or one
// unit when the grid is off); a side of no length (a line) stays so.
QRectF snappedSize(const QRectF& rect, double step);

enum class AlignEdge { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre };
enum class SizeMatch { Width, Height, Both };

// Each rectangle lined up with the reference's edge or centre.
QVector<QRectF> aligned(const QVector<QRectF>& rects, const QRectF& reference, AlignEdge edge);
// Each rectangle given the reference's width, height or both; the top left corners stay.
QVector<QRectF> sized(const QVector<QRectF>& rects, const QRectF& reference, SizeMatch match);

}  // namespace reporting::designer
