/*
 * Gives report data sources their defaults and adapters: a base source reports unknown field kinds
 * and no display format, TableSource keeps per-field formats set one by one, and DataSetSource
 * reads rows, fields and formats straight from its dataset.
 */
#include "reporting/engine/ReportData.h"

#include "data/dataset/DataSet.h"

namespace reporting {

db::FieldKind ReportDataSource::fieldKind(int) const
{
    return db::FieldKind::Unknown;
}

QString ReportDataSource::displayFormat(int) const
{
    return {};
}

// Linear scan without case; the first match wins, and -1 means no such field, including when there
// are no fields.
int ReportDataSource::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TableSource::setDisplayFormat(int field, const QString& format)
{
    // Grows the list so skipped fields hold empty formats.
    if (m_formats.size() <= field)
        m_formats.resize(field + 1);
    m_formats[field] = format;
}

int DataSetSource::rowCount() const
{
    return m_dataSet.recordCount();
}

int DataSetSource::fieldCount() const
{
    return m_dataSet.fieldCount();
}

QString DataSetSource::fieldName(int field) const
{
    return m_dataSet.field(field)->name();
}

QVariant DataSetSource::value(int row, int field) const
{
    return m_dataSet.valueAt(row, field);
}

db::FieldKind DataSetSource::fieldKind(int field) const
{
    return m_dataSet.field(field)->kind();
}

QString DataSetSource::displayFormat(int field) const
{
    return m_dataSet.field(field)->def().displayFormat;
}

}  // namespace reporting
