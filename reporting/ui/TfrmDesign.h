#pragma once
// The design frame: the report's statement, title, key field and id above, the result grid with
// its property panel on the page "Liste", and the frame's actions. The work on the definition is
// ReportDesignFrame's; this frame shows it and hands it the user's edits.

#include "reporting/design/ReportDesignFrame.h"

#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace db {
class DataSet;
}

namespace grid {
class DataSetGridSource;
class GridWidget;
}  // namespace grid

namespace reporting {

class DataSetSource;
class PivotView;

class TfrmDesign : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDesign(QWidget* parent = nullptr);
    ~TfrmDesign() override;

    // Shows the definition (the caller keeps it) and runs its statement; a statement that fails is
    // reported and the frame stays usable.
    void Load(TNvrReportDesigner* designer);
    void ExecuteQuery();
    void FreeAll();
    bool isLoading() const { return FLoading; }
    void SetDefaultReportType(int i);
    int GetDefatulReportType() const;
    void setDatabaseName(const QString& name) { m_logic.DatabaseName = name; }

    ReportDesignFrame& logic() { return m_logic; }
    TNvrReportDesigner* designer() const { return m_logic.designer(); }
    grid::GridWidget* gridView() const { return m_grid; }
    QAction* action(const QString& name) const { return m_actions.value(name); }
    // The focused column's caption, as "Sütun Başlığı" edits it.
    QString focusedCaption() const;
    void setFocusedCaption(const QString& caption);
    // A column becomes the focused one, as a click on it does (with Ctrl: toggled in the selection).
    void clickColumn(const QString& field, bool ctrl = false);

    QPlainTextEdit* SqlEditor;
    QLineEdit* txtTitle;
    QComboBox* cbKeyField;
    QLineEdit* txtReportId;
    QTabWidget* pages;
    PivotView* pivotView;
    QTableWidget* propertyPanel;

signals:
    void OnFocusedColumnChanged(const QString& field);
    void OnReportSaved();
    // "Kaydet" may have changed its enabled state.
    void changedStateChanged();
    // The grid got or lost the keyboard focus.
    void gridFocusChanged(bool in);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    QAction* addAction(const char* name, const QString& caption, void (TfrmDesign::*slot)());
    void showGrid();
    void showPivot();
    void freeGrid();
    void takeGridArrangement();
    void applyToGrid();
    void rebuildPropertyPanel();
    void addPropertyRow(const QString& label, QWidget* editor);
    void propertyEdited(ColumnProperty p, const QVariant& value, bool rebuild = false);
    void footerSummariesChanged();
    void footerMenu(const QString& field, const QPoint& globalAt);
    void addSummaryRows(const GridDesignColumn& c);
    void summaryEdited(int position, int kind, const std::optional<QString>& format);
    void updateActions();
    void gridMenu(const QPoint& at);

    // the actions' bodies
    void ASaveReportExecute();
    void AResetColumnsExecute();
    void ASqlWizardExecute();
    void ABestFitAllColumnsExecute();
    void AShowAllColumnsExecute();
    void AHideAllColumnsExecute();
    void AFocusPreColumnExecute();
    void AFocusNextColumnExecute();
    void AMoveColumnLeftExecute();
    void AMoveColumnRightExecute();
    void AShowAsFRExecute();
    void ACreateFRDesingExecute();
    void ACreateFRDesingDMExecute();
    void ADesignFRExecute();
    void AClearFRDesignExecute();
    void APageSetupExecute();
    void AShowGridPreviewExecute();
    void ASaveToServerExecute();
    void AOpenRprExecute();
    void AShowReportExecute();
    void AUpdateFromServerExecute();
    void ACloneReportExecute();
    void moveFocus(int step);
    void moveColumn(int step);
    void createBandDesign(int type);

    ReportDesignFrame m_logic;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<db::DataSet> m_data;
    std::unique_ptr<DataSetSource> m_pivotRows;
    std::unique_ptr<grid::DataSetGridSource> m_source;
    grid::GridWidget* m_grid = nullptr;
    QWidget* m_gridHost;
    bool FLoading = false;
    bool m_showing = false;
};

}  // namespace reporting
