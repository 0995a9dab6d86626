/*
 * Keeps the grid layouts of each view in an INI file and a caption side file, and lays a stored
 * layout over the design. save turns a layout into counted key lists (Column, Sort, Group) and
 * updates only that view's section, removing entries that a longer earlier list left behind. load
 * reads the lists back and treats the whole section as missing if any count or entry is malformed.
 * mergedLayout takes load's result and keeps only fields the design has.
 */
#include "forms/grid/GridLayoutStore.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "platform/Environment.h"
#include "platform/IniFile.h"
#include "platform/LogCategories.h"
#include "session/ConfigStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace grid {

namespace {

const QString kColumnCount = QStringLiteral("ColumnCount");
const QString kSortCount = QStringLiteral("SortCount");
const QString kGroupCount = QStringLiteral("GroupCount");

QString indexedKey(const QString& name, int n)
{
    return name + QString::number(n);
}

// A user code names one folder: separators and leading dots cannot lead elsewhere.
QString folderNameOf(const QString& text)
{
    // The loop replaces one leading dot: ".x" becomes "_x" and ".." becomes "_.", which no longer
    // starts with a dot; "a/b" and "a\b" both become "a_b".
    QString name = text;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('.')))
        name.replace(0, 1, QLatin1Char('_'));
    return name;
}

// "FIELD,width,visible,caption": the caption last, so it may hold commas.
QString columnText(const GridColumnLayout& column)
{
    return column.field + QLatin1Char(',') + QString::number(column.width) + QLatin1Char(',')
        + (column.visible ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(',') + column.caption;
}

std::optional<GridColumnLayout> parseColumn(const QString& text)
{
    // Splitting on every comma and joining the parts from the fourth on keeps commas in captions:
    // "NAME,120,1,Ad, Soyad" gives the caption "Ad, Soyad". The field is trimmed, the width must
    // be a non-negative integer and the flag exactly "0" or "1", or the entry is rejected.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 4 || parts[0].trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    GridColumnLayout column;
    column.field = parts[0].trimmed();
    column.width = parts[1].toInt(&ok);
    if (!ok || column.width < 0 || (parts[2] != QLatin1String("0") && parts[2] != QLatin1String("1")))
        return std::nullopt;
    column.visible = parts[2] == QLatin1String("1");
    column.caption = parts.mid(3).join(QLatin1Char(','));
    return column;
}

std::optional<int> countOf(const IniSection& section, const QString& key)
{
    // A missing count key means an empty list; a count that is not a number, is negative or
    // exceeds 10000 marks the section damaged, and this limit also bounds the read loops.
    const std::optional<QString> text = section.value(key);
    if (!text)
        return 0;
    bool ok = false;
    const int count = text->toInt(&ok);
    if (!ok || count < 0 || count > 10000)
        return std::nullopt;
    return count;
}

// A list goes under "<name>1".."<name>n" with its count; the entries a longer list stored before
// are dropped.
void addList(const IniSection& stored, const QString& countKey, const QString& name, const QStringList& values,
             IniFile::KeyValues& writes, QStringList& removes)
{
    // Example: ColumnCount was 5 and three columns are saved, so Column1..Column3 and
    // ColumnCount=3 are written and Column4 and Column5 are removed. A damaged old count counts as
    // 0, so nothing is removed.
    writes.append({countKey, QString::number(values.size())});
    for (int n = 1; n <= values.size(); ++n)
        writes.append({indexedKey(name, n), values[n - 1]});
    const int before = countOf(stored, countKey).value_or(0);
    for (int n = int(values.size()) + 1; n <= before; ++n)
        removes << indexedKey(name, n);
}

std::optional<QStringList> readList(const IniSection& section, const QString& countKey, const QString& name)
{
    const std::optional<int> count = countOf(section, countKey);
    if (!count)
        return std::nullopt;
    QStringList values;
    for (int n = 1; n <= *count; ++n) {
        const std::optional<QString> value = section.value(indexedKey(name, n));
        // One missing or blank entry fails the whole list, so gaps are not skipped over.
        if (!value || value->trimmed().isEmpty())
            return std::nullopt;
        values << value->trimmed();
    }
    return values;
}

}  // namespace

QString layoutFilePath(const QString& programFolder, const QString& formName, const QString& userCode, bool perUser)
{
    // With perUser, form "F" and user "U" give "<programFolder>/Tnm/U/F2.tnm"; without it the path
    // is "<programFolder>/Tnm/F2.tnm".
    QString relative = QStringLiteral("Tnm/");
    if (perUser)
        relative += folderNameOf(userCode) + QLatin1Char('/');
    return QDir(programFolder).filePath(relative + folderNameOf(formName) + QStringLiteral("2.tnm"));
}

QString TnmFile2For(const QString& formName, const QString& userCode)
{
    const bool perUser = configOn(FormsSetting::GridLayoutPerUser);
    return layoutFilePath(Environment::current().programFolder, formName, userCode, perUser);
}

