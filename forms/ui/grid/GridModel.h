#pragma once
// The item model every grid shows: the visible fields of its source as columns with the grid's own
// captions, display formats, alignment and read-only marks over the fields' design, the current row
// in step with the source both ways, and rows handed to the view as it scrolls to them.

#include "forms/grid/GridLayout.h"
#include "forms/ui/grid/GridSource.h"

#include <QAbstractTableModel>
#include <QHash>

namespace grid {

enum GridRole {
    FieldNameRole = Qt::UserRole + 1,  // header: the field a column shows
    FieldKindRole,                     // header: its db::FieldKind as an int
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `fetchSize` rows are handed to the view at a time while it scrolls.
    explicit GridModel(GridSource* source, int fetchSize = 200, QObject* parent = nullptr);

    GridSource* source() const { return m_source; }

    // What the grid shows over the fields' design; an empty text or 0 restores the design.
    void setCaption(const QString& field, const QString& caption);
    void setFieldHidden(const QString& field, bool hidden);
    void setDisplayFormat(const QString& field, const QString& format);
    void setAlignment(const QString& field, Qt::Alignment alignment);
    void setReadOnly(const QString& field, bool readOnly);
    void setReadOnly(bool wholeGrid);

    // The order shown in the header (the server applies it).
    void setSortItems(const QVector<GridSortItem>& items);
    QVector<GridSortItem> sortItems() const { return m_sort; }

    int columnOfField(const QString& field) const;  // -1 when hidden or absent
    QString fieldOfColumn(int column) const;
    const db::FieldDef* defOfColumn(int column) const;
    QString caption(int column) const;
    QString displayFormat(int column) const;  // the grid's own, else the field's
    QString displayText(int row, int column) const;
    QVariant value(int row, int column) const;

    int currentRow() const { return m_source->currentRow(); }
    void setCurrentRow(int row) { m_source->setCurrentRow(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Every row of the list handed to the view (a jump to the last row).
    void fetchAll();
    // While set (>= 0), fetchMore asks the source for rows it has not read only while fewer than
    // `rows` are shown; rows already read are still handed out.
    void setReadsUpTo(int rows) { m_readsUpTo = rows; }
    int readsUpTo() const { return m_readsUpTo; }

signals:
    void currentRowChanged(int row);

private:
    struct Overrides {
        QString caption;
        QString format;
        int alignment = 0;
        bool hidden = false;
        bool readOnly = false;
    };
    void rebuildColumns();
    void onSourceReset();
    void showUpTo(int rows);
    const Overrides& overridesOf(int column) const;
    void refreshOverrides();

    GridSource* m_source;
    QVector<db::FieldDef> m_defs;
    QVector<int> m_columns;                 // field index of each column
    QHash<QString, Overrides> m_overrides;  // by upper-cased field name
    QVector<Overrides> m_columnOverrides;   // the same, per column shown
    QVector<GridSortItem> m_sort;
    bool m_readOnly = false;
    int m_shown = 0;
    int m_fetchSize = 200;
    int m_readsUpTo = -1;
};

// A cell's text: numbers with a "#,##0.00"-style format get its decimals and thousands groups, in
// the regional separators; every other value as the dataset shows it.
QString displayTextOf(const QVariant& value, db::FieldKind kind, const QString& format);

}  // namespace grid
