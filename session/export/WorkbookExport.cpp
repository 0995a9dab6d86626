/*
 * Writes a dataset to an .xlsx workbook through libxlsxwriter in constant-memory mode, so cells
 * must be written from top to bottom. Writer lays out a title block in rows 1 to 3 and the column
 * captions in row 5. It then writes one sheet row per record from row 6, followed by a summary row
 * with SUM formulas for the number columns, widening each column as values are written. Values are
 * mapped by field kind to numbers, booleans, date serials or text; texts longer than a cell holds
 * are cut and listed in a warning. The workbook is closed on a worker thread through
 * ExportProgress::waitFor.
 */
#include "session/export/WorkbookExport.h"

#include "data/dataset/DataSet.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/TextCut.h"
#include "platform/Translate.h"
#include "session/export/ExportProgress.h"
#include "session/export/SpreadsheetNames.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

constexpr int kTitleRow = 4;            // row 5
constexpr int kFirstDataRow = 5;        // row 6
constexpr int kTitleBlockColumns = 26;  // A to Z
constexpr int kLastNamedColumn = 702;   // ZZ
constexpr int kMaxCellText = 32767;
constexpr double kMaxColumnWidth = 80;
constexpr qint64 kLargestExactInteger = qint64(1) << 53;  // a double holds every integer up to this
constexpr int kCutCellsListed = 20;

// Font heights of the export are given in pixels of a 96 dpi screen; the workbook wants points.
constexpr double points(int pixels)
{
    // Example: an 11-pixel font becomes 11 × 72 / 96 = 8.25 points.
    return pixels * 72.0 / 96.0;
}

[[noreturn]] void fail(const QString& what, lxw_error error)
{
    // Turns a libxlsxwriter error code into std::runtime_error carrying the library's text and the
    // place named by what.
    throw std::runtime_error(
        QStringLiteral("Excel dosyası yazılamadı (%1): %2").arg(what, QString::fromUtf8(lxw_strerror(error))).toStdString());
}

void check(lxw_error error, const char* what)
{
    if (error != LXW_NO_ERROR)
        fail(QString::fromLatin1(what), error);
}

// Qt's date letters as a spreadsheet number format ("dd.MM.yyyy HH:mm" -> "dd.mm.yyyy hh:mm").
QByteArray excelDateFormat(QString format)
{
    // The AP replacement comes after the M pass, so the M letters it brings in stay upper-case as
    // AM/PM needs.
    format.replace(QLatin1Char('M'), QLatin1Char('m')).replace(QLatin1Char('H'), QLatin1Char('h'));
    format.replace(QLatin1String("AP"), QLatin1String("AM/PM"));
    return format.toUtf8();
}

enum class CellKind { Text, Number, Boolean, Date, DateTime, Time, Blank };

CellKind cellKind(db::FieldKind kind)
{
    using db::FieldKind;
    // Numeric kinds are tested before the switch, so every numeric kind becomes a Number; Blob
    // fields give blank cells and any unlisted kind is written as text.
    if (db::isNumericKind(kind))
        return CellKind::Number;
    switch (kind) {
    case FieldKind::Boolean: return CellKind::Boolean;
    case FieldKind::Date: return CellKind::Date;
    case FieldKind::DateTime: return CellKind::DateTime;
    case FieldKind::Time: return CellKind::Time;
    case FieldKind::Blob: return CellKind::Blank;
    default: return CellKind::Text;
    }
}

// How a value of a numeric field goes into its cell: a number when a double holds it exactly,
// text for the whole numbers beyond that, nothing for infinities and NaN (which no reader accepts).
enum class NumberCell { Number, Text, Empty };

NumberCell numberCellOf(const QVariant& value, db::FieldKind kind, double& number)
{
    if (db::isIntegerKind(kind)) {
        const qint64 whole = value.toLongLong();
        // Example: 2^53 + 1 = 9007199254740993 is beyond the limit and goes as text, because as a
        // double it would read 9007199254740992.
        if (whole > kLargestExactInteger || whole < -kLargestExactInteger)
            return NumberCell::Text;
    }
    // Non-integer kinds get no range test; only infinities and NaN are kept out of the sheet.
    number = value.toDouble();
    return std::isfinite(number) ? NumberCell::Number : NumberCell::Empty;
}

