/*
 * Adapts a db::DataSet to ReportRows, treating an inactive dataset as one with no fields and no
 * rows, so a report's walk over a closed query ends at once.
 */
#include "text_printing/ReportRows.h"

#include "data/dataset/DataSet.h"

int DataSetRows::fieldCount() const
{
    return m_dataSet->isActive() ? m_dataSet->fieldCount() : 0;
}

int DataSetRows::fieldIndex(const QString& name) const
{
    if (!m_dataSet->isActive())
        return -1;
    const db::Field* field = m_dataSet->findField(name);
    return field ? field->index() : -1;
}

db::FieldKind DataSetRows::fieldKind(int index) const
{
    return m_dataSet->field(index)->kind();
}

QVariant DataSetRows::value(int index) const
{
    // An active but empty dataset gives a null QVariant for every field.
    return m_dataSet->isEmpty() ? QVariant() : m_dataSet->fieldValue(index);
}

void DataSetRows::first()
{
    if (m_dataSet->isActive())
        m_dataSet->first();
}

void DataSetRows::next()
{
    m_dataSet->next();
}

bool DataSetRows::atEnd() const
{
    return !m_dataSet->isActive() || m_dataSet->eof();
}

void DataSetRows::holdControls(bool hold)
{
    if (hold)
        m_dataSet->disableControls();
    else
        m_dataSet->enableControls();
}
