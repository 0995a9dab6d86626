/*
 * Reads and writes a report's grid layout document. save turns each column into an INI section
 * with a fixed key list, plus one kind and format pair for each switched-on summary. load parses
 * the sections, finds or appends each section's column by field name, and reads its keys through
 * SectionKeys and the read helpers. It then moves the column to its stored Index. A non-numeric
 * value throws UnreadableValue inside the helpers; load catches it, removes a column it had just
 * added and returns the error text. summaryItems flattens the switched-on summaries for the
 * report.
 */
#include "reporting/model/GridDesign.h"

#include "platform/IniFile.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace reporting {

// The editor type names stored documents carry; the property panel shows its own labels for them.
const QString kCurrencyEditor = QStringLiteral("TcxCurrencyEditProperties");
const QString kDateEditor = QStringLiteral("TcxDateEditProperties");
const QString kLookupEditor = QStringLiteral("TcxLookupComboBoxProperties");
const QString kCheckBoxEditor = QStringLiteral("TcxCheckBoxProperties");
const QString kTextEditor = QStringLiteral("TcxTextEditProperties");

namespace {

// Indexed by GridSummaryPosition (footer, group footer, group row); save and readColumn use the
// same index, so each kind stays paired with its format.
const char* const kSummaryKindKeys[3] = {"Summary.FooterKind", "Summary.GroupFooterKind", "Summary.GroupKind"};
const char* const kSummaryFormatKeys[3] = {"Summary.FooterFormat", "Summary.GroupFooterFormat", "Summary.GroupFormat"};

QString number(int value)
{
    return QString::number(value);
}

// A value that is there but is no number stops the reading of the document.
struct UnreadableValue {};

// One section's keys looked up by their folded name (the first occurrence answers).
class SectionKeys {
public:
    // Keys are trimmed and case-folded, so "caption" and " Caption " meet; a later duplicate of a
    // key is ignored.
    explicit SectionKeys(const IniTextSection& section)
    {
        for (const auto& [key, value] : section.values) {
            const QString folded = key.trimmed().toCaseFolded();
            if (!m_values.contains(folded))
                m_values.insert(folded, value);
        }
    }
    // Only the lookup key is folded, not trimmed, so callers pass key names without blanks.
    std::optional<QString> value(const QString& key) const
    {
        const auto found = m_values.constFind(key.toCaseFolded());
        return found == m_values.constEnd() ? std::nullopt : std::optional<QString>(found.value());
    }

private:
    QHash<QString, QString> m_values;
};

// A missing key leaves target untouched. A value present but not a number after trimming (for
// example "12px") throws before target is written.
void readInt(const SectionKeys& section, const char* key, int& target)
{
    const std::optional<QString> text = section.value(QLatin1String(key));
    if (!text)
        return;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    if (!ok)
        throw UnreadableValue{};
    target = value;
}

// Unlike readUnlessEmpty, a present but empty value overwrites the target.
void readText(const SectionKeys& section, const char* key, QString& target)
{
    if (const std::optional<QString> text = section.value(QLatin1String(key)))
        target = *text;
}

// Keys whose empty value leaves the column as it is.
void readUnlessEmpty(const SectionKeys& section, const char* key, QString& target)
{
    const std::optional<QString> text = section.value(QLatin1String(key));
    if (text && !text->isEmpty())
        target = *text;
}

void readColumn(const SectionKeys& section, GridDesignColumn& c)
{
    readText(section, "Caption", c.caption);
    // Only "0" hides the column; any other text, the empty one included, makes it visible.
    if (const std::optional<QString> visible = section.value(QStringLiteral("Visible")))
        c.visible = visible->trimmed() != QLatin1String("0");
    readInt(section, "GroupIndex", c.groupIndex);
    readInt(section, "SortOrder", c.sortOrder);
    readInt(section, "SortIndex", c.sortIndex);
    readInt(section, "Width", c.width);
    readText(section, "AlternateCaption", c.alternateCaption);
    readInt(section, "Tag", c.tag);
    // Unlike the other keys, a missing default clears the value instead of keeping it.
    c.defaultValue1 = section.value(QStringLiteral("DefaultValue1")).value_or(QString());
    c.defaultValue2 = section.value(QStringLiteral("DefaultValue2")).value_or(QString());
    readUnlessEmpty(section, "Properties", c.properties);
    readUnlessEmpty(section, "Properties.KeyFieldNames", c.keyFieldNames);
    readUnlessEmpty(section, "Properties.ListFieldNames", c.listFieldNames);
    readUnlessEmpty(section, "Properties.DisplayFormat", c.displayFormat);
    // -1 means no value here: save writes -1 for columns whose editor has no kind or alignment,
    // and reading it back keeps the column's own value.
    int kind = -1;
    readInt(section, "Properties.Kind", kind);
    if (kind > -1)
        c.kind = kind;
    int alignment = -1;
    readInt(section, "Properties.Alignment", alignment);
    if (alignment > -1)
        c.alignment = alignment;
    // Each slot starts as SummaryNone with no format, so a position whose keys are missing clears
    // any summary the column had.
    for (int p = 0; p < 3; ++p) {
        GridSummarySlot slot;
        readInt(section, kSummaryKindKeys[p], slot.kind);
        readText(section, kSummaryFormatKeys[p], slot.format);
        c.summaries[p] = slot;
    }
}

}  // namespace

// Non-ASCII letters also become "_", so "URUN-ADI" gives "colURUN_ADI"; fields that differ only in
// replaced characters share one name.
QString columnComponentName(const QString& fieldName)
{
    QString name = QStringLiteral("col");
    for (const QChar ch : fieldName)
        name += (ch.isLetterOrNumber() && ch.unicode() < 128) || ch == u'_' ? ch : QChar(u'_');
    return name;
}