// A text cut to what a cell holds, never inside a character.
QString cellText(const QString& text, bool& cut)
{
    // The cut flag lets the caller record the cell for the warning shown after the file is saved.
    cut = text.size() > kMaxCellText;
    return cut ? cutAtWholeCharacter(text, kMaxCellText) : text;
}

// One exported field: its dataset index, its field kind, how its cells are written, their format,
// and the widest content seen so far in characters, which later sets the column width.
struct Column {
    int field;
    db::FieldKind fieldKind;
    CellKind kind;
    lxw_format* format;
    double width;
};

class Writer {
public:
    Writer(const QString& path, const WorkbookTitles& titles) : m_titles(titles)
    {
        lxw_workbook_options options{};
        // Rows go to disk as they are written: a list of any length fits in a few megabytes.
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(path.toUtf8().constData(), &options);
        if (!m_book)
            throw std::runtime_error(QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(path).toStdString());
        // An empty sheet name falls back to "Sayfa1".
        m_sheet = workbook_add_worksheet(m_book, titles.sheetName.isEmpty() ? "Sayfa1" : titles.sheetName.toUtf8().constData());
        if (!m_sheet) {
            // The book is closed here because a destructor does not run for an object whose
            // constructor throws.
            workbook_close(m_book);
            throw std::runtime_error(
                QStringLiteral("Çalışma sayfası adı kabul edilmedi: %1").arg(titles.sheetName).toStdString());
        }
        makeFormats();
    }
    ~Writer()
    {
        // m_book is null once closeInBackground has taken it, so only a book left open, for
        // example after a write threw, is closed here.
        if (m_book)
            workbook_close(m_book);
    }

    void write(const db::DataSet& dataSet, ExportProgress& progress);

private:
    lxw_format* font(double size, bool bold = false)
    {
        // Each call adds a new format to the workbook, which is why formats are made once and kept
        // in members or in m_numberFormats.
        lxw_format* f = workbook_add_format(m_book);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, size);
        if (bold)
            format_set_bold(f);
        return f;
    }
    lxw_format* fill(lxw_format* f, lxw_color_t colour)
    {
        // Without colours no pattern or background is set, so the cell gets no fill.
        if (m_titles.colours) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, colour);
        }
        return f;
    }
    void makeFormats();
    lxw_format* dataCell(const QByteArray& numberFormat);
    lxw_format* dataFormat(CellKind kind);
    lxw_format* columnFormat(const db::FieldDef& def, CellKind kind);
    void writeTitleBlock(int columns);
    void writeColumnTitles(QVector<Column>& columns, const db::DataSet& dataSet);
    void writeRow(int sheetRow, int dataRow, QVector<Column>& columns, const db::DataSet& dataSet);
    void writeSummary(int sheetRow, int rows, const QVector<Column>& columns, const QVector<double>& sums);
    void closeInBackground(ExportProgress& progress);
    void writeText(lxw_row_t row, lxw_col_t col, const QString& text, Column& column);
    void writeDate(lxw_row_t row, lxw_col_t col, const QDateTime& value, const QString& format, Column& column);
    void tellCutCells() const;

    // A reference: the WorkbookTitles passed in must outlive the Writer, which WriteWorkbook
    // ensures by using the Writer within one expression.
    const WorkbookTitles& m_titles;
    // References such as "B7" of the cells whose text was cut.
    QStringList m_cutCells;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_small = nullptr;
    lxw_format* m_smallRight = nullptr;
    lxw_format* m_heading = nullptr;
    lxw_format* m_columnTitle = nullptr;
    lxw_format* m_data = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    lxw_format* m_time = nullptr;
    lxw_format* m_summary = nullptr;
    QHash<QString, lxw_format*> m_numberFormats;  // by display format, each made once
};

lxw_format* Writer::dataCell(const QByteArray& numberFormat)
{
    // All data cells share the same Arial 8.25-point black text, thin border and optional fill;
    // they differ only in the number format.
    lxw_format* f = fill(font(points(11)), 0xFFFFCC);
    format_set_font_color(f, LXW_COLOR_BLACK);
    format_set_border(f, LXW_BORDER_THIN);
    if (!numberFormat.isEmpty())
        format_set_num_format(f, numberFormat.constData());
    return f;
}

