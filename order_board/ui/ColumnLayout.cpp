/*
 * Stores and reapplies a QTableView's column order, widths and hidden flags in one JSON object,
 * keyed by the view's object name, so several views can share one file. Columns are matched by
 * field name, or by header caption for model columns without a field. A saved layout therefore
 * still applies after the model's columns move or new ones appear.
 */
#include "order_board/ui/ColumnLayout.h"

#include "data/dataset/DataSetModel.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTableView>

namespace columnlayout {

namespace {

// A column of the model's own (no field behind it) is kept under its caption.
QString fieldOf(const QTableView& view, int column)
{
    const auto* model = qobject_cast<const db::DataSetModel*>(view.model());
    const db::Field* field = model ? model->fieldOfColumn(column) : nullptr;
    return field ? field->name() : view.model()->headerData(column, Qt::Horizontal).toString();
}

int columnOf(const QTableView& view, const QString& fieldName)
{
    const auto* model = qobject_cast<const db::DataSetModel*>(view.model());
    const int c = model ? model->columnOfField(fieldName) : -1;
    // A found field, or an empty name, ends the search; only a non-empty name goes on to the
    // fieldless columns' captions.
    if (c >= 0 || fieldName.isEmpty())
        return c;
    for (int other = 0; other < view.model()->columnCount(); ++other)
        if (!model->fieldOfColumn(other) && view.model()->headerData(other, Qt::Horizontal).toString() == fieldName)
            return other;
    return -1;
}

QJsonObject readAll(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll());
    // A missing, non-JSON or non-object file reads as an empty object, so save then writes a file
    // holding only this view.
    return doc.isObject() ? doc.object() : QJsonObject();
}

}  // namespace

bool save(const QTableView& view, const QString& file)
{
    const QHeaderView* header = view.horizontalHeader();
    QJsonArray columns;
    // Walking visual positions records the columns in the order the user sees them, not in model
    // order.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        columns.append(QJsonObject{{"field", fieldOf(view, logical)},
                                   {"width", header->sectionSize(logical)},
                                   {"hidden", header->isSectionHidden(logical)}});
    }
    // Entries stored for other views are kept; only this view's key is replaced.
    QJsonObject all = readAll(file);
    all.insert(view.objectName(), QJsonObject{{"columns", columns}});
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous layout intact.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(all).toJson());
    return out.commit();
}

bool restore(QTableView& view, const QString& file)
{
    const QJsonArray columns = readAll(file).value(view.objectName()).toObject().value("columns").toArray();
    if (columns.isEmpty())
        return false;
    QHeaderView* header = view.horizontalHeader();
    int visual = 0;
    for (const QJsonValue& value : columns) {
        const QJsonObject column = value.toObject();
        const int logical = columnOf(view, column.value("field").toString());
        if (logical < 0)
            continue;  // a field the board no longer has
        // Each matched column is moved to the next visual slot in stored order; columns absent
        // from the file end up after them.
        header->moveSection(header->visualIndex(logical), visual++);
        const int width = column.value("width").toInt();
        // A width of 0, negative or 10000 and above is ignored and the current width stays.
        if (width > 0 && width < 10000)
            header->resizeSection(logical, width);
        header->setSectionHidden(logical, column.value("hidden").toBool());
    }
    // The layout counts as restored only when at least one stored column still exists in the view.
    return visual > 0;
}

}  // namespace columnlayout
