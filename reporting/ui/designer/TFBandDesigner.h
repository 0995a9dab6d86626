#pragma once
// The band designer: a report's band document on its page, a band under the other, with the
// palette of objects, the data links' fields, the bands and the properties of what is selected.
// Every change can be undone and made again; "Kaydet" writes the design back where it came from
// (a report definition's band design, or a design file) and "Farklı Kaydet" to a file of the
// user's choice. Event scripts a design holds are shown, but never run.

#include "reporting/designer/DesignModel.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QTreeWidget;
class QVBoxLayout;

namespace reporting {

class TNvrReportDesigner;

namespace ui {
class BandCanvas;
class BandListPanel;
class ObjectPropertyPanel;
}  // namespace ui

class TFBandDesigner : public QMainWindow {
    Q_OBJECT
public:
    // How "Kaydet" treats a report definition: only its band design is changed (the caller saves
    // the definition), or the definition is saved to its library too.
    enum class DefinitionSave { DesignOnly, Definition };

    ~TFBandDesigner() override;

    // The definition's band design in a window of its own; the definition must outlive it. A
    // design that cannot be read raises an AppError.
    static TFBandDesigner* openOnDefinition(TNvrReportDesigner& report, DefinitionSave save, QWidget* parent = nullptr);
    // A design file (our XML, ".fr3"); a file that does not exist yet starts an empty design that
    // "Kaydet" creates. A file that cannot be read raises an AppError.
    static TFBandDesigner* openOnFile(const QString& path, QWidget* parent = nullptr);

    designer::DesignModel& model() { return m_model; }
    const QString& filePath() const { return m_path; }
    // False (after a message) when the design could not be written.
    bool save();
    bool saveAs(const QString& path);
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QList<ui::BandCanvas*> canvases() const { return m_canvases; }
    ui::BandCanvas* canvas(const QString& band) const;
    ui::ObjectPropertyPanel* properties() const { return m_properties; }
    ui::BandListPanel* bands() const { return m_bands; }
    QListWidget* palette() const { return m_palette; }
    QTreeWidget* fieldList() const { return m_fieldList; }
    // Screen pixels per unit at the zoom in force.
    double scale() const;
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The fields each data link offers: the report's columns and the fields the design reads.
    QMap<QString, QStringList> fields() const;
    // The arrow keys, Delete and Escape over the bands.
    bool designKey(QKeyEvent* event);

signals:
    void saved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit TFBandDesigner(QWidget* parent);
    void build();
    void buildActions();
    QWidget* buildPalette();
    void addAction(const QString& name, const QString& text, const QKeySequence& keys, void (TFBandDesigner::*slot)());
    void syncBands();
    void syncSelection();
    void updateActions();
    void updateTitle();
    void fillFieldList();
    std::optional<ObjectKind> armedKind() const;

    void ASaveExecute();
    void ASaveAsExecute();
    void APreviewExecute();
    void APageSetupExecute();
    void AScriptsExecute();
    void AUndoExecute();
    void ARedoExecute();
    void ACutExecute();
    void ACopyExecute();
    void APasteExecute();
    void ADeleteExecute();
    void ASelectAllExecute();
    void AZoomInExecute();
    void AZoomOutExecute();
    void AGridExecute();

    designer::DesignModel m_model;
    TNvrReportDesigner* m_report = nullptr;
    DefinitionSave m_definitionSave = DefinitionSave::DesignOnly;
    QString m_path;
    QStringList m_columns;  // the report's own columns, offered for every link
    QHash<QString, QAction*> m_actions;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_bandStack = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<ui::BandCanvas*> m_canvases;
    ui::ObjectPropertyPanel* m_properties = nullptr;
    ui::BandListPanel* m_bands = nullptr;
    QListWidget* m_palette = nullptr;
    QTreeWidget* m_fieldList = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLabel* m_state = nullptr;
    double m_zoom = 1;
    bool m_fitted = false;
};

}  // namespace reporting
