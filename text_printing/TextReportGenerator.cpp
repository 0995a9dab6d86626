/*
 * Turns a text template into report lines. generate walks the lines in order: an SQL marker and
 * the query below it are replaced by a fresh detail rowset, each band line is expanded through
 * ExpandDetailBand, and every other line has its printer commands converted and its bracket
 * placeholders filled. A placeholder first tries the reserved names (user, dates, time, titles),
 * then a field of the master's current row. m_lines is edited in place, so m_index follows the
 * working list while m_templateLine counts template lines for error messages. A marker must come
 * before the bands that read its rows, since it replaces m_detail only from that point on.
 */
#include "text_printing/TextReportGenerator.h"

#include "session/SettingRead.h"
#include "text_printing/TextPrintConfig.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "platform/NumberText.h"
#include "platform/Translate.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"
#include "text_printing/Iconv.h"
#include "text_printing/NumberWords.h"
#include "text_printing/PrinterCommands.h"
#include "text_printing/TemplateValues.h"

#include <QDir>
#include <QFile>

namespace {

// A line containing this run of characters anywhere is a marker: it is dropped, and the line after
// it is taken as query text.
const QString kSqlMarker = QStringLiteral(">>>>>>>>>>>>>>>");

bool isBandLine(const QString& line)
{
    // Both braces anywhere on the line make it a band line, whatever their order or count; such
    // lines skip the placeholder pass in generate.
    return line.contains(QLatin1Char('{')) && line.contains(QLatin1Char('}'));
}

bool isTimeName(const QString& name)
{
    const QString upper = name.toUpper();
    // Matched as a substring in any case, so a field named, for instance, CIKISSAAT or TIMEIN is
    // printed through timeOfText.
    return upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"));
}

// Ordinary lines format only fractional and money fields as numbers: whole-number fields there are
// codes, IDs and bill numbers, which read wrong with thousands separators.
bool isOrdinaryLineNumber(db::FieldKind kind)
{
    using K = db::FieldKind;
    return kind == K::Float || kind == K::Currency || kind == K::BCD || kind == K::FMTBCD;
}

}  // namespace

TextReportGenerator::TextReportGenerator(TextReportRequest request)
    : m_request(std::move(request)), m_upperName(m_request.name.toUpper()), m_master(m_request.master), m_detail(m_request.detail)
{
}

TextReportGenerator::~TextReportGenerator() = default;

QString TextReportGenerator::templatePath(const QString& name)
{
    // Templates live in the Tsr sub-folder of the program folder, and the name is appended as
    // given.
    return QDir(Environment::current().programFolder).filePath(QStringLiteral("Tsr/") + name);
}

