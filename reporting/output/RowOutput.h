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
    // title: where the format shows one (the workbook's title block, the web page's heading).
    explicit RowOutput(QString path, QString title = {}) : m_path(std::move(path)), m_title(std::move(title)) {}
    virtual ~RowOutput() = default;
    // False with the reason when the file could not be written.
    virtual bool write(const db::DataSet& rows, QString* error) = 0;

protected:
    QString m_path;
    QString m_title;
};

// A spreadsheet: the export's title block, the column captions, typed cells (numbers, dates as
// dates, text) and the sums of the numeric columns; rows stream to disk, so any length fits.
class XlsxRowOutput : public RowOutput {
public:
    using RowOutput::RowOutput;
    bool write(const db::DataSet& rows, QString* error) override;
};

// Semicolon-separated UTF-8 text with a byte-order mark, the fields' captions as the first line.
class CsvRowOutput : public RowOutput {
public:
    using RowOutput::RowOutput;
    bool write(const db::DataSet& rows, QString* error) override;
};

// A web page with the rows as a table under the title, every value escaped.
class HtmlRowOutput : public RowOutput {
public:
    using RowOutput::RowOutput;
    bool write(const db::DataSet& rows, QString* error) override;
};

}  // namespace reporting
