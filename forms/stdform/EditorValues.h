#pragma once
// What a record-page editor's text means for its field. The editors show values as the field shows
// them (regional date and time formats, the decimal separator); the text typed back is read the same
// way, so that nothing is saved as another value than the one typed.

#include "data/db/DbTypes.h"

#include <QVariant>
#include <optional>

// The value for the field: NULL for an empty text; nullopt when the text is no value of the field's
// kind (letters in a number, a day that does not exist, a number the field cannot hold).
std::optional<QVariant> editorValue(db::FieldKind kind, const QString& text);

// The refusal naming the field, e.g. for "abc" typed into a number.
QString invalidEditorValueText(const QString& fieldLabel, const QString& text);
