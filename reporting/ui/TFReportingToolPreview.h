#pragma once
// The report preview window: runs a report and shows its result as a grid (in grid mode its
// sorting and filter row become SQL; with key fields it reads the rows page by page from the
// server), as a band report (the stored design or one generated from the grid) or as a read-only
// sheet of the rows. It refilters, prints and exports the active presentation (printer, PDF, XLSX,
// CSV, HTML, mail) and keeps up to five named grid views in the definition.

#include "forms/grid/Criteria.h"
#include "forms/ui/TFormML.h"
#include "reporting/model/GridDesign.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolBar;

namespace db {
class DataSet;
}
namespace print {
class PageDocument;
}
namespace grid {
class GridSource;
class GridWidget;
class PagedGridSource;
}  // namespace grid

namespace reporting {

class DataSetSource;
class PivotView;
class ReportPagePreview;
class TfrmFilter;
class TNvrReportDesigner;

class TFReportingToolPreview : public TFormML {
    Q_OBJECT
public:
    enum Tab { GridTab, PivotTab, ReportTab, SheetTab };

    // Runs a report: AType a TNvrReportTypes ordinal. With AReload the window works on its own copy
    // of the definition; otherwise it owns ADesigner. Returns the window (already deleted for the
    // grid's print preview, which shows no window).
    static TFReportingToolPreview* ShowReport(TNvrReportDesigner* ADesigner, TfrmFilter* AFilter, int AType, bool AReload,
                                              QWidget* parent = nullptr);
    ~TFReportingToolPreview() override;

    // --- state tests and callers look at
    TNvrReportDesigner* designer() const { return Designer; }
    TfrmFilter* filter() const { return FFilter; }
    const QString& finalSql() const { return FFinalSql; }
    QString gridStatement() const;
    bool serverMode() const { return m_serverMode; }
    bool gridMode() const { return m_gridMode; }
    bool busy() const;
    grid::GridWidget* gridWidget() const { return m_grid; }
    db::DataSet* resultQuery() const { return QAdo.get(); }
    ReportPagePreview* reportPreview() const { return m_report; }
    QTableView* sheet() const { return m_sheet; }
    PivotView* pivot() const { return m_pivot; }
    Tab activeTab() const;
    void setActiveTab(Tab tab);
    QString statusText() const;

    // Where a file is asked for: caption and filter ("Excel Çalışma Kitabı (*.xlsx)"); empty: cancelled.
    std::function<QString(const QString& caption, const QString& filter)> askSaveFile;

    // --- the window's actions
    void ARefreshExecute();
    void AShowGridPreviewExecute();
    void ACreateFRDesingExecute(int type);
    void AShowFRExecute();
    void AFRPrintExecute();
    void AFRExpPDFExecute();
    void AFRExpEXCELExecute();
    void ACsvExecute();
    void Action1Execute();
    void AFRExpMailExecute();
    void AGridModeExecute();
    void ASaveExecute();
    void AViewExecute(int slot);
    void ATasarlaExecute();
    void APivotSaveExecute();

    QAction* ARefresh;
    QAction* APageSetup;
    QAction* AShowGridPreview;
    QAction* ACreateFRDesing;
    QAction* ACreateFRDesingDM;
    QAction* AShowFR;
    QAction* AFRPrint;
    QAction* AFRExpPDF;
    QAction* AFRExpEXCEL;
    QAction* ACsv;
    QAction* AFRExpMail;
    QAction* Action1;
    QAction* AGridMode;
    std::array<QAction*, 5> AView{};
    QAction* ASave;
    QAction* AHideAll;
    QAction* AShowAll;
    QAction* ABestFit;
    QAction* APivotSave;
    QAction* m_columnsMenu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TFReportingToolPreview(QWidget* parent);
    void buildActions();
    void buildPages();
    void start(TNvrReportDesigner* ADesigner, TfrmFilter* AFilter, bool AReload);
    void buildGrid();
    void OpenData();
    void gridSortChanged();
    void gridFilterChanged(const grid::CriteriaGroup& criteria);
    void tabChanged(int index);
    void showReportPage(int type);
    void fillSheet();
    void fillPivot();
    void updateActions();
    void showStatus(const QString& text);
    void exportTo(const QString& caption, const QString& filter, const std::function<void(const QString&)>& write, bool open);
    void writePdf(const QString& path);
    void printDotMatrix();
    std::unique_ptr<print::PageDocument> gridPageDocument();
    void ensureResultOpen();
    void labelResultFields();
    void withShownFields(const std::function<void()>& write);
    QString gridSelect() const;
    void loadView(int slot);
    void savePivotView();

    TNvrReportDesigner* OrgDesigner = nullptr;
    TNvrReportDesigner* Designer = nullptr;
    std::unique_ptr<TNvrReportDesigner> m_ownDesigner;
    TfrmFilter* FFilter = nullptr;
    GridDesign m_design;
    QString FFinalSql;
    QString FGridOrder;
    QString FGridFilter;
    bool m_serverMode = false;
    bool m_gridMode = true;
    int m_reportType = -1;  // the band report shown: a TNvrReportTypes ordinal, -1 none
    int m_markedView = 0;

    std::unique_ptr<db::DataSet> QAdo;
    grid::GridSource* m_source = nullptr;
    grid::PagedGridSource* m_paged = nullptr;
    grid::GridWidget* m_grid = nullptr;
    QTabBar* m_tabs;
    QToolBar* m_toolbar;
    QLabel* m_title;
    QStackedWidget* m_pages;
    QWidget* m_gridPage;
    QWidget* m_reportPage;
    QPointer<ReportPagePreview> m_report;
    QTableView* m_sheet;
    bool m_sheetFilled = false;
    PivotView* m_pivot = nullptr;
    std::unique_ptr<DataSetSource> m_pivotRows;
    bool m_pivotFilled = false;
    std::array<QByteArray, 5> m_pivotViews;
    bool m_pivotViewsRead = false;
    QLabel* m_status;
    QLabel* m_rowsStatus;
};

}  // namespace reporting
