#pragma once
// The layout of a report's pivot (PIVOTDESIGN, and the saved pivot views): which result fields
// stand down the rows, across the columns, as summed data or as filters, in which order, with
// their summary kind, format and sort. One INI section per field.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace reporting {

enum class PivotArea { Hidden = 0, Row = 1, Column = 2, Data = 3, Filter = 4 };
enum class PivotSummary { Sum = 1, Count = 2, Average = 3, Min = 4, Max = 5 };

struct PivotField {
    QString field;
    QString caption;  // the field's name when empty
    PivotArea area = PivotArea::Hidden;
    int index = 0;  // place within its area
    PivotSummary summary = PivotSummary::Sum;
    QString format;
    bool descending = false;
    bool sortByValue = false;  // row and column fields: by the first data field's total
    QStringList excluded;      // filter fields: the values left out, as texts

    QString shownCaption() const { return caption.isEmpty() ? field : caption; }
    friend bool operator==(const PivotField&, const PivotField&) = default;
};

class PivotLayout {
public:
    QVector<PivotField> fields;

    // The fields of an area in their order.
    QVector<const PivotField*> area(PivotArea which) const;
    PivotField* find(const QString& field);
    // Moves a field to an area at a place (past the end: last); the others close up.
    void place(const QString& field, PivotArea area, int index);

    QByteArray save() const;
    // False when the text holds no pivot field; the layout is then unchanged.
    bool load(const QByteArray& text);

    friend bool operator==(const PivotLayout&, const PivotLayout&) = default;
};

}  // namespace reporting
