#pragma once
// "Raporlama Aracı": the reporting tool's main window in its two uses. The tree window (one at a
// time, modeless) shows a module's report library with the tree commands on the ribbon; the design
// window (modal, one per definition) shows the design frame. Ctrl+Alt+S closes either and opens
// the tree window on the central library.

#include "forms/ui/TFormML.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace db {
class Connection;
}

namespace reporting {

class TNvrReportDesigner;
class TfrmDesign;
class TfrmTree;

class TFReportingToolMain : public TFormML {
    Q_OBJECT
public:
    explicit TFReportingToolMain(QWidget* parent = nullptr);
    ~TFReportingToolMain() override;

    // Opens or shows the tree window (the arguments are used only when it is created).
    static TFReportingToolMain* ShowReports(db::Connection* _DB, int _Aktif_Modul, const QString& _DatabaseName,
                                            db::Connection* _ListDB, const QString& _FUserG);
    // The tree window on the session's local library, for the user's group.
    static TFReportingToolMain* ShowLocalReports();
    // The tree window on the central library.
    static TFReportingToolMain* ShowReportingToolServerMode();
    // The modal design window for a definition the caller keeps, behind the design right; the
    // modal result, 0 when the right was refused.
    static int DesignReport(TNvrReportDesigner* definition, const QString& ADatabaseName);
    // The design window as DesignReport builds it, not yet shown (tests drive it).
    static TFReportingToolMain* createDesignWindow(TNvrReportDesigner* definition, const QString& ADatabaseName);
    static TFReportingToolMain* treeWindow();

    void setDatabaseName(const QString& name);
    const QString& DatabaseName() const { return FDatabaseName; }
    QAction* treeAction(const QString& caption) const { return m_treeActions.value(caption); }
    bool treeTabShown() const;

    TfrmTree* frmTree;
    TfrmDesign* frmDesign;
    QTabWidget* ribbon;
    QStackedWidget* pageControl;
    QPushButton* btnRaporla;
    QLineEdit* txtColumnCaption;  // "Sütun Başlığı"
    QComboBox* cbDefaultOutput;   // "Varsayılan Rapor Çıktısı"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRibbon();
    QWidget* treeTab();
    QWidget* designTab();
    QWidget* gridTab();
    QAction* treeCommand(const QString& caption, const std::function<void()>& body);
    void runSelected();
    void editSelected();
    void downloadFromServer();
    void openRights();
    void serverMode();
    void gridFocus(bool in);

    db::Connection* DB = nullptr;
    db::Connection* DBList = nullptr;
    QString FUserG;
    QString FDatabaseName;
    QWidget* m_treeTab = nullptr;
    QWidget* m_designTab = nullptr;
    QWidget* m_gridTab = nullptr;
    QWidget* m_treePage = nullptr;
    QHash<QString, QAction*> m_treeActions;
    bool m_isTree = false;
};

}  // namespace reporting
