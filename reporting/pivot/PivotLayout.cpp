/*
 * Keeps the pivot layout's field list in order and turns it to and from INI text. Each area's
 * order lives in the fields' index values: area() sorts by them, and place() moves a field and
 * renumbers both the area it left and the area it joined so each stays numbered 0, 1, 2 and on.
 * save writes one section per field, hidden fields too, and load reads them back, replacing the
 * list only when at least one field was read.
 */
#include "reporting/pivot/PivotLayout.h"

#include "platform/IniFile.h"

#include <algorithm>

namespace reporting {

namespace {

const QString kPivotPrefix = QStringLiteral("PivotField.");

void pivotRenumber(QVector<PivotField>& fields, PivotArea area)
{
    // Gives the fields of one area the indexes 0 upward in their current order; the stable sort
    // keeps equal indexes in list order. Example: indexes 0, 2, 2, 5 become 0, 1, 2, 3.
    QVector<PivotField*> in;
    for (PivotField& f : fields)
        if (f.area == area)
            in << &f;
    std::stable_sort(in.begin(), in.end(), [](const PivotField* a, const PivotField* b) { return a->index < b->index; });
    for (int i = 0; i < in.size(); ++i)
        in[i]->index = i;
}

}  // namespace

QVector<const PivotField*> PivotLayout::area(PivotArea which) const
{
    // The pointers point into fields, so they may dangle once fields grows.
    QVector<const PivotField*> in;
    for (const PivotField& f : fields)
        if (f.area == which)
            in << &f;
    std::stable_sort(in.begin(), in.end(), [](const PivotField* a, const PivotField* b) { return a->index < b->index; });
    return in;
}

PivotField* PivotLayout::find(const QString& field)
{
    for (PivotField& f : fields)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

void PivotLayout::place(const QString& field, PivotArea to, int index)
{
    PivotField* moved = find(field);
    if (!moved) {
        // An unknown field joins the list hidden, so placing it also adds it.
        fields.append(PivotField{field});
        moved = &fields.last();
    }
    const PivotArea from = moved->area;
    // Hidden for a moment so the old area closes its gap without it; then the new area's fields at
    // or past the place move up one to make room. Example: rows a0, b1, c2 with c placed at 0 give
    // c0, a1, b2; a place past the end ends as the last index after renumbering.
    moved->area = PivotArea::Hidden;
    pivotRenumber(fields, from);
    for (PivotField& f : fields)
        if (f.area == to && f.index >= index)
            ++f.index;
    moved->area = to;
    moved->index = index;
    pivotRenumber(fields, to);
}

QByteArray PivotLayout::save() const
{
    QList<IniTextSection> sections;
    for (const PivotField& f : fields) {
        IniTextSection s{kPivotPrefix + f.field, {}};
        s.values.append({QStringLiteral("Caption"), f.caption});
        s.values.append({QStringLiteral("Area"), QString::number(int(f.area))});
        s.values.append({QStringLiteral("Index"), QString::number(f.index)});
        s.values.append({QStringLiteral("Summary"), QString::number(int(f.summary))});
        s.values.append({QStringLiteral("Format"), f.format});
        s.values.append({QStringLiteral("SortDescending"), f.descending ? QStringLiteral("1") : QStringLiteral("0")});
        s.values.append({QStringLiteral("SortByValue"), f.sortByValue ? QStringLiteral("1") : QStringLiteral("0")});
        // The excluded values are joined with the same separator load splits them on.
        s.values.append({QStringLiteral("Excluded"), f.excluded.join(QChar(0x1F))});
        sections << s;
    }
    return sections.isEmpty() ? QByteArray() : writeIniText(sections, true);
}

bool PivotLayout::load(const QByteArray& text)
{
    QVector<PivotField> read;
    for (const IniTextSection& s : readIniText(text)) {
        if (!s.name.startsWith(kPivotPrefix, Qt::CaseInsensitive))
            continue;
        PivotField f;
        f.field = s.name.mid(kPivotPrefix.size());
        // A missing key reads as an empty text, which gives 0 for numbers and false for flags.
        const auto text = [&](const char* key) { return s.value(QLatin1String(key)).value_or(QString()); };
        f.caption = text("Caption");
        const int area = text("Area").toInt();
        // Numbers outside the enums' ranges fall back to hidden and to sum; indexes are taken as
        // stored, and since area() sorts by them, gaps keep the order.
        f.area = area >= 0 && area <= 4 ? PivotArea(area) : PivotArea::Hidden;
        f.index = text("Index").toInt();
        const int summary = text("Summary").toInt();
        f.summary = summary >= 1 && summary <= 5 ? PivotSummary(summary) : PivotSummary::Sum;
        f.format = text("Format");
        f.descending = text("SortDescending") == QLatin1String("1");
        f.sortByValue = text("SortByValue") == QLatin1String("1");
        const QString excluded = text("Excluded");
        // An empty text means no values, since splitting it would give one empty value.
        f.excluded = excluded.isEmpty() ? QStringList() : excluded.split(QChar(0x1F));
        read << f;
    }
    if (read.isEmpty())
        return false;
    fields = read;
    return true;
}

}  // namespace reporting