// A number column keeps its grid's digit places when the workstation asks for it; spreadsheets read
// "#,##0.00" in the same letters whatever the region's separators are.
lxw_format* Writer::columnFormat(const db::FieldDef& def, CellKind kind)
{
    if (kind != CellKind::Number || !m_titles.gridNumberFormats || !db::isNumberDisplayFormat(def.displayFormat))
        return dataFormat(kind);
    // A reference into the hash, so a new display format is created and stored in one step, and
    // columns with the same format share one lxw_format.
    lxw_format*& format = m_numberFormats[def.displayFormat];
    if (!format)
        format = dataCell(def.displayFormat.toUtf8());
    return format;
}

void Writer::makeFormats()
{
    // These three formats set no font name, unlike the ones made through font().
    m_small = workbook_add_format(m_book);
    format_set_font_size(m_small, 8);
    m_smallRight = workbook_add_format(m_book);
    format_set_font_size(m_smallRight, 8);
    format_set_align(m_smallRight, LXW_ALIGN_RIGHT);
    m_heading = workbook_add_format(m_book);
    format_set_font_size(m_heading, 14);
    format_set_font_color(m_heading, 0x000080);
    format_set_align(m_heading, LXW_ALIGN_CENTER);

    m_columnTitle = fill(font(points(13), true), 0x004080);
    format_set_font_color(m_columnTitle, LXW_COLOR_WHITE);
    format_set_border(m_columnTitle, LXW_BORDER_THIN);

    const Environment& env = Environment::current();
    const auto data = [this](const QByteArray& numberFormat) { return dataCell(numberFormat); };
    m_data = data({});
    // The date, date-time and time formats follow the environment's Qt formats, converted by
    // excelDateFormat.
    m_date = data(excelDateFormat(env.shortDateFormat));
    m_dateTime = data(excelDateFormat(env.shortDateFormat + QLatin1Char(' ') + env.timeFormat));
    m_time = data(excelDateFormat(env.timeFormat));

    m_summary = fill(font(points(15), true), 0x800040);
    format_set_font_color(m_summary, LXW_COLOR_WHITE);
    format_set_text_wrap(m_summary);
    format_set_border(m_summary, LXW_BORDER_DOUBLE);
}

lxw_format* Writer::dataFormat(CellKind kind)
{
    switch (kind) {
    case CellKind::Date: return m_date;
    case CellKind::DateTime: return m_dateTime;
    case CellKind::Time: return m_time;
    default: return m_data;
    }
}

void Writer::writeTitleBlock(int columns)
{
    // The workbook is written row by row, so the title block comes first; the cells and formats are
    // those the export has always put there after the data.
    // Column L(n) of the column names: never left of A, never right of ZZ.
    const lxw_col_t last = lxw_col_t(std::clamp(columns, 1, kLastNamedColumn) - 1);
    for (lxw_col_t c = 0; c < kTitleBlockColumns; ++c)
        worksheet_write_blank(m_sheet, 0, c, m_small);
    check(worksheet_write_string(m_sheet, 0, 0, m_titles.product.toUtf8().constData(), m_small), "A1");
    check(worksheet_write_string(m_sheet, 0, last, m_titles.date.toUtf8().constData(), m_smallRight), "tarih");
    for (lxw_col_t c = 0; c < kTitleBlockColumns; ++c)
        worksheet_write_blank(m_sheet, 1, c, m_small);
    check(worksheet_write_string(m_sheet, 1, 0, m_titles.company.toUtf8().constData(), m_small), "A2");
    check(worksheet_write_string(m_sheet, 1, last, m_titles.time.toUtf8().constData(), m_smallRight), "saat");
    const QByteArray title = m_titles.title.trimmed().toUtf8();
    // A merged range needs at least two cells, so with a single column the heading goes into A3
    // alone.
    if (last > 0)
        check(worksheet_merge_range(m_sheet, 2, 0, 2, last, title.constData(), m_heading), "A3");
    else
        check(worksheet_write_string(m_sheet, 2, 0, title.constData(), m_heading), "A3");
    // The heading format continues past the merged range up to column Z.
    for (lxw_col_t c = last + 1; c < kTitleBlockColumns; ++c)
        worksheet_write_blank(m_sheet, 2, c, m_heading);
}

void Writer::writeColumnTitles(QVector<Column>& columns, const db::DataSet& dataSet)
{
    for (int c = 0; c < columns.size(); ++c) {
        const QString label = dataSet.field(columns[c].field)->displayLabel();
        // The caption's length is the starting width; writeRow only ever widens it.
        columns[c].width = label.size();
        check(worksheet_write_string(m_sheet, kTitleRow, lxw_col_t(c), label.toUtf8().constData(), m_columnTitle), "başlık");
    }
}

