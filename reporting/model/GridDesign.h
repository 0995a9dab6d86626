#pragma once
// The grid layout document of a report (GRIDDESIGN, and the saved views VIEW1..VIEW5): one INI
// section per result column, named by its field, in the grid's item order. Held here as data; the
// grid layer's column model is set from it and read back into it (GridDesignLayout.h and ui/).

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>

namespace reporting {

// Summary kinds as the document stores them.
enum GridSummaryKind { SummaryNone = 0, SummarySum = 1, SummaryMin = 2, SummaryMax = 3, SummaryCount = 4, SummaryAverage = 5 };
// Where a summary shows.
enum GridSummaryPosition { SummaryFooter = 0, SummaryGroupFooter = 1, SummaryGroupRow = 2 };

// The editor types of a column, by the names the document stores.
extern const QString kCurrencyEditor;  // "Sayı"
extern const QString kDateEditor;      // "Tarih"
extern const QString kLookupEditor;    // "Açılan Liste"
extern const QString kCheckBoxEditor;  // "İşaret Kutusu"
extern const QString kTextEditor;      // "Metin"

// One switched-on summary of the layout, as the report keeps them in creation order.
struct TNvrGridSumItem {
    QString ColumnName;  // the column's component name
    QString Format;
    int Kind = SummaryNone;
    int Position = SummaryFooter;

    static TNvrGridSumItem CreateItem(const QString& AColumnName, const QString& AFormat, int AKind, int APosition)
    {
        return {AColumnName, AFormat, AKind, APosition};
    }
    friend bool operator==(const TNvrGridSumItem&, const TNvrGridSumItem&) = default;
};

struct GridSummarySlot {
    int kind = SummaryNone;
    QString format;
    friend bool operator==(const GridSummarySlot&, const GridSummarySlot&) = default;
};

struct GridDesignColumn {
    QString fieldName;
    int id = 0;
    QString caption;
    bool visible = true;
    int width = 64;
    int groupIndex = -1;  // grouping level, -1 not grouped
    int sortOrder = 0;    // 0 none, 1 ascending, 2 descending
    int sortIndex = -1;   // position among the sorted columns
    QString alternateCaption;  // lookup source: a table or view, or a whole SELECT
    int tag = 0;               // 1: placed in the filter by itself
    QString defaultValue1;
    QString defaultValue2;
    QString properties;  // editor type name, empty for a plain column
    QString keyFieldNames;
    QString listFieldNames;
    QString displayFormat;
    int kind = -1;       // date columns: 0 date, 1 date and time
    int alignment = -1;  // 0 left, 1 right, 2 centre
    std::array<GridSummarySlot, 3> summaries;

    // The stable name summary items refer to the column by.
    QString componentName() const;
    friend bool operator==(const GridDesignColumn&, const GridDesignColumn&) = default;
};

// The component name of a column bound to a field: "col" and the field's letters, digits and
// underscores (others become "_").
QString columnComponentName(const QString& fieldName);

class GridDesign {
public:
    QVector<GridDesignColumn> columns;  // in item order; a column's Index is its position

    bool isEmpty() const { return columns.isEmpty(); }
    GridDesignColumn* find(const QString& fieldName);
    const GridDesignColumn* find(const QString& fieldName) const;
    // Finds the column or appends one for the field.
    GridDesignColumn& column(const QString& fieldName);
    // Moves a column to a position; a position past the end puts it last.
    void moveTo(int from, int to);

    // The document text, UTF-8 with byte-order mark; empty when there is no column.
    QByteArray save() const;
    // Lays a document over the columns there are: a key that is missing keeps the current value,
    // a section of an unknown field adds a column. An unreadable value stops at its section: the
    // sections before it stay applied and the error text for the user comes back (empty when all
    // was read).
    QString load(const QByteArray& text);

    // The switched-on summaries, column by column in item order, positions in order.
    QVector<TNvrGridSumItem> summaryItems() const;

    friend bool operator==(const GridDesign&, const GridDesign&) = default;
};

}  // namespace reporting
