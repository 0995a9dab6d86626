#pragma once
// Outputs of a report's rows rather than its pages: each writes every row of an open dataset (the
// dataset's visible fields under their captions, where the format has captions) into one file.

#include <QString>

namespace db {
class DataSet;
}

namespace reporting {

class RowOutput {
public:
    virtual ~RowOutput() = default;
    // False with the reason when the file could not be written.
    virtual bool write(const db::DataSet& rows, QString* error) = 0;
};

// A spreadsheet: the export's title block, the column captions, typed cells (numbers, dates as
// dates, text) and the sums of the numeric columns; rows stream to disk, so any length fits.
class XlsxRowOutput : public RowOutput {
public:
    XlsxRowOutput(QString path, QString title) : m_path(std::move(path)), m_title(std::move(title)) {}
    bool write(const db::DataSet& rows, QString* error) override;

private:
    QString m_path;
    QString m_title;
};

// Semicolon-separated UTF-8 text with a byte-order mark, the field names as the first line.
class CsvRowOutput : public RowOutput {
public:
    explicit CsvRowOutput(QString path) : m_path(std::move(path)) {}
    bool write(const db::DataSet& rows, QString* error) override;

private:
    QString m_path;
};

// A web page with the rows as a table under the title, every value escaped.
class HtmlRowOutput : public RowOutput {
public:
    HtmlRowOutput(QString path, QString title) : m_path(std::move(path)), m_title(std::move(title)) {}
    bool write(const db::DataSet& rows, QString* error) override;

private:
    QString m_path;
    QString m_title;
};

}  // namespace reporting
