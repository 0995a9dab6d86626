#pragma once
// The tree frame: one module's report library as a tree of categories and reports, the search box
// with "Sonraki" and "X", and the tree commands. Found text is painted on yellow in the titles.

#include "reporting/tree/ReportTreeModel.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeView;

namespace reporting {

class TNvrReportDesigner;

class TfrmTree : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTree(QWidget* parent = nullptr);
    ~TfrmTree() override;

    // Loads the library of the module; the listing leaves out what the group may not see.
    void PrepareReports(db::Connection* DB, int AAktif_Modul, const QString& ADatabaseName, db::Connection* ListDB,
                        const QString& FUserG);
    // With a report selected and OnlyReport: that report prepared into dsg (unless dsg holds it)
    // and its GUID; empty otherwise.
    QString GetSelectedReportUUID(bool OnlyReport);
    TNvrReportDesigner* dsg() const { return m_dsg.get(); }
    ReportTreeModel* model() const { return m_model; }
    QModelIndex selected() const;
    void select(const QModelIndex& index);
    void FreeAll();
    bool isLoading() const { return FLoading; }
    const QString& DatabaseName() const { return FDatabaseName; }
    int module() const { return FAktif_Modul; }

    // --- the commands of the ribbon's groups
    void ATreeNewNode();
    void ATreeNewSubNode();
    void ATreeNewReport();
    void ATreeDeleteNode();
    void ATreeCloneReport();
    void ATreeExpand();
    void ATreeColapse();
    void ATreeMoveUp();
    void ATreeMoveDown();
    void ATreeMoveLeft();
    void ATreeReorderAll();
    void ATreeRename();

    // --- search
    void searchTyped();
    void searchNext();

    QTreeView* TTree;
    QLineEdit* txtSearch;
    QPushButton* btnNext;
    QPushButton* btnClear;

signals:
    // A double click, or Enter while no title is being edited.
    void runRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addNode(ReportTreeModel::NewNode kind);
    void focusFound(const QModelIndex& found);

    ReportTreeModel* m_model;
    std::unique_ptr<TNvrReportDesigner> m_dsg;
    db::Connection* m_db = nullptr;
    db::Connection* m_list = nullptr;
    QString FDatabaseName;
    int FAktif_Modul = -1;
    bool FLoading = false;
};

}  // namespace reporting
