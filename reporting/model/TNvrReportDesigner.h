#pragma once
// One report definition: its statement, its layout documents and where it is stored. Read from and
// written to a report library (RT_REPORTS of the setup database, or of the central library), and
// handed to the designer, the filter and the preview.

#include "reporting/model/GridDesign.h"
#include "reporting/model/ReportTypes.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <array>
#include <memory>
#include <vector>

namespace db {
class Connection;
class DataSet;
}

namespace reporting {

class ReportFilterSource;

// The database that holds the local library, and the central one.
extern const QString kLocalLibrary;    // "ZUVAZUZADI"
extern const QString kCentralLibrary;  // "STD_REPORTS"

class TNvrReportDesigner {
public:
    TNvrReportDesigner();
    ~TNvrReportDesigner();
    TNvrReportDesigner(const TNvrReportDesigner&) = delete;
    TNvrReportDesigner& operator=(const TNvrReportDesigner&) = delete;

    static constexpr int kViewCount = 5;

    // A new definition under a parent node (empty text: at the top of the tree).
    static std::unique_ptr<TNvrReportDesigner> CreateNewReport(int AAktif_Modul, const QString& AReportTitle,
                                                               const QString& AMasterGuid);
    // A legacy text report file converted into a new definition; nothing when the name is empty or
    // not an ".rpr" file (the window asks for the file first). A file it cannot read or convert
    // raises an AppError.
    static std::unique_ptr<TNvrReportDesigner> CreateNewReportFromRprFile(int AAktif_Modul, const QString& AFileName,
                                                                          const QString& AMasterGuid);
    // The report that replaces a legacy text report file, by the file's name with extension;
    // nothing when the library has none.
    static std::unique_ptr<TNvrReportDesigner> GetByRprName(int AAktif_Modul, db::Connection* ADB, const QString& ARprName,
                                                            const QString& ADBName, bool AForPreview);
    // Creates the two library tables in the setup database of the connection.
    static void DBBakim(db::Connection& Cnn);

    // False (after the message) when the library has no such report; the object is then unchanged.
    bool LoadReport(const QUuid& AReportId, bool AForPreview);
    void SaveReport();
    // Asks for the upload password and stores the definition in the central library; false when
    // nothing was sent.
    bool SaveReportToKordaServer();
    bool isThereServerCopy();
    void CopyFrom(const TNvrReportDesigner& Source);

    // The statement with the business-date macro replaced.
    QString GetSql() const;
    // Closes the result query, gives it the stored statement and opens it. A statement that would
    // write is refused.
    void PrepareAdoQuery();

    // --- properties
    bool isNew() const { return FNew; }
    void setNew(bool value) { FNew = value; }
    bool isDesigned() const { return FDesigned; }
    void SetDesigned(bool value) { FDesigned = value; }
    bool isLoading() const { return FLoading; }
    bool loadedForPreview() const { return FForPreview; }

    const QUuid& ReportId() const { return FReportId; }
    void setReportId(const QUuid& value) { FReportId = value; }
    const QUuid& MasterGuid() const { return FMasterGuid; }
    void setMasterGuid(const QUuid& value);
    const QString& ReportCaption() const { return FReportCaption; }
    void setReportCaption(const QString& value);
    const QString& ReportDescription() const { return FReportDescription; }
    void setReportDescription(const QString& value);
    TNvrReportTypes DefaultReportType() const { return FDefaultReportType; }
    void setDefaultReportType(TNvrReportTypes value);
    const QString& KeyFields() const { return FKeyFields; }
    void setKeyFields(const QString& value);
    const QString& ReportSql() const { return FReportSql; }
    void SetReportSql(const QString& value);
    const QString& GridStyleName() const { return FGridStyleName; }
    void setGridStyleName(const QString& value);
    const QString& RprName() const { return FRprName; }
    void setRprName(const QString& value) { FRprName = value; }

    // The stored documents, as bytes.
    QByteArray& GridDesignStream() { return FGridDesign; }
    const QByteArray& GridDesignStream() const { return FGridDesign; }
    QByteArray& PreviewDesign() { return FPreviewDesign; }
    const QByteArray& PreviewDesign() const { return FPreviewDesign; }
    QByteArray& FastReportDesign() { return FFastReportDesign; }
    const QByteArray& FastReportDesign() const { return FFastReportDesign; }
    QByteArray& PivotDesign() { return FPivotDesign; }
    const QByteArray& PivotDesign() const { return FPivotDesign; }
    // View 1..5.
    QByteArray& Preview(int n) { return FPreview.at(size_t(n - 1)); }
    const QByteArray& Preview(int n) const { return FPreview.at(size_t(n - 1)); }
    const QString& PreviewCaption(int n) const { return FPreviewCaption.at(size_t(n - 1)); }
    void setPreviewCaption(int n, const QString& value) { FPreviewCaption.at(size_t(n - 1)) = value; }

    // The grid layout document read (its summaries become SummaryItems); the error text for the
    // user when a section could not be read, empty otherwise.
    QString LoadGridDesign(GridDesign& design);
    // Writes the document: emptied when it has no column.
    void SaveGridDesign(const GridDesign& design);
    QVector<TNvrGridSumItem> SummaryItems;

    db::Connection* Cnn() const { return FCnn; }
    void setCnn(db::Connection* connection) { FCnn = connection; }
    // Where RT_REPORTS is read and written; the statement connection until one is set.
    db::Connection* CnnList() const { return FCnnList ? FCnnList : FCnn; }
    void setCnnList(db::Connection* connection) { FCnnList = connection; }
    const QString& DBName() const { return FDBName; }
    void setDBName(const QString& name) { FDBName = name; }

    // The result query: made on first use on the statement connection, or the one assigned.
    db::DataSet& AdoQuery();
    void SetAdoQuery(db::DataSet* query);
    ReportFilterSource* FrameFilter() const { return FFrameFilter.get(); }
    void setFrameFilter(std::unique_ptr<ReportFilterSource> filter);

    // Lookup queries of grid columns, named "Q_" + name, on the statement connection.
    db::DataSet* FindDataSetByName(const QString& AName) const;
    db::DataSet& CreateDataset(const QString& AName);
    void FreeAllDatasets();

    TNvrReportTypes SelectedReportType = tnvrRTGrid;
    int Aktif_Modul = -1;

private:
    template <typename T>
    void setTracked(T& field, const T& value);
    QString librarySelect(bool forPreview) const;

    bool FLoading = false;
    QString FReportSql;
    QByteArray FFastReportDesign;
    QUuid FReportId;
    QString FReportCaption;
    QByteArray FGridDesign;
    QByteArray FPivotDesign;
    QByteArray FPreviewDesign;
    TNvrReportTypes FDefaultReportType = tnvrRTGrid;
    db::Connection* FCnn = nullptr;
    QString FReportDescription;
    QString FGridStyleName;
    QUuid FMasterGuid;
    bool FDesigned = false;
    QString FKeyFields;
    db::DataSet* FAdoQuery = nullptr;
    std::unique_ptr<db::DataSet> FOwnQuery;
    std::array<QByteArray, kViewCount> FPreview;
    std::array<QString, kViewCount> FPreviewCaption;
    std::unique_ptr<ReportFilterSource> FFrameFilter;
    QString FRprName;
    bool FNew = false;
    db::Connection* FCnnList = nullptr;
    std::vector<std::unique_ptr<db::DataSet>> Datasets;
    bool FForPreview = false;
    QString FDBName;
};

}  // namespace reporting
