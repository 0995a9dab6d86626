#pragma once
// The semicolon-separated text export of a dataset.

#include <QByteArray>
#include <QString>

namespace db {
class DataSet;
}

// Writes the dataset from its current row to its end (it is left there) into CsvFileName(fileName),
// UTF-8 with a byte-order mark, every field that holds no secret. Returns the file written; an
// error creating or writing it throws std::runtime_error.
QString ExportToCSV(const QString& fileName, db::DataSet& dataSet);
// The same text from row firstRow on into exactly the file named, without moving the cursor.
void WriteCsv(const QString& path, const db::DataSet& dataSet, int firstRow);

// Every row of the dataset into that very file (replaced as a whole), UTF-8 with a byte-order mark,
// the fields' captions as the header; the cursor does not move. Errors throw std::runtime_error.
void WriteCsvFile(const QString& path, const db::DataSet& dataSet);

// One field of a line: between double quotes, inner quotes doubled, followed by ';'. Line breaks
// stay inside the quotes, where every CSV reader keeps them in the field.
void AppendCsvField(QByteArray& line, const QString& text);