void Writer::writeRow(int sheetRow, int dataRow, QVector<Column>& columns, const db::DataSet& dataSet)
{
    for (int c = 0; c < columns.size(); ++c) {
        Column& column = columns[c];
        const QVariant value = dataSet.valueAt(dataRow, column.field);
        const lxw_row_t r = lxw_row_t(sheetRow);
        const lxw_col_t col = lxw_col_t(c);
        // Invalid and null values, and every Blob cell, become formatted blanks, so borders and
        // fill run on unbroken.
        if (!value.isValid() || value.isNull() || column.kind == CellKind::Blank) {
            worksheet_write_blank(m_sheet, r, col, column.format);
            continue;
        }
        switch (column.kind) {
        case CellKind::Number: {
            double number = 0;
            switch (numberCellOf(value, column.fieldKind, number)) {
            case NumberCell::Number:
                worksheet_write_number(m_sheet, r, col, number, column.format);
                // The width counts up to 15 significant digits; for example, 1234.5 counts as 6
                // characters.
                column.width = std::max<double>(column.width, QString::number(number, 'g', 15).size());
                break;
            // An integer too large for a double goes in as its decimal digits, so no digit is
            // lost.
            case NumberCell::Text: writeText(r, col, QString::number(value.toLongLong()), column); break;
            case NumberCell::Empty: worksheet_write_blank(m_sheet, r, col, column.format); break;
            }
            break;
        }
        case CellKind::Boolean:
            worksheet_write_boolean(m_sheet, r, col, value.toBool(), column.format);
            column.width = std::max(column.width, 5.0);
            break;
        case CellKind::Date:
            // A date goes in as midnight of its day, so its serial is a whole number.
            writeDate(r, col, QDateTime(value.toDate(), QTime(0, 0)), Environment::current().shortDateFormat, column);
            column.width = std::max(column.width, 10.0);
            break;
        case CellKind::DateTime:
            writeDate(r, col, value.toDateTime(),
                      Environment::current().shortDateFormat + QLatin1Char(' ') + Environment::current().timeFormat, column);
            column.width = std::max(column.width, 19.0);
            break;
        case CellKind::Time:
            // A time is a fraction of a day: 06:00 is 21600000 ms, which gives 0.25.
            worksheet_write_number(m_sheet, r, col, value.toTime().msecsSinceStartOfDay() / 86400000.0, column.format);
            column.width = std::max(column.width, 8.0);
            break;
        default: writeText(r, col, value.toString(), column);
        }
    }
}

void Writer::writeText(lxw_row_t row, lxw_col_t col, const QString& text, Column& column)
{
    bool cut = false;
    const QString kept = cellText(text, cut);
    if (cut)
        m_cutCells << SpreadsheetColumnName(int(col) + 1) + QString::number(row + 1);
    check(worksheet_write_string(m_sheet, row, col, kept.toUtf8().constData(), column.format), "hücre");
    column.width = std::max<double>(column.width, kept.size());
}

void Writer::writeDate(lxw_row_t row, lxw_col_t col, const QDateTime& value, const QString& format, Column& column)
{
    // Spreadsheets count days from 1900: an earlier date has no serial and goes as its text.
    if (value.date() < QDate(1900, 1, 1)) {
        writeText(row, col, value.toString(format), column);
        return;
    }
    // Dates from 1 January 1900 on are stored as serial numbers, so the column's date format shows
    // them.
    worksheet_write_number(m_sheet, row, col, ExcelSerial(value), column.format);
}

void Writer::tellCutCells() const
{
    if (m_cutCells.isEmpty())
        return;
    // Only the first 20 references are listed: 25 cut cells show 20 references followed by "
    // (+5)".
    QString cells = m_cutCells.mid(0, kCutCellsListed).join(QStringLiteral(", "));
    if (m_cutCells.size() > kCutCellsListed)
        cells += QStringLiteral(" (+%1)").arg(m_cutCells.size() - kCutCellsListed);
    ShowWarning(Translate(QStringLiteral("Bir hücreye sığmayan metinler 32.767 karakterde kesildi: ")) + cells);
}

