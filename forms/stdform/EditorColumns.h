#pragma once
// The columns an editor shows, with their labels; every other field of the list stays hidden.

#include <initializer_list>

namespace db {
class DataSet;
}

struct EditorColumn {
    const char* name;
    const char* label;  // UTF-8
    bool visible = true;
};

void showEditorColumns(db::DataSet& list, std::initializer_list<EditorColumn> columns);
