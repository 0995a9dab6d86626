#pragma once
// Lays a band document out into pages over the rows of its data links.
//
// Bands come in order (title, column header, group headers, data with its child and detail bands,
// group footers, data footer, summary); a band never crosses the page footer, and a group header
// stays on the page of its group's first row. Group and report totals come from the rows
// themselves, so headers can show them; page totals follow the rows that landed on the page. The
// page count and totals of a page shown before its rows ("forward" totals) are deferred texts.
//
// Large reports: the paginator keeps one small break state per page and rebuilds a page on demand
// into a small cache, so memory follows the pages in view. Counting runs in slices that the caller
// gives a time budget; the first page can be built before the rest is counted.

#include "forms/print/PageModel.h"
#include "reporting/engine/BandDocument.h"
#include "reporting/engine/Expression.h"
#include "reporting/engine/ReportData.h"

#include <QHash>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace reporting {

// What a host gives a report besides its rows: values of names such as "ReportFilterText" or
// "FirmaUnvanı", and the program's functions.
struct ReportHostValues {
    QHash<QString, QVariant> values;  // keys compared without case
    std::function<std::optional<QVariant>(const QString& upperName, const QVariantList& args)> functions;
};

class Paginator : public print::PageSource {
public:
    // The links name the data sources by the names expressions and bands use ("frDB").
    Paginator(ReportDocument doc, QHash<QString, const ReportDataSource*> links, ReportHostValues host = {});
    ~Paginator() override;

    // Counts pages for about the budget; true when every page is counted.
    bool work(std::chrono::milliseconds budget);
    void countAll();
    // Stops counting for good: the pages counted so far stay.
    void cancel();
    bool cancelled() const;

    int pageCount() const override;
    bool complete() const override;
    print::Page page(int index) override;
    const print::PageResources& resources() const override;
    QString deferredValue(const QString& key, int pageIndex) const override;

    // Expressions that did not compile or names that were not found, once each.
    QStringList problems() const;

    // Sources made for this report alone (by a host, over its datasets): they live as long as it.
    void adoptSources(std::vector<std::unique_ptr<ReportDataSource>> sources);

private:
    class Impl;
    std::vector<std::unique_ptr<ReportDataSource>> m_ownSources;  // outlive the report that reads them
    std::unique_ptr<Impl> d;
};

}  // namespace reporting
