#pragma once
// A field of a dataset: its declaration (as a form writes it in code, or as the result reports it)
// and typed access to its value in the dataset's current row.

#include "data/db/DbTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

class DataSet;

enum class FieldRole { Data, Calculated, Lookup };

// What a form declares for a persistent field.
struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;
    QString displayLabel;   // column caption; the name when empty
    QString displayFormat;  // e.g. "hh:nn" for a time of day
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    QString defaultExpression;
    FieldRole role = FieldRole::Data;
    int displayWidth = 0;  // relative column width, 0 = default
    int alignment = 0;     // Qt::Alignment of the cells, 0 = natural for the kind
    int headerAlignment = 0;
};

class Field {
public:
    Field(DataSet* dataSet, const FieldDef& def, int index);

    const QString& name() const { return m_def.name; }
    FieldKind kind() const { return m_def.kind; }
    int size() const { return m_def.size; }
    int index() const { return m_index; }
    FieldDef& def() { return m_def; }
    const FieldDef& def() const { return m_def; }
    QString displayLabel() const { return m_def.displayLabel.isEmpty() ? m_def.name : m_def.displayLabel; }
    bool isDataField() const { return m_def.role == FieldRole::Data; }
    bool isAutoIncrement() const { return m_def.kind == FieldKind::AutoInc || origin.autoIncrement; }
    bool isReadOnly() const { return m_def.readOnly || origin.readOnly || isAutoIncrement(); }

    // Where the value comes from in the current result (base table and column, key membership).
    ColumnInfo origin;

    QVariant value() const;
    QVariant oldValue() const;  // the value as last read from the database
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    bool isNull() const;

    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QString displayText() const;  // with the display format applied

private:
    DataSet* m_dataSet;
    FieldDef m_def;
    int m_index;
};

// An absent value or a NULL, the way a record holds either.
inline bool isNullVariant(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}
// A value brought to the representation of a field kind (NULL stays NULL).
QVariant convertToKind(const QVariant& value, FieldKind kind);
// Text of a value as the suite shows it (dates in the regional format, decimal separator).
QString valueText(const QVariant& value, FieldKind kind, const QString& displayFormat = {});
// A date format written with the old "hh:nn", "dd.mm.yyyy" letters in Qt's letters.
QString qtDateTimeFormat(const QString& format);
// A display format of digit places ("#,##0.00"), as opposed to a date or time pattern.
bool isNumberDisplayFormat(const QString& format);

}  // namespace db
