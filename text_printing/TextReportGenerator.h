#pragma once
// The text report generator: copies a template's lines to the output with their placeholders
// filled from the master's current row, repeats the band line for every detail row with group
// breaks and totals, decodes printer commands and runs the SQL markers that provide the rows.

#include "data/db/DbTypes.h"
#include "text_printing/ReportRows.h"
#include "text_printing/TextPrintConfig.h"

#include <QStringList>
#include <memory>
#include <vector>

struct TextReportRequest {
    QString name;  // template file name in the "Tsr" folder
    ReportRows* master = nullptr;
    ReportRows* detail = nullptr;
    QString extraCondition;  // the query dialog's extra condition for the SQL markers
};

class TextReportGenerator {
public:
    explicit TextReportGenerator(TextReportRequest request);
    ~TextReportGenerator();

    // Reads the template ("%s Form Dosyasi Bulunamadi" and the run stops when it cannot).
    static QStringList loadTemplate(const QString& name);
    static QString templatePath(const QString& name);

    QStringList generate();
    QStringList generate(const QStringList& templateLines);
    // The detail after the run: an SQL marker replaces the one given.
    ReportRows* detail() const { return m_detail; }

    QString FillLinePlaceholders(const QString& line);

private:
    struct Column;
    struct Band;

    QString fieldValueText(ReportRows* rows, const QString& name, bool words, double scale, int decimals, bool decimalsSet);
    int resolveField(ReportRows* rows, const QString& name);
    QString specialValue(const QString& name, bool* found) const;
    void runSqlMarker();
    void ExpandDetailBand();

    // Band steps.
    void parseBand(Band& band, const QString& line);
    QString buildRow(Band& band);
    QString columnValue(Band& band, Column& column, int o);
    QString totalsLine(const Band& band, const std::vector<double>& values, bool subtotal) const;
    void groupFooter(Band& band, bool title, const QString& newKey);
    void subgroupFooter(Band& band, bool footer, bool title, const QString& newKey);
    void put(Band& band, const QString& line);
    void emitSplit(Band& band, const QString& line);
    QString ruleLine(const Band& band) const;
    bool boldRow() const;
    QString boldCode(TextPrintSetting which) const;

    TextReportRequest m_request;
    QString m_upperName;
    ReportRows* m_master;
    ReportRows* m_detail;
    std::unique_ptr<ReportRows> m_ownedDetail;
    QStringList m_lines;
    int m_index = 0;
    int m_templateLine = 0;
};