QString captionFilePath(const QString& layoutFile)
{
    return layoutFile + QStringLiteral(".ini");
}

bool GridLayoutStore::save(const QString& view, const GridLayout& layout) const
{
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
        return false;
    const IniFile ini(m_file);
    // The stored section supplies the previous counts that addList compares against to remove
    // stale entries.
    const std::optional<IniSection> stored = ini.section(view);
    QStringList columns;
    for (const GridColumnLayout& column : layout.columns)
        columns << columnText(column);
    QStringList sorting;
    for (const GridSortItem& item : layout.sorting)
        sorting << (item.descending ? item.field + QStringLiteral(" DESC") : item.field);
    IniFile::KeyValues writes;
    QStringList removes;
    // Without a stored section for this view, nothing is collected and the save returns false with
    // a warning.
    if (stored) {
        addList(*stored, kColumnCount, QStringLiteral("Column"), columns, writes, removes);
        addList(*stored, kSortCount, QStringLiteral("Sort"), sorting, writes, removes);
        addList(*stored, kGroupCount, QStringLiteral("Group"), layout.grouping, writes, removes);
    }
    const bool ok = stored && ini.updateSection(view, writes, removes);
    if (!ok)
        qCWarning(lcForms) << "grid layout not saved:" << m_file << view;
    return ok;
}

bool GridLayoutStore::saveCaptions(const GridLayout& layout) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous caption list in place.
    QSaveFile file(captionFilePath(m_file));
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()) || !file.open(QIODevice::WriteOnly))
        return false;
    for (const GridColumnLayout& column : layout.columns) {
        if (!column.visible)
            continue;
        QString caption = column.caption;
        // Line breaks inside a caption become spaces, so each visible column stays on one
        // "FIELD=Caption" line; lines end in CRLF and are written as UTF-8.
        caption.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        file.write((column.field + QLatin1Char('=') + caption + QStringLiteral("\r\n")).toUtf8());
    }
    return file.commit();
}

std::optional<GridLayout> GridLayoutStore::load(const QString& view) const
{
    if (!QFileInfo::exists(m_file))
        return std::nullopt;
    const std::optional<IniSection> section = IniFile(m_file).section(view);
    if (!section)
        return std::nullopt;
    const std::optional<QStringList> columns = readList(*section, kColumnCount, QStringLiteral("Column"));
    const std::optional<QStringList> sorting = readList(*section, kSortCount, QStringLiteral("Sort"));
    const std::optional<QStringList> grouping = readList(*section, kGroupCount, QStringLiteral("Group"));
    // An empty column list also counts as no layout. The warning is given only when the section
    // has a ColumnCount key, so a section without layout keys is passed over without a warning.
    if (!columns || !sorting || !grouping || columns->isEmpty()) {
        if (section->value(kColumnCount))
            qCWarning(lcForms) << "damaged grid layout ignored:" << m_file << view;
        return std::nullopt;
    }
    GridLayout layout;
    for (const QString& text : *columns) {
        const std::optional<GridColumnLayout> column = parseColumn(text);
        if (!column) {
            qCWarning(lcForms) << "damaged grid layout ignored:" << m_file << view;
            return std::nullopt;
        }
        layout.columns << *column;
    }
    for (const QString& text : *sorting) {
        // " DESC" is matched regardless of case and its five characters are chopped off; readList
        // has already trimmed every entry.
        const bool descending = text.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
        layout.sorting << GridSortItem{descending ? text.chopped(5).trimmed() : text, descending};
    }
    layout.grouping = *grouping;
    return layout;
}

void GridLayoutStore::remove() const
{
    QFile::remove(m_file);
    QFile::remove(captionFilePath(m_file));
}

GridLayout mergedLayout(const GridLayout& design, const std::optional<GridLayout>& stored)
{
    if (!stored)
        return design;
    GridLayout merged;
    for (const GridColumnLayout& column : stored->columns) {
        const GridColumnLayout* own = design.column(column.field);
        // Field lookups ignore case. A stored field the design lacks is skipped, as is a field
        // already taken from earlier in the stored list.
        if (!own || merged.column(column.field))
            continue;
        // The caption and every other setting come from the design; only width and visibility come
        // from the file, and a stored width of 0 keeps the design width. Example: design A(100),
        // B(80), C(60) and stored C(0, hidden), A(120) give C 60 hidden, A 120, then B 80.
        GridColumnLayout kept = *own;
        kept.width = column.width > 0 ? column.width : own->width;
        kept.visible = column.visible;
        merged.columns << kept;
    }
    for (const GridColumnLayout& column : design.columns) {
        if (!merged.column(column.field))
            merged.columns << column;
    }
    // Sorting and grouping keep the stored order and drop entries on fields the design lacks.
    for (const GridSortItem& item : stored->sorting) {
        if (design.column(item.field))
            merged.sorting << item;
    }
    for (const QString& field : stored->grouping) {
        if (design.column(field))
            merged.grouping << field;
    }
    return merged;
}

}  // namespace grid
