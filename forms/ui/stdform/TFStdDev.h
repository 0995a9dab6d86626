#pragma once
// The standard list and record form: a list page over a table, a record page that edits one row and
// a detail page of child rows, configured by the form's FORMLAR row. Table maintenance windows
// derive from it and only add their table's fields and controls.

#include "forms/grid/GridLayout.h"
#include "forms/stdform/FormRights.h"
#include "forms/stdform/FormValues.h"
#include "forms/ui/TFormML.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class DateBar;
class QAction;
class QComboBox;
class QDateEdit;
class QTabBar;
class QFormLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QVBoxLayout;
class TDDSet;
class TDDTransaction;

namespace db {
class DataSet;
}

namespace grid {
class DataSetGridSource;
class GridWidget;
class StdListQuery;
}  // namespace grid

class TFStdDev : public TFormML {
    Q_OBJECT
public:
    explicit TFStdDev(QWidget* parent = nullptr);
    ~TFStdDev() override;

    // Set by the opener or the form-opening services before the form is shown.
    QString OrgEFilter;
    QString FCSRFilitre;
    int AP = 0;  // the first page: 0 list, 1 record, 2 detail
    bool Modal = false;
    bool SecModu = false;  // opened to choose a record
    bool Secildi = false;  // a record was chosen; the form ended with 99

    // Set by a descendant before the form is shown.
    QString DETAYTABLO, DETAYKEY, MASTERKEY;
    bool KayitSayfasiAktif = false;
    QString ZorunluAlan;
    QString CTSG, CTSR, CTSD;
    QString StdKayitFormCaption, StdDetayFormCaption;
    bool Browser = false;
    QString FBelgeBelgeNo;  // the document number whose files "Belgeler" shows in the one documents folder
    bool KaydettenSonraKapatma = false;
    QStringList FIgnoreList;

    // The list dataset (tDBG).
    TDDSet& listDataSet() { return *tDBG; }
    TDDSet& detailDataSet() { return *TDBD; }
    grid::StdListQuery& listQuery() { return *m_query; }
    grid::GridWidget* listGrid() const { return m_listGrid; }
    // The record grid (RDBD) under the record page's editors: the rows of FtRec, usually the lines
    // of the list's row. A descendant sets its dataset once, before the form is shown.
    void SettRec(TDDSet* dataSet);
    TDDSet* recordDataSet() const { return FtRec; }
    grid::GridWidget* recordGrid() const { return m_recordGrid; }
    bool recordGridShown() const;
    QAction* action(const QString& name) const { return m_actions.value(name); }
    int currentPage() const;
    // Makes a page of "PC" the active one.
    virtual void setActivePage(int page);

    void AddCloneIgnore(const QString& name) { FIgnoreList << name; }
    void ReadFormValues();
    void Yetkilendirme();
    const FormRights& rights() const { return m_rights; }
    QString TnmFile2() const;
    void ListeAlanlariniKaydet();
    void AlanlariOku();
    // The state texts, the record counter and the enabled commands follow the dataset.
    void updateActions();

    // Commands.
    void AEkle();
    void AYenile();
    void AGor();
    void AKaydet();
    virtual void BtnVazgecClick();
    void ASil();
    void ASec();
    void ACogalt();
    void AFilitre();
    void Kapat();
    void ADetay();
    void ACopyClip();
    void AExceldenOku();
    void AKolonTasSifirla();
    void AZorunlu();
    void ADgeri();
    void ARecSatirSil();
    void BBDosyadanOku();
    void ABelgeler();
    // Ctrl+Insert on the record page: the row is saved and a new one opened at once.
    void postAndInsert();
    // Before an opener reopens the list or lets the form go: unsaved input is saved after the
    // question; false when the user keeps it or the save fails (the row stays as typed).
    bool settleForOpener();
    // The filter of the latest opening: what "Filitrele" and every reopen of the list keep to.
    void takeOpenersFilter(const QString& filter);
    // F3 on a lookup box of the constants list. A lookup box is a QComboBox with the properties
    // "listDataSet" (the name of the dataset its list comes from), "dataField" (the field it edits)
    // and optionally "dataSet" (the name of that field's dataset, tDBG's when absent).
    void constantsLookup(QComboBox* combo);

protected:
    // The record page's editors; a descendant may lay out its own instead.
    virtual void buildRecordEditors();
    virtual void RecordShow();
    virtual void RecordNoShow();
    virtual void PCChange();
    virtual void Filitrele();
    virtual void UpdateBatch_DigerDetayTablolar() {}
    virtual void CancelBatch_DigerDetayTablolar() {}
    // Runs at the first show, before the list opens: descendants set their dataset up here.
    virtual void prepareDataSets() {}
    // Runs after each open of the list: descendants set their fields' labels and visibility.
    virtual void setupFields() {}
    // The table the form's FORMLAR row and the list use; descendants may use another connection.
    virtual db::Connection* settingsConnection() const;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormClose() override;

