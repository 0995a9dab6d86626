#pragma once
// The user's arrangement of one grid view: which columns in which order, how wide, which shown,
// how sorted and grouped. Saved per form and user, and applied over the design layout.

#include <QString>
#include <QStringList>
#include <QVector>

namespace grid {

struct GridColumnLayout {
    QString field;    // the dataset field the column shows
    QString caption;  // header text at the time of saving
    int width = 0;    // pixels; 0 = leave the design width
    bool visible = true;

    friend bool operator==(const GridColumnLayout&, const GridColumnLayout&) = default;
};

struct GridSortItem {
    QString field;
    bool descending = false;

    friend bool operator==(const GridSortItem&, const GridSortItem&) = default;
};

struct GridLayout {
    QVector<GridColumnLayout> columns;  // in display order
    QVector<GridSortItem> sorting;      // first sorts first
    QStringList grouping;               // grouped fields, outermost first

    bool isEmpty() const { return columns.isEmpty() && sorting.isEmpty() && grouping.isEmpty(); }
    const GridColumnLayout* column(const QString& field) const
    {
        for (const GridColumnLayout& c : columns)
            if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

}  // namespace grid