void Writer::writeSummary(int sheetRow, int rows, const QVector<Column>& columns, const QVector<double>& sums)
{
    for (int c = 0; c < columns.size(); ++c) {
        const lxw_col_t col = lxw_col_t(c);
        if (columns[c].kind != CellKind::Number) {
            worksheet_write_blank(m_sheet, lxw_row_t(sheetRow), col, m_summary);
            continue;
        }
        // With no data rows there is no range to sum, so a plain 0 goes in.
        if (rows == 0) {
            worksheet_write_number(m_sheet, lxw_row_t(sheetRow), col, 0, m_summary);
            continue;
        }
        const QString letters = SpreadsheetColumnName(c + 1);
        // Data runs from sheet row 6 to row 5 + rows; for example, 10 rows in column B give
        // =SUM(B6:B15).
        const QByteArray formula =
            QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(kFirstDataRow + 1).arg(kFirstDataRow + rows).toUtf8();
        // sums[c] is stored as the formula's cached result, which a reader can show without
        // recalculating.
        worksheet_write_formula_num(m_sheet, lxw_row_t(sheetRow), col, formula.constData(), m_summary, sums[c]);
    }
}

void Writer::write(const db::DataSet& dataSet, ExportProgress& progress)
{
    QVector<Column> columns;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const db::Field* field = dataSet.field(i);
        // Hidden and secret-named fields get no column, so sheet columns are numbered over the
        // kept fields only.
        if (field->def().visible && !IsSecretFieldName(field->name())) {
            const CellKind kind = cellKind(field->kind());
            columns.push_back({i, field->kind(), kind, columnFormat(field->def(), kind), 0});
        }
    }
    // The title block and captions must precede every data row, because constant-memory mode
    // accepts rows only in order.
    writeTitleBlock(int(columns.size()));
    writeColumnTitles(columns, dataSet);

    const int rows = dataSet.recordCount();
    QVector<double> sums(columns.size(), 0.0);
    for (int row = 0; row < rows; ++row) {
        writeRow(kFirstDataRow + row, row, columns, dataSet);
        for (int c = 0; c < columns.size(); ++c) {
            double number = 0;
            // The sum counts what the spreadsheet's SUM sees: the cells written as numbers.
            if (columns[c].kind == CellKind::Number
                && numberCellOf(dataSet.valueAt(row, columns[c].field), columns[c].fieldKind, number) == NumberCell::Number)
                sums[c] += number;
        }
        progress.advance(row + 1);
    }
    // The summary row sits directly below the last data row, at zero-based row 5 + rows.
    writeSummary(kFirstDataRow + rows, rows, columns, sums);

    for (int c = 0; c < columns.size(); ++c)
        worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), std::min(columns[c].width + 2, kMaxColumnWidth), nullptr);
    closeInBackground(progress);
    // The warning comes after the file is closed, so it is shown only when saving succeeded.
    tellCutCells();
}

void Writer::closeInBackground(ExportProgress& progress)
{
    // Packing the file takes as long as writing the rows did; the window goes on being painted.
    lxw_workbook* book = std::exchange(m_book, nullptr);
    // The job touches only the library and no Qt object, as waitFor requires.
    const QString error = progress.waitFor(QStringLiteral("Excel Dosyası Kaydediliyor."), [book] {
        const lxw_error result = workbook_close(book);
        return result == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(result));
    });
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("Excel dosyası yazılamadı: %1").arg(error).toStdString());
}

}  // namespace

double ExcelSerial(const QDateTime& value)
{
    // Spreadsheets count a 29 February 1900 that never was: from March 1900 on the days are
    // counted from 30 December 1899, before it from 31 December.
    static const QDate epoch(1899, 12, 30);
    static const QDate leapDayAfter(1900, 3, 1);
    // Example: 1 March 1900 is 61 days after the epoch, giving serial 61; 1 January 1900 is 2 days
    // after it, less 1, giving 1.
    const qint64 days = epoch.daysTo(value.date()) - (value.date() < leapDayAfter ? 1 : 0);
    return double(days) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

void WriteWorkbook(const QString& path, const db::DataSet& dataSet, const WorkbookTitles& titles, ExportProgress& progress)
{
    // The temporary Writer lives until the end of this full expression, so titles stays valid
    // throughout, and the destructor runs after write even when write throws.
    Writer(path, titles).write(dataSet, progress);
}
