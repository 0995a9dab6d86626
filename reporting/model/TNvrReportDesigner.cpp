/*
 * Holds one report definition: its SQL, captions, ids, output type and stored design streams. Its
 * setters raise FDesigned only when a value actually changes. Factory functions build a new
 * report, either blank or from a .rpr file, and CopyFrom takes over another definition.
 * LoadGridDesign and SaveGridDesign turn the grid stream into a GridDesign and back, refreshing
 * SummaryItems each time. AdoQuery supplies the report's query, owned here unless SetAdoQuery
 * hands in another. CreateDataset keeps named extra datasets until FreeAllDatasets or destruction.
 */
#include "reporting/model/TNvrReportDesigner.h"

#include "data/dataset/DataSet.h"
#include "reporting/model/RprConversion.h"
#include "reporting/sql/ReportSql.h"

#include <QFileInfo>

namespace reporting {

const QString kLocalLibrary = QStringLiteral("ZUVAZUZADI");
const QString kCentralLibrary = QStringLiteral("STD_REPORTS");

// A new designer starts in the local library.
TNvrReportDesigner::TNvrReportDesigner() : FDBName(kLocalLibrary) {}

TNvrReportDesigner::~TNvrReportDesigner()
{
    FreeAllDatasets();
}

template <typename T>
void TNvrReportDesigner::setTracked(T& field, const T& value)
{
    // An equal value leaves FDesigned untouched, so setting the same caption again does not mark
    // the report as designed.
    if (field == value)
        return;
    field = value;
    FDesigned = true;
}

void TNvrReportDesigner::setMasterGuid(const QUuid& value)
{
    setTracked(FMasterGuid, value);
}

void TNvrReportDesigner::setReportCaption(const QString& value)
{
    setTracked(FReportCaption, value);
}

void TNvrReportDesigner::setReportDescription(const QString& value)
{
    setTracked(FReportDescription, value);
}

void TNvrReportDesigner::setDefaultReportType(TNvrReportTypes value)
{
    setTracked(FDefaultReportType, value);
}

void TNvrReportDesigner::setKeyFields(const QString& value)
{
    setTracked(FKeyFields, value);
}

void TNvrReportDesigner::SetReportSql(const QString& value)
{
    setTracked(FReportSql, value);
}

void TNvrReportDesigner::setGridStyleName(const QString& value)
{
    setTracked(FGridStyleName, value);
}

std::unique_ptr<TNvrReportDesigner> TNvrReportDesigner::CreateNewReport(int AAktif_Modul, const QString& AReportTitle,
                                                                        const QString& AMasterGuid)
{
    auto report = std::make_unique<TNvrReportDesigner>();
    // Fields are written directly, bypassing setTracked, and FDesigned is then set explicitly.
    report->FReportCaption = AReportTitle;
    NewGuid(report->FReportId);
    if (!AMasterGuid.isEmpty())
        report->FMasterGuid = guidOf(AMasterGuid);
    report->FNew = true;
    report->FDesigned = false;
    report->Aktif_Modul = AAktif_Modul;
    return report;
}

std::unique_ptr<TNvrReportDesigner> TNvrReportDesigner::CreateNewReportFromRprFile(int AAktif_Modul, const QString& AFileName,
                                                                                   const QString& AMasterGuid)
{
    // An empty name or a suffix other than rpr (in any case) returns null without an error. An
    // unreadable file, or a ruler on the last line, throws AppError before any report is built.
    if (AFileName.isEmpty() || QFileInfo(AFileName).suffix().toLower() != QLatin1String("rpr"))
        return nullptr;
    const RprConversion converted = convertRprFile(AFileName);
    auto report = std::make_unique<TNvrReportDesigner>();
    report->FReportSql = converted.sql;
    report->FReportCaption = converted.caption;
    report->FRprName = converted.rprName;
    report->FGridDesign = converted.gridDesign;
    NewGuid(report->FReportId);
    if (!AMasterGuid.isEmpty())
        report->FMasterGuid = guidOf(AMasterGuid);
    report->FNew = true;
    report->FDesigned = true;
    report->Aktif_Modul = AAktif_Modul;
    return report;
}

void TNvrReportDesigner::CopyFrom(const TNvrReportDesigner& Source)
{
    // The connection and list are copied as they are; SummaryItems, the queries, the frame filter
    // and the datasets are not copied.
    FLoading = Source.FLoading;
    FReportSql = Source.FReportSql;
    FForPreview = Source.FForPreview;
    Aktif_Modul = Source.Aktif_Modul;
    FNew = Source.FNew;
    FRprName = Source.FRprName;
    FDesigned = Source.FDesigned;
    FMasterGuid = Source.FMasterGuid;
    FGridStyleName = Source.FGridStyleName;
    FReportDescription = Source.FReportDescription;
    FCnn = Source.FCnn;
    FCnnList = Source.FCnnList;
    FDBName = Source.FDBName;
    FDefaultReportType = Source.FDefaultReportType;
    FReportCaption = Source.FReportCaption;
    FReportId = Source.FReportId;
    FKeyFields = Source.FKeyFields;
    // A stream of ten bytes or fewer holds no design of its own: the target keeps its stream.
    const auto copyStream = [](QByteArray& target, const QByteArray& source) {
        if (source.size() > 10)
            target = source;
    };
    copyStream(FFastReportDesign, Source.FFastReportDesign);
    for (int n = 0; n < kViewCount; ++n)
        copyStream(FPreview[size_t(n)], Source.FPreview[size_t(n)]);
    copyStream(FPreviewDesign, Source.FPreviewDesign);
    copyStream(FPivotDesign, Source.FPivotDesign);
    copyStream(FGridDesign, Source.FGridDesign);
}

QString TNvrReportDesigner::GetSql() const
{
    // The stored FReportSql stays unexpanded; only the returned text has its date macros replaced.
    return ReplaceDateMacro(FReportSql);
}

QString TNvrReportDesigner::LoadGridDesign(GridDesign& design)
{
    // Cleared first, so an empty stream leaves no summaries. After an error the summaries are
    // those of whatever part of the design was loaded.
    SummaryItems.clear();
    // An empty stream leaves the design untouched and reports no error.
    if (FGridDesign.isEmpty())
        return {};
    const QString error = design.load(FGridDesign);
    SummaryItems = design.summaryItems();
    return error;
}

void TNvrReportDesigner::SaveGridDesign(const GridDesign& design)
{
    FGridDesign = design.save();
    SummaryItems = design.summaryItems();
}

db::DataSet& TNvrReportDesigner::AdoQuery()
{
    // Created on first use when no outside query was set, and then owned here.
    if (!FAdoQuery) {
        FOwnQuery = std::make_unique<db::DataSet>();
        FOwnQuery->setObjectName(QStringLiteral("AdoQuery"));
        FAdoQuery = FOwnQuery.get();
    }
    // Only a query with no connection gets FCnn, and only a closed query gets FReportSql, so an
    // open query keeps its statement.
    if (!FAdoQuery->connection())
        FAdoQuery->setConnection(FCnn);
    if (!FAdoQuery->isActive())
        FAdoQuery->setCommandText(FReportSql);
    return *FAdoQuery;
}

void TNvrReportDesigner::SetAdoQuery(db::DataSet* query)
{
    FAdoQuery = query;
    // Handing in another query, or null, releases the owned one; handing back the owned pointer
    // keeps it.
    if (query != FOwnQuery.get())
        FOwnQuery.reset();
}

void TNvrReportDesigner::PrepareAdoQuery()
{
    db::DataSet& query = AdoQuery();
    // Closed first so the new text applies; the statement is checked as read-only only when there
    // is a connection, before the query opens.
    query.close();
    query.setCommandText(FReportSql);
    if (query.connection())
        ensureReadOnlyStatement(FReportSql, *query.connection());
    query.open();
}

void TNvrReportDesigner::setFrameFilter(std::unique_ptr<ReportFilterSource> filter)
{
    // The designer takes ownership of the filter and drops any previous one.
    FFrameFilter = std::move(filter);
}

db::DataSet* TNvrReportDesigner::FindDataSetByName(const QString& AName) const
{
    for (const auto& query : Datasets)
        if (query->objectName() == AName)
            return query.get();
    return nullptr;
}

db::DataSet& TNvrReportDesigner::CreateDataset(const QString& AName)
{
    // Names get a "Q_" prefix; an existing name returns the same dataset, closed and reconnected
    // to FCnn, so callers must reopen it.
    const QString name = QStringLiteral("Q_") + AName;
    db::DataSet* query = FindDataSetByName(name);
    if (!query) {
        Datasets.push_back(std::make_unique<db::DataSet>());
        query = Datasets.back().get();
        query->setObjectName(name);
    }
    query->setConnection(FCnn);
    query->close();
    return *query;
}

void TNvrReportDesigner::FreeAllDatasets()
{
    // Each dataset is closed before it is destroyed, from the last created to the first.
    while (!Datasets.empty()) {
        Datasets.back()->close();
        Datasets.pop_back();
    }
}

}  // namespace reporting
