// The band line of a template: one output line per detail row, group and subgroup breaks with
// their subtotals, the rule and the totals line.

#include "text_printing/TextReportGenerator.h"

#include "session/SettingRead.h"
#include "text_printing/TextPrintConfig.h"

#include "data/dataset/Field.h"
#include "platform/Translate.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "text_printing/TemplateValues.h"
#include "text_printing/TextReportSession.h"

#include <QSet>

namespace {

// Caps how many columns one band line yields. It also bounds the two-digit column references, so
// every slot array needs kMaxColumns + 1 entries.
constexpr int kMaxColumns = 200;
const QChar kSplit(0x00E9);  // "é" splits a row into two printed lines
const QChar kEuro(0x20AC);
constexpr double kSubtotalNudge = 0.00000000001;

// Templates whose numbers count only on the rows of three-character account codes.
const QSet<QString>& accountTotalTemplates()
{
    static const QSet<QString> names{
        QStringLiteral("FMIZAN.LST"),     QStringLiteral("FMIZAN0.LST"),  QStringLiteral("FMIZAN1.LST"),
        QStringLiteral("FMIZANKUM0.LST"), QStringLiteral("FMIZAN2.LST"),  QStringLiteral("FMIZAN3.LST"),
        QStringLiteral("FMIZANX.LST"),    QStringLiteral("FMUHFISI.RPF"), QStringLiteral("YEVDEF.RPR")};
    return names;
}

const QSet<QString>& trialBalanceTemplates()
{
    static const QSet<QString> names{QStringLiteral("FMIZAN.LST"), QStringLiteral("FMIZAN2.LST"),
                                     QStringLiteral("FMIZANKUM0.LST"), QStringLiteral("FMIZAN3.LST"),
                                     QStringLiteral("FMIZANX.LST")};
    return names;
}

// s padded with c up to length, then one more c: the rules under bands and groups.
QString rule(QString s, QChar c, int length)
{
    // Example: rule(" ", '_', 4) pads to " ___" and returns " ____", one character longer than the
    // length. A string already at or past the length only gains the one character.
    while (s.size() < length)
        s += c;
    return s + c;
}

// Reads two characters at the given position. A non-number, a value outside 0-200 or a position
// past the end gives 0, which still indexes the slot arrays.
int twoDigits(const QString& inner, int at)
{
    bool ok = false;
    const int value = inner.mid(at, 2).toInt(&ok);
    return ok && value >= 0 && value <= kMaxColumns ? value : 0;
}

QString baSuffix(double value)
{
    if (value > 0)
        return QStringLiteral(" (B)");
    if (value < 0)
        return QStringLiteral(" (A)");
    return QStringLiteral(" (-)");
}

}  // namespace

// A bracketed field of the band line. pos and width include both brackets. x and y name other
// columns by slot, where column k has slot k + 1.
struct TextReportGenerator::Column {
    int pos = 0;
    int width = 0;
    QChar mark;
    Align align = Align::Left;
    bool totalled = false;     // in the totals line
    bool subtotalled = false;  // in group and subgroup subtotals
    bool groupKey = false;
    bool subKey = false;
    bool rowNumber = false;
    bool computed = false;
    bool difference = false;  // "&&": the running difference of the totals
    bool ba = false;
    int x = 0, y = 0;
    QChar op;
    double scale = 1;
    int decimals = 0;
    bool decimalsSet = false;
    int totalDecimals = 0;
    QString name;
    int field = -1;
    bool currencyField = false;
};

// cur holds the current row's values by slot. sub, grp and tot hold running sums for the subgroup,
// the group and the whole report. out gathers the generated lines, which are inserted into the
// template only at the end.
struct TextReportGenerator::Band {
    QString line;  // the band line with its braces blanked
    int length = 0;
    int brace = 0;
    int minimum = 0;
    std::vector<Column> columns;
    bool hasGroup = false;
    bool hasSub = false;
    std::vector<double> cur, sub, grp, tot;
    QString prevGroup, prevSub, rowSub;
    int rows = 0, rowsGroup = 0, rowsSub = 0;
    bool asked = false;
    QStringList out;
};