    TDDSet* tDBG = nullptr;
    TDDSet* TDBD = nullptr;
    TDDSet* FtRec = nullptr;
    QStackedWidget* PC = nullptr;
    QFormLayout* LC = nullptr;
    QToolBar* BMBarSmlStd = nullptr;
    QToolBar* BMBarDBNav = nullptr;
    QLabel* mnuFormCaption = nullptr;
    QLabel* mnuRecInfo = nullptr;
    QStatusBar* SBar = nullptr;
    QLabel* m_focusName = nullptr;  // the focused control's name, beside the dataset's state
    QMenu* bbislem = nullptr;    // "İş&lemler": descendants fill it
    QDateEdit* SDTP1 = nullptr;  // "Ilk Tarih"
    QDateEdit* SDTP2 = nullptr;  // "Son Tarih"
    QComboBox* mnuDatePeriods = nullptr;

private:
    void buildWindow();
    void fillTabs();
    void watchEditorKeys();
    bool recordPageKey(QWidget* control, const QKeyEvent* key);
    bool controlKey(QWidget* control, const QKeyEvent* key);
    bool listGridKey(const QKeyEvent* key);
    void watchGridKeys();
    void appendToListGrid();
    void clearLookup(QComboBox* combo);
    static void fillFromConstants(QComboBox* combo, TDDSet& constants);
    void buildCommands();
    void buildMoreMenu();
    void buildInertItems(QMenu* menu);
    void buildDetailBar(QToolBar* bar);
    grid::GridWidget* currentGrid() const;
    void importRows(const QString& text);
    void applyGridEditing();
    bool hasRecordPage() const;
    QAction* addAction(const QString& name, const QString& caption, const std::function<void()>& run,
                       const QKeySequence& shortcut = {});
    void applyShortcutSettings();
    void limitServiceItems();
    void openList();
    void applyInstanceColour();
    void showBusyState(const QString& text);
    void fieldsOpened();
    void keepingLayout(const std::function<void()>& reopen);
    void openDetail();
    void applyFormValues(const FormValues& v);
    void loadEditors();
    void storeEditors();
    bool recordUnsaved() const;
    bool rowBeingEdited() const;
    bool mayEditRow() const;
    bool editorsChanged() const;
    void editorTyped();
    void editorChanged(const QString& field);
    void leaveRow();
    void leaveRowBeforeClose();
    void saveAndStay();
    void closeOrHide();
    void finishAfterSave();
    void deleteSelectedRows();
    void moveTo(void (TDDSet::*move)());
    // The record grid's side of the commands (TFStdDevRecordGrid.cpp).
    void buildRecordGrid();
    bool saveNewListRow();
    void recordGridEntered();
    void recordGridBeforeInsert(db::DataSet& dataSet);
    void followListRow();
    void joinCachedEditingGroup(TDDSet* dataSet);
    static void writeCachedChanges(TDDSet& dataSet);
    static void dropChanges(TDDSet& dataSet);
    void saveRecordGrid();
    void cancelRecordGrid();
    void appendToRecordGrid();
    void deleteRecordGridRows();
    void duplicateRecordGridRow();
    void focusRecordGridStart();
    void reopenRecordGrid();
    void closeRecordGrid();
    std::optional<grid::GridLayout> recordGridLayout() const;
    void saveViewLayouts(bool allViews);
    bool recordGridUnsaved() const;
    void showCaption();
    QVector<grid::GridWidget*> views() const;
    QString exportFile(const QString& extension);
    void exportList(const QString& extension);
    void exportWorkbook();
    void openRecordHistory();
    void openRightsEditor();
    void openFormDesign();
    void removeFormDesign();
    void saveFormSize();
    void openWorkingParameters();
    void showSql();

    std::unique_ptr<grid::StdListQuery> m_query;
    grid::DataSetGridSource* m_listSource = nullptr;
    grid::GridWidget* m_listGrid = nullptr;
    grid::DataSetGridSource* m_detailSource = nullptr;
    grid::GridWidget* m_detailGrid = nullptr;
    grid::DataSetGridSource* m_recordSource = nullptr;
    grid::GridWidget* m_recordGrid = nullptr;
    QVBoxLayout* m_recordLayout = nullptr;
    void fitColumnsToFirstRows();
    std::optional<grid::GridLayout> m_recordLayoutStored;  // the record grid's, while its rows are closed
    std::function<void(db::DataSet&)> tRecOrgBeforeInsert;
    TDDTransaction* m_group = nullptr;  // cached editing of datasets that brought no group of their own
    QWidget* m_recordPage = nullptr;
    DateBar* m_dateBar = nullptr;
    QTabBar* m_tabs = nullptr;
    bool m_fillingTabs = false;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QWidget*> m_editors;  // by field name
    FormRights m_rights;
    GridEditing m_listEditing;
    GridEditing m_detailEditing;
    FormValues m_values;
    bool m_shownOnce = false;
    bool m_leavingRow = false;
    bool m_loadingEditors = false;
    QSet<QString> m_changedEditors;  // fields whose editor changed since the row was loaded
};
