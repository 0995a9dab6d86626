/*
 * Limits a list to the columns one editor shows: every field is hidden first, then each listed
 * column that exists gets its label and visibility.
 */
#include "forms/stdform/EditorColumns.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

void showEditorColumns(db::DataSet& list, std::initializer_list<EditorColumn> columns)
{
    for (int i = 0; i < list.fieldCount(); ++i)
        list.field(i)->def().visible = false;
    // Listed names the list lacks are skipped; unlisted fields stay hidden.
    for (const EditorColumn& c : columns)
        if (db::Field* field = list.findField(QLatin1String(c.name))) {
            field->def().displayLabel = QString::fromUtf8(c.label);
            field->def().visible = c.visible;
        }
}