QString GridDesignColumn::componentName() const
{
    return columnComponentName(fieldName);
}

GridDesignColumn* GridDesign::find(const QString& fieldName)
{
    // The match is case-insensitive and the first match wins.
    for (GridDesignColumn& c : columns)
        if (c.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const GridDesignColumn* GridDesign::find(const QString& fieldName) const
{
    // Reuses the non-const search, which changes nothing.
    return const_cast<GridDesign*>(this)->find(fieldName);
}

GridDesignColumn& GridDesign::column(const QString& fieldName)
{
    if (GridDesignColumn* found = find(fieldName))
        return *found;
    // A new column takes the field as its caption and an id one above the largest there is, or 0
    // when there are none; ids 0, 4 and 2 give 5.
    GridDesignColumn added;
    added.fieldName = fieldName;
    added.caption = fieldName;
    for (const GridDesignColumn& c : columns)
        added.id = std::max(added.id, c.id + 1);
    columns.append(added);
    // The reference stays valid only until columns next changes, because appending may reallocate.
    return columns.last();
}

void GridDesign::moveTo(int from, int to)
{
    // A position past the end puts the column last; from is not checked and must be a valid
    // position.
    to = std::clamp(to, 0, int(columns.size()) - 1);
    if (from != to)
        columns.move(from, to);
}

QByteArray GridDesign::save() const
{
    if (columns.isEmpty())
        return {};
    QList<IniTextSection> sections;
    for (int i = 0; i < columns.size(); ++i) {
        const GridDesignColumn& c = columns[i];
        // DisplayFormat is written for every editor except the check box. Lookup field names are
        // written only for the lookup editor, Kind only for dates (0 or more) and Alignment only
        // for typed columns. Other columns get empty text or -1, which load reads as "keep".
        const bool typed = !c.properties.isEmpty();
        const bool lookup = c.properties == kLookupEditor;
        const bool formatted = typed && c.properties != kCheckBoxEditor;
        IniTextSection s{c.fieldName, {}};
        s.values = {
            {QStringLiteral("Index"), number(i)},
            {QStringLiteral("ID"), number(c.id)},
            {QStringLiteral("Caption"), c.caption},
            {QStringLiteral("FieldName"), c.fieldName},
            {QStringLiteral("Visible"), c.visible ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("Width"), number(c.width)},
            {QStringLiteral("GroupIndex"), number(c.groupIndex)},
            {QStringLiteral("SortOrder"), number(c.sortOrder)},
            {QStringLiteral("SortIndex"), number(c.sortIndex)},
            {QStringLiteral("AlternateCaption"), c.alternateCaption},
            {QStringLiteral("Tag"), number(c.tag)},
            {QStringLiteral("DefaultValue1"), c.defaultValue1},
            {QStringLiteral("DefaultValue2"), c.defaultValue2},
            {QStringLiteral("Properties"), c.properties},
            {QStringLiteral("Properties.KeyFieldNames"), lookup ? c.keyFieldNames : QString()},
            {QStringLiteral("Properties.ListFieldNames"), lookup ? c.listFieldNames : QString()},
            {QStringLiteral("Properties.DisplayFormat"), formatted ? c.displayFormat : QString()},
            {QStringLiteral("Properties.Kind"), number(c.properties == kDateEditor ? std::max(c.kind, 0) : -1)},
            {QStringLiteral("Properties.Alignment"), number(typed ? c.alignment : -1)},
        };
        // Only switched-on positions are written; since load resets missing positions to none, a
        // round trip keeps the summaries exactly.
        for (int p = 0; p < 3; ++p) {
            if (c.summaries[p].kind == SummaryNone)
                continue;
            s.values.append({QLatin1String(kSummaryKindKeys[p]), number(c.summaries[p].kind)});
            s.values.append({QLatin1String(kSummaryFormatKeys[p]), c.summaries[p].format});
        }
        sections.append(s);
    }
    return writeIniText(sections, true);
}

QString GridDesign::load(const QByteArray& text)
{
    for (const IniTextSection& section : readIniText(text)) {
        // before shows whether column() appended, so a failure removes only a column it created.
        // An existing column keeps the keys read before the failure.
        const int before = int(columns.size());
        GridDesignColumn& c = column(section.name);
        // column() returns a reference, so the position is taken from its address.
        int position = int(&c - columns.data());
        try {
            const SectionKeys keys(section);
            // Without an Index key the column stays where it is, so an appended column stays last.
            int index = position;
            readInt(keys, "Index", index);
            readInt(keys, "ID", c.id);
            readColumn(keys, c);
            // Sections apply in order, so each move sees the earlier placements: sections B then
            // A, both with Index 0, on an empty design end as A, B.
            moveTo(position, index);
        } catch (const UnreadableValue&) {
            if (int(columns.size()) > before)
                columns.removeAt(position);
            return QStringLiteral("Grid tasarım okunurken hata oluştu.\r   Alan : ") + section.name;
        }
    }
    return {};
}

QVector<TNvrGridSumItem> GridDesign::summaryItems() const
{
    QVector<TNvrGridSumItem> items;
    for (const GridDesignColumn& c : columns)
        for (int p = 0; p < 3; ++p)
            if (c.summaries[p].kind != SummaryNone)
                items.append(TNvrGridSumItem::CreateItem(c.componentName(), c.summaries[p].format, c.summaries[p].kind, p));
    return items;
}

}  // namespace reporting