void TextReportGenerator::parseBand(Band& band, const QString& line)
{
    band.line = line;
    // brace records where the first "{" was, so ruleLine can indent to it. Both braces become
    // blanks, so the column positions keep their offsets.
    band.brace = int(line.indexOf(QLatin1Char('{')));
    band.line.replace(QLatin1Char('{'), QLatin1Char(' '));
    band.line.replace(QLatin1Char('}'), QLatin1Char(' '));
    band.length = int(band.line.size());
    // Scans "[...]" pairs from left to right. It stops at the first "[" with no "]" after it, or
    // when the column cap is reached.
    for (int from = 0; band.columns.size() < size_t(kMaxColumns);) {
        const int open = int(band.line.indexOf(QLatin1Char('['), from));
        const int close = open < 0 ? -1 : int(band.line.indexOf(QLatin1Char(']'), open));
        if (close < 0)
            break;
        Column c;
        c.pos = open;
        c.width = close - open + 1;
        from = close + 1;
        QString inner = band.line.mid(open + 1, c.width - 2);
        c.scale = takeScale(inner);
        c.ba = inner.contains(QLatin1String("BA"));
        c.mark = inner.isEmpty() ? QChar() : inner[0];
        const QChar second = inner.size() > 1 ? inner[1] : QChar();
        const bool digit = second.isDigit();
        switch (c.mark.unicode()) {
        case '>': c.align = Align::Right; break;
        case '+':
            c.align = Align::Right;
            c.totalled = c.subtotalled = true;
            break;
        case '~':
            c.align = Align::Right;
            c.totalled = c.subtotalled = true;
            // A digit after "~" sets the places for both rows and totals. Without it, rows print 0
            // decimals and totals print 2. For example, "[~3X]" gives 3 and 3, while "[~X]" gives
            // 0 and 2.
            c.decimals = digit ? second.digitValue() : 0;
            c.totalDecimals = digit ? c.decimals : 2;
            c.decimalsSet = true;
            break;
        case '|':
            c.align = Align::Right;
            c.decimals = digit ? second.digitValue() : 0;
            c.decimalsSet = true;
            break;
        case '$':
            c.align = Align::Right;
            c.totalled = c.subtotalled = true;
            c.decimals = c.totalDecimals = 2;
            c.decimalsSet = true;
            break;
        case ':': c.align = Align::Centre; break;
        case '^': c.groupKey = band.hasGroup = true; break;
        case '_': c.subKey = band.hasSub = true; break;
        default:
            // The euro mark is subtotalled but not totalled, so it appears in group and subgroup
            // footers but stays blank in the final totals line.
            if (c.mark == kEuro) {
                c.align = Align::Right;
                c.subtotalled = true;
                c.decimals = c.totalDecimals = 2;
                c.decimalsSet = true;
            }
        }
        // The mark, and the digit after "~" or "|", are blanked so they do not become part of the
        // field name read from inner.
        if (QStringLiteral(">+~|$:^_").contains(c.mark) || c.mark == kEuro) {
            inner[0] = QLatin1Char(' ');
            if ((c.mark == QLatin1Char('~') || c.mark == QLatin1Char('|')) && digit)
                inner[1] = QLatin1Char(' ');
        }
        c.rowNumber = second == QLatin1Char('#');
        c.computed = second == QLatin1Char('&');
        // After "&" come two digits for x, one operator character and two digits for y. "&&"
        // shifts the layout by one. For example, "[+&01-02]" gives x = 1, op '-', y = 2, that is
        // the first column minus the second.
        if (c.computed) {
            c.difference = inner.size() > 2 && inner[2] == QLatin1Char('&');
            const int at = c.difference ? 3 : 2;
            c.x = twoDigits(inner, at);
            c.op = inner.size() > at + 2 ? inner[at + 2] : QChar();
            c.y = twoDigits(inner, at + 3);
            if (c.ba)
                c.totalDecimals = 2;
        }
        if (!c.rowNumber && !c.computed) {
            c.name = nameOf(inner);
            c.field = resolveField(m_detail, c.name);
            c.currencyField = c.field >= 0 && m_detail->fieldKind(c.field) == db::FieldKind::Currency;
            if (c.currencyField && !c.decimalsSet)
                c.decimals = c.totalDecimals = 2;
        }
        band.columns.push_back(c);
    }
    // Slot indices run from 0 to 200: twoDigits can return 0 and column slots go up to 200. Sizing
    // the arrays to 201 keeps every reference in range.
    const size_t columnSlots = size_t(kMaxColumns) + 1;
    band.cur.assign(columnSlots, 0);
    band.sub.assign(columnSlots, 0);
    band.grp.assign(columnSlots, 0);
    band.tot.assign(columnSlots, 0);
}

