#pragma once
// The user's grid layouts on disk: "Tnm/[user/]<form>2.tnm", one INI section per grid view that
// the user can read and mend, and beside it "<...>2.tnm.ini" with one "FIELD=Caption" line per
// visible list column. A missing or damaged layout reads as none, and the grid keeps its design.

#include "forms/grid/GridLayout.h"

#include <QString>
#include <optional>

namespace grid {

// The layout file of a form. perUser follows the configuration "Formlar" / "Kolon Dizaynlari
// Kullaniciya Gore Degissin"; the user code becomes one folder name, whatever it holds.
QString layoutFilePath(const QString& programFolder, const QString& formName, const QString& userCode, bool perUser);
// The same with the configuration read and the program folder of the environment.
QString TnmFile2For(const QString& formName, const QString& userCode);
// "<layout file>.ini", the captions of the visible list columns.
QString captionFilePath(const QString& layoutFile);

class GridLayoutStore {
public:
    explicit GridLayoutStore(QString layoutFile) : m_file(std::move(layoutFile)) {}

    const QString& file() const { return m_file; }

    // Stores one view's layout under its name ("DBG", "DBD", "RDBD"); creates the folder.
    bool save(const QString& view, const GridLayout& layout) const;
    // Writes the caption list of the visible columns, in layout order.
    bool saveCaptions(const GridLayout& layout) const;
    // The view's stored layout; nothing when the file or the section is missing or damaged.
    std::optional<GridLayout> load(const QString& view) const;
    // "Kolon Tasarımını Sil": the layout file and its caption list go.
    void remove() const;

private:
    QString m_file;
};

// The stored layout laid over the design: stored columns that still exist in their stored order,
// width and visibility, then the design's columns the file does not know; sorting and grouping
// only on existing columns. Without a stored layout, the design.
GridLayout mergedLayout(const GridLayout& design, const std::optional<GridLayout>& stored);

}  // namespace grid