QStringList TextReportGenerator::loadTemplate(const QString& name)
{
    const QString path = templatePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ShowError(
            Translate(QStringLiteral("%s Form Dosyasi Bulunamadi")).replace(QLatin1String("%s"), QDir::toNativeSeparators(path)));
    QString text = decodeTemplateText(file.readAll());
    // Windows line ends become single newlines, and one trailing newline is dropped so a file
    // ending in a line break gives no empty last line. An empty file yields no lines at all.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList TextReportGenerator::generate()
{
    return generate(loadTemplate(m_request.name));
}

QStringList TextReportGenerator::generate(const QStringList& templateLines)
{
    // This is a working copy: markers remove lines and bands may change the list, so the loop
    // re-reads its size on every pass.
    m_lines = templateLines;
    m_index = 0;
    m_templateLine = 0;
    while (m_index < m_lines.size()) {
        ++m_templateLine;
        // The marker branch does not advance m_index, because the marker and its query line are
        // removed and the next template line now sits at the same index.
        if (m_lines[m_index].contains(kSqlMarker)) {
            runSqlMarker();
            continue;
        }
        if (isBandLine(m_lines[m_index])) {
            ExpandDetailBand();
        } else {
            m_lines[m_index] = FillLinePlaceholders(ConvertPrinterCommands(m_lines[m_index]));
        }
        ++m_index;
    }
    return m_lines;
}

void TextReportGenerator::runSqlMarker()
{
    // A marker on the last line has no query, so it is only removed.
    m_lines.removeAt(m_index);
    if (m_index >= m_lines.size())
        return;
    // The query line counts as a template line too, which keeps later error line numbers in step
    // with the file.
    ++m_templateLine;
    // The query text gets the program date as an SQL date and the request's extra condition before
    // it runs.
    const QString sql = prepareTemplateSql(m_lines.takeAt(m_index), SQLDate(ProgramDate()), m_request.extraCondition);
    RunSQL(sql);
    // The rows of the query just run are wrapped and owned here. A later marker replaces them and
    // destroys the previous wrapper, so detail() reports the last one.
    m_ownedDetail = std::make_unique<DataSetRows>(FSDM->q);
    m_detail = m_ownedDetail.get();
}

QString TextReportGenerator::specialValue(const QString& name, bool* found) const
{
    *found = true;
    const Environment& env = Environment::current();
    // Reserved names shadow fields of the same name. Only UNVAN1 and NOVARTA match in any case;
    // the others must be upper case. Example: BUGUN+7 is the program date plus seven days, and
    // text after the plus that toIntOr cannot read adds 0 days.
    if (name == QLatin1String("PYETKILI"))
        return FSDM ? FSDM->User : QString();
    if (name == QLatin1String("GTARIH"))
        return env.today().toString(env.shortDateFormat);
    if (name == QLatin1String("BUGUN"))
        return ProgramDate().toString(env.shortDateFormat);
    if (name.startsWith(QLatin1String("BUGUN+")))
        return ProgramDate().addDays(toIntOr(name.mid(6), 0)).toString(env.shortDateFormat);
    // The name is known but blank: found stays true, so no field is looked up.
    if (name == QLatin1String("FILITRE"))
        return {};
    if (name.compare(QLatin1String("UNVAN1"), Qt::CaseInsensitive) == 0)
        return sessionSettings().CompanyTitle;
    if (name == QLatin1String("UNVAN2"))
        return sessionSettings().ReportTitle2;
    if (name == QLatin1String("BUSAAT"))
        return env.now().time().toString(env.timeFormat);
    if (name.compare(QLatin1String("NOVARTA"), Qt::CaseInsensitive) == 0) {
        const QString database = FSDM ? DatabaseNameOf(FSDM->DB) : QString();
        return configOr(settingEntry(TextPrintSetting::ReportHeading), database, database);
    }
    *found = false;
    return {};
}

// Index of the field a placeholder names: ".n" by position, else by name; -1 when absent.
int TextReportGenerator::resolveField(ReportRows* rows, const QString& name)
{
    if (!rows)
        return -1;
    // ".2" means the third field, since positions count from 0. A dot followed by something other
    // than an integer falls through to a lookup by that whole name.
    if (name.startsWith(QLatin1Char('.'))) {
        bool ok = false;
        const int position = name.mid(1).toInt(&ok);
        if (ok) {
            // An out-of-range position is reported together with the template line counted in
            // generate.
            if (position < 0 || position >= rows->fieldCount())
                ShowError(
                    Translate(QStringLiteral("Şablonun %1. satırında alan sırası hatalı: %2")).arg(m_templateLine).arg(name));
            return position;
        }
    }
    return rows->fieldIndex(name);
}

QString TextReportGenerator::fieldValueText(ReportRows* rows, const QString& name, bool words, double scale, int decimals,
                                            bool decimalsSet)
{
    // A name no field resolves to prints as the literal UNDEFINED, so it stands out in the output.
    const int index = resolveField(rows, name);
    if (index < 0)
        return QStringLiteral("UNDEFINED");
    const QVariant value = rows->value(index);
    const db::FieldKind kind = rows->fieldKind(index);
    // The checks run in this order: words mode, then time-named fields, then fractional and money
    // kinds, else the field's own text.
    if (words)
        return AmountInWords(value.toDouble());
    if (isTimeName(name))
        return timeOfText(db::valueText(value, kind));
    if (isOrdinaryLineNumber(kind)) {
        // Money fields default to 2 places unless the placeholder set them. [>TUTAR] on a Currency
        // 1234.5 gives 2 places, on a Float gives 0; [~3TUTAR] gives 3 for either. The value is
        // multiplied by the placeholder's scale first.
        const int places = !decimalsSet && kind == db::FieldKind::Currency ? 2 : decimals;
        return formatNumber(value.toDouble() * scale, places);
    }
    return db::valueText(value, kind);
}

QString TextReportGenerator::FillLinePlaceholders(const QString& line)
{
    QString result = line;
    int from = 0;
    for (;;) {
        const int open = int(result.indexOf(QLatin1Char('['), from));
        // The search for ']' starts at '[', so a '[' with no closing bracket after it ends the
        // scan and leaves the rest of the line as it is.
        const int close = open < 0 ? -1 : int(result.indexOf(QLatin1Char(']'), open));
        if (close < 0)
            return result;
        // The width spans both brackets, so the value is fitted to all the columns the placeholder
        // took in the template: [>TUTAR    ] is 12 wide.
        const int width = close - open + 1;
        QString inner = result.mid(open + 1, width - 2);
        // takeScale runs before the marks are read and may change inner.
        const double scale = takeScale(inner);
        const bool words = inner.startsWith(QLatin1Char('%'));
        // The % is blanked, so the mark check below sees a blank and a word amount stays left
        // aligned.
        if (words)
            inner[0] = QLatin1Char(' ');
        Align align = Align::Left;
        int decimals = 0;
        bool decimalsSet = false;
        const QChar mark = inner.isEmpty() ? QChar() : inner[0];
        // Marks: > is right aligned with no fixed decimals; ~ is right aligned with 2 decimals or
        // the digit after it; the euro sign or $ is right aligned with 2 decimals; : is centred.
        // The mark and a ~ digit are blanked before the name is taken.
        if (mark == QLatin1Char('>') || mark == QLatin1Char('~') || mark == QChar(0x20AC) || mark == QLatin1Char('$')) {
            align = Align::Right;
            if (mark == QLatin1Char('~')) {
                decimalsSet = true;
                decimals = 2;
                if (inner.size() > 1 && inner[1].isDigit()) {
                    decimals = inner[1].digitValue();
                    inner[1] = QLatin1Char(' ');
                }
            } else if (mark != QLatin1Char('>')) {
                decimals = 2;
                decimalsSet = true;
            }
            inner[0] = QLatin1Char(' ');
        } else if (mark == QLatin1Char(':')) {
            align = Align::Centre;
            inner[0] = QLatin1Char(' ');
        }
        const QString name = nameOf(inner);
        bool special = false;
        // Lines outside bands read only the master's current row, never the detail.
        QString value = specialValue(name, &special);
        if (!special)
            value = fieldValueText(m_master, name, words, scale, decimals, decimalsSet);
        result.replace(open, width, fitToWidth(value, width, align));
        // Scanning resumes at open + width, where the placeholder originally ended.
        from = open + width;
    }
}