void TextReportGenerator::ExpandDetailBand()
{
    QString line = m_lines[m_index];
    // A row minimum is the two digits right after "}" when at least three characters follow it.
    const int close = int(line.indexOf(QLatin1Char('}')));
    int minimum = 0;
    // For example, "}05xx" sets a minimum of 5 rows. "}05" has only two characters after the
    // brace, so it sets none, and a non-number gives 0.
    if (line.size() - close - 1 >= 3) {
        bool ok = false;
        minimum = line.mid(close + 1, 2).toInt(&ok);
        if (!ok)
            minimum = 0;
    }
    line.truncate(close + 1);
    textReportState().PageHeader1 = m_index >= 2 ? m_lines[m_index - 2] : QString();
    textReportState().PageHeader2 = m_index >= 1 ? m_lines[m_index - 1] : QString();
    // The conditions text is trimmed, led by one blank and cut to one character less than the band
    // line. It goes above the two header lines, followed by an empty line. That adds two lines
    // before the band line, so m_index moves by 2 to stay on it.
    if ((m_upperName.contains(QLatin1String(".RPR")) || m_upperName.contains(QLatin1String(".LST")))
        && !textReportState().ReportConditionsText.isEmpty()) {
        textReportState().ReportConditionsText = (QLatin1Char(' ') + textReportState().ReportConditionsText.trimmed())
                                                     .left(qMax(int(line.size()) - 1, 0));
        const int at = qMax(m_index - 2, 0);
        m_lines.insert(at, QString());
        m_lines.insert(at, textReportState().ReportConditionsText);
        m_index += 2;
    }
    // The band line itself becomes a single blank. The generated lines are later inserted in front
    // of it.
    m_lines[m_index] = QStringLiteral(" ");
    if (!m_detail)
        return;

    Band band;
    band.minimum = minimum;
    parseBand(band, line);
    m_detail->first();
    m_detail->holdControls(true);
    // On any exception the cursor returns to the first row and the controls are released before
    // the exception is rethrown. This leaves the dataset as it would be after a normal pass.
    try {
        while (!m_detail->atEnd()) {
            emitSplit(band, buildRow(band));
            ++band.rows;
            ++band.rowsGroup;
            ++band.rowsSub;
            m_detail->next();
        }
    } catch (...) {
        m_detail->first();
        m_detail->holdControls(false);
        throw;
    }
    m_detail->first();
    m_detail->holdControls(false);

    // Footers subtract cur from their sums to leave out the row that caused a break. Zeroing cur
    // here makes the final footers print the full sums.
    std::fill(band.cur.begin(), band.cur.end(), 0);
    // The last subgroup gets a footer only if it has rows. groupFooter prints a footer only once a
    // group key has been seen, and with title false it adds no heading.
    if (band.hasSub && band.rowsSub > 0)
        subgroupFooter(band, true, false, {});
    groupFooter(band, false, {});
    put(band, ruleLine(band));
    // Slots 5 and 6 (the fifth and sixth columns) get the positive part of the difference between
    // slots 3 and 4. For example, tot[3] = 100 and tot[4] = 40 give 60 and 0.
    if (trialBalanceTemplates().contains(m_upperName) && sessionSettings().TrialBalanceByDifference) {
        band.tot[5] = qMax(0.0, band.tot[3] - band.tot[4]);
        band.tot[6] = qMax(0.0, band.tot[4] - band.tot[3]);
    }
    emitSplit(band, totalsLine(band, band.tot, false));
    // The padding compares the row count, not the output lines, with the minimum. For example, 3
    // rows with a minimum of 5 add 2 empty lines.
    for (int r = band.rows; r < band.minimum; ++r)
        put(band, QString());
    if (configOn(TextPrintSetting::ListedPartLine) && !m_upperName.contains(QLatin1String(".RPF"))) {
        put(band, QStringLiteral(" "));
        put(band, QStringLiteral(" _______________"));
        put(band, Translate(QStringLiteral(" Listelenen")) + QString::asprintf("%5d", band.rows));
    }
    for (int k = 0; k < band.out.size(); ++k)
        m_lines.insert(m_index + k, band.out[k]);
    m_index += int(band.out.size());
}

QString TextReportGenerator::buildRow(Band& band)
{
    std::fill(band.cur.begin(), band.cur.end(), 0);
    band.rowSub.clear();
    QString row = band.line;
    // Columns are filled left to right. When the group key column is reached, cur and grp include
    // only the columns to its left, and the break subtracts exactly those. This keeps each
    // footer's sums free of the new row wherever the key column sits.
    for (size_t k = 0; k < band.columns.size(); ++k) {
        Column& c = band.columns[k];
        const int o = int(k) + 1;
        const QString keyText = columnValue(band, c, o);
        row.replace(c.pos, c.width, fitToWidth(keyText, c.width, c.align));
        if (c.groupKey && keyText != band.prevGroup) {
            if (band.hasSub && band.rowsSub > 0)
                subgroupFooter(band, true, false, {});
            groupFooter(band, true, keyText);
            // Clearing prevSub ensures the first row of the new group differs from it, so a
            // subgroup title follows the group heading.
            if (band.hasSub)
                band.prevSub.clear();
            band.prevGroup = keyText;
        }
        if (c.subKey)
            band.rowSub = keyText;
    }
    if (band.hasSub && band.rowSub != band.prevSub) {
        // Right after a group break rowsGroup is 0. In that case only the subgroup title is
        // printed, because the footer was already closed before the group footer.
        subgroupFooter(band, band.rowsGroup > 0, true, band.rowSub);
        band.prevSub = band.rowSub;
    }
    if (boldRow())
        row = boldCode(TextPrintSetting::BoldOnCode) + row + boldCode(TextPrintSetting::BoldOffCode);
    return row;
}

