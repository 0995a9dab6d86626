/*
 * Writes a dataset as semicolon-separated, fully quoted UTF-8 text with a byte-order mark, leaving
 * out every field that IsSecretFieldName flags. writeCsv does the work for both entry points.
 * WriteCsvFile writes every row with the captions as header. ExportToCSV writes from the cursor
 * row on under the field names, moves the cursor to the last row, and may open the file with the
 * desktop handler. Rows are buffered and flushed in chunks of about a megabyte, and ExportProgress
 * is advanced after each row.
 */
#include "session/export/CsvExport.h"

#include "session/SessionConfig.h"
#include "session/SettingRead.h"

#include "data/dataset/DataSet.h"
#include "session/ConfigStore.h"
#include "session/export/DesktopOpen.h"
#include "session/export/ExportProgress.h"
#include "session/export/SpreadsheetNames.h"

#include <QFile>
#include <QVector>
#include <stdexcept>

namespace {

QVector<int> exportedFields(const db::DataSet& dataSet)
{
    QVector<int> fields;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (!IsSecretFieldName(dataSet.field(i)->name()))
            fields << i;
    return fields;
}

void writeOrThrow(QFile& file, const QByteArray& bytes)
{
    // A short write counts as a failure, so a full disk surfaces as std::runtime_error rather than
    // as a silently truncated file.
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("%1 yazılamadı: %2").arg(file.fileName(), file.errorString()).toStdString());
}

}  // namespace

void AppendCsvField(QByteArray& line, const QString& text)
{
    line += '"';
    QByteArray utf8 = text.toUtf8();
    // Example: the text a"b is appended as "a""b"; with the inner quote doubled.
    line += utf8.replace('"', "\"\"");
    line += "\";";
}

namespace {

// The header and the rows from `first` to the end, into a file replaced as a whole.
void writeCsv(const QString& path, const db::DataSet& dataSet, int first, bool labels)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("%1 açılamadı: %2").arg(path, file.errorString()).toStdString());

    const QVector<int> fields = exportedFields(dataSet);
    // The buffer starts with the UTF-8 byte-order mark, so the header and the rows follow it in
    // the same first write.
    QByteArray chunk("\xEF\xBB\xBF");
    for (int f : fields) {
        const db::Field* field = dataSet.field(f);
        // The caption is used only when labels is set and the display label is non-empty;
        // otherwise the field's name is used.
        AppendCsvField(chunk, labels && !field->def().displayLabel.isEmpty() ? field->def().displayLabel : field->name());
    }
    chunk += "\r\n";

    const int count = dataSet.recordCount();
    ExportProgress progress(QStringLiteral("CSV Dosyası Yazılıyor."), count - first);
    for (int row = first; row < count; ++row) {
        for (int f : fields) {
            const db::Field* field = dataSet.field(f);
            AppendCsvField(chunk, db::valueText(dataSet.valueAt(row, f), field->kind()));
        }
        chunk += "\r\n";
        // Flushing once the buffer passes 1 MiB (1 << 20 bytes) bounds memory for any row count;
        // the write after the loop sends the remainder.
        if (chunk.size() > (1 << 20)) {
            writeOrThrow(file, chunk);
            chunk.clear();
        }
        // The progress count is relative to first: with first = 40 and count = 100 it runs from 1
        // to 60 against a total of 60.
        progress.advance(row - first + 1);
    }
    writeOrThrow(file, chunk);
}

}  // namespace

void WriteCsvFile(const QString& path, const db::DataSet& dataSet)
{
    writeCsv(path, dataSet, 0, true);
}

QString ExportToCSV(const QString& fileName, db::DataSet& dataSet)
{
    const QString path = CsvFileName(fileName);
    // At eof the first row equals recordCount, so only the header is written; a negative current
    // row is treated as row 0.
    writeCsv(path, dataSet, dataSet.eof() ? dataSet.recordCount() : std::max(dataSet.currentRow(), 0), false);
    // The cursor is moved only on an active, non-empty dataset.
    if (dataSet.isActive() && !dataSet.isEmpty())
        dataSet.last();

    if (configOn(SessionSetting::CsvOpenWithOffice))
        OpenWithDesktop(path);
    return path;
}