QString TextReportGenerator::columnValue(Band& band, Column& c, int o)
{
    if (c.rowNumber)
        return QString::number(band.rows + 1);
    double value = 0;
    // Each of the three sums gets its own running difference at slot o. The value shown comes from
    // the innermost level the band has.
    if (c.difference) {
        for (auto* totals : {&band.tot, &band.grp, &band.sub})
            (*totals)[size_t(o)] = (*totals)[size_t(c.x)] - (*totals)[size_t(c.y)];
        value = (band.hasSub ? band.sub : band.hasGroup ? band.grp : band.tot)[size_t(o)];
    } else if (c.computed) {
        // cur is zeroed per row and filled in column order. A reference to a column to the right
        // of this one therefore reads 0.
        const double a = band.cur[size_t(c.x)], b = band.cur[size_t(c.y)];
        switch (c.op.unicode()) {
        case '+': value = a + b; break;
        case '-': value = a - b; break;
        case '*': value = a * b; break;
        case '/': value = b == 0 ? 0 : a / b; break;
        default: break;
        }
        band.cur[size_t(o)] = value;
        band.tot[size_t(o)] += value;
        band.grp[size_t(o)] += value;
        band.sub[size_t(o)] += value;
    } else {
        if (c.field < 0) {
            // On the first row every unresolved column asks. After that, only one question is
            // asked. Names starting with "3" never ask. Declining aborts the report. Either way
            // the column prints empty and adds nothing.
            if ((band.rows == 0 || !band.asked) && !c.name.startsWith(QLatin1Char('3'))) {
                band.asked = true;
                if (!ConfirmMsg(c.name + Translate(QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?"))))
                    abortSilently();
            }
            return {};
        }
        const QVariant v = m_detail->value(c.field);
        const db::FieldKind kind = m_detail->fieldKind(c.field);
        if (!db::isNumericKind(kind)) {
            const QString text = db::valueText(v, kind);
            // A name containing SAAT or TIME, in any case, is shortened to hours and minutes. For
            // example, "13:45:20" becomes "13:45". Text that parses neither way is kept.
            if (!c.name.toUpper().contains(QLatin1String("SAAT")) && !c.name.toUpper().contains(QLatin1String("TIME")))
                return text;
            const QDateTime dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(text, Qt::ISODate);
            const QTime time = dt.isValid() ? dt.time() : QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : text;
        }
        value = v.toDouble();
        if (accountTotalTemplates().contains(m_upperName)) {
            const int code = m_detail->fieldIndex(QStringLiteral("KODU"));
            // For these templates only rows whose KODU has exactly three characters add to tot and
            // grp. cur and sub are left untouched.
            if (code >= 0 && m_detail->value(code).toString().size() == 3) {
                band.tot[size_t(o)] += value;
                band.grp[size_t(o)] += value;
            }
        } else {
            band.cur[size_t(o)] = value;
            band.tot[size_t(o)] += value;
            band.grp[size_t(o)] += value;
            band.sub[size_t(o)] += value;
        }
    }
    // Scale changes only the printed text; the sums keep the raw value. Computed columns always
    // print 2 decimals.
    QString text = formatNumber(value * c.scale, c.computed ? 2 : c.decimals);
    if (c.computed && c.ba)
        text += baSuffix(value);
    return text;
}

// The band line with every summed column showing its value and every other column blank.
QString TextReportGenerator::totalsLine(const Band& band, const std::vector<double>& values, bool subtotal) const
{
    QString line = band.line;
    for (size_t k = 0; k < band.columns.size(); ++k) {
        const Column& c = band.columns[k];
        QString text;
        if (subtotal ? c.subtotalled : c.totalled) {
            const double value = values[k + 1];
            text = formatNumber(value * c.scale, c.totalDecimals);
            if (c.computed && c.ba)
                text += baSuffix(value);
        }
        line.replace(c.pos, c.width, fitToWidth(text, c.width, Align::Right));
    }
    return line;
}

void TextReportGenerator::groupFooter(Band& band, bool title, const QString& newKey)
{
    if (!band.prevGroup.isEmpty()) {
        const int end = band.line.contains(kSplit) ? int(band.line.indexOf(kSplit)) : band.length;
        // The rule stops before the split character when the line has one.
        put(band, rule(QStringLiteral(" "), QLatin1Char('_'), end - 3));
        std::vector<double> values(band.grp.size());
        for (size_t o = 0; o < values.size(); ++o)
            values[o] = band.grp[o] - band.cur[o] + kSubtotalNudge;
        // The count label is 12 characters. It overwrites the first 12 characters of the subtotal
        // line, including any column text there.
        emitSplit(band, totalsLine(band, values, true).replace(0, 12, QString::asprintf(" Adet : %4d", band.rowsGroup)));
        put(band, QString());
    }
    // A heading is added only when a row follows. The final call passes title false, and atEnd
    // guards the rest.
    if (title && !m_detail->atEnd()) {
        QString heading;
        if (m_upperName.contains(QLatin1String("YEVDEF"))) {
            heading = QLatin1Char(' ') + newKey.left(qMax(band.length - 4, 0));
            if (configOn(TextPrintSetting::BoldByFontField))
                heading = boldCode(TextPrintSetting::BoldOnCode) + heading + boldCode(TextPrintSetting::BoldOffCode);
        } else {
            heading = QStringLiteral(" Grup : ") + newKey.left(qMax(band.length - 6, 0));
        }
        put(band, heading);
        put(band, rule(QStringLiteral(" "), QLatin1Char('.'), int(heading.size()) - 1));
    }
    // The new group's sums start from this row's already-added values. rowsGroup is reset, and the
    // row is counted after buildRow returns.
    band.grp = band.cur;
    band.rowsGroup = 0;
}

void TextReportGenerator::subgroupFooter(Band& band, bool footer, bool title, const QString& newKey)
{
    if (footer && !band.prevSub.isEmpty()) {
        put(band, rule(QStringLiteral("   "), QLatin1Char('.'), band.length - 3));
        std::vector<double> values(band.sub.size());
        for (size_t o = 0; o < values.size(); ++o)
            values[o] = band.sub[o] - band.cur[o] + kSubtotalNudge;
        // "   Adet:%4d" is also 12 characters and replaces the start of the line in the same way.
        emitSplit(band, totalsLine(band, values, true).replace(0, 12, QString::asprintf("   Adet:%4d", band.rowsSub)));
        put(band, QString());
    }
    if (title && !m_detail->atEnd())
        put(band,
            (QStringLiteral("   Alt Grup : ") + newKey.left(qMax(band.length - 6, 0)))
                .leftJustified(band.length - 1, QLatin1Char('.')));
    band.sub = band.cur;
    band.rowsSub = 0;
}

QString TextReportGenerator::ruleLine(const Band& band) const
{
    const int end = band.line.contains(kSplit) ? int(band.line.indexOf(kSplit)) : band.length;
    QString line = QStringLiteral(" ");
    // Example: a brace at 4 on a 20-character line without a split gives " " padded to 4
    // characters, then "=" up to 18, then one more "=", 19 characters in all.
    while (line.size() < band.brace)
        line += QLatin1Char(' ');
    return rule(line, QLatin1Char('='), end - 2);
}

void TextReportGenerator::put(Band& band, const QString& line)
{
    band.out << line;
}

void TextReportGenerator::emitSplit(Band& band, const QString& line)
{
    const int split = int(line.indexOf(kSplit));
    if (split < 0) {
        band.out << line;
        return;
    }
    // Only the first split character divides the line, and it is dropped. The second part is cut
    // to 255 characters.
    band.out << line.left(split) << line.mid(split + 1, 255);
}

bool TextReportGenerator::boldRow() const
{
    if (!configOn(TextPrintSetting::BoldByFontField))
        return false;
    const int font = m_detail->fieldIndex(QStringLiteral("Font"));
    // A row prints bold only when the setting is on and the dataset has a Font field equal to 1.
    return font >= 0 && m_detail->value(font).toInt() == 1;
}

QString TextReportGenerator::boldCode(TextPrintSetting which) const
{
    bool ok = false;
    const int code = config(which).toInt(&ok);
    // ESC is followed by the configured code. When the setting is not a number, the setting's
    // default code is used instead.
    return QString(QChar(27)) + QChar(ok ? code : settingEntry(which).defaultValue().toInt());
}
