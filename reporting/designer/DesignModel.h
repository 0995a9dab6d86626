#pragma once
// The band designer's edit model: the document being designed, the selected objects and band,
// and every change as a step that undo takes back and redo makes again.
//
// A step keeps the whole document as it was before. Documents share their unchanged pages, bands
// and objects, so a step costs about the band it changed, and undo returns exactly the earlier
// document, whatever the change was.

#include "reporting/designer/DesignGeometry.h"
#include "reporting/engine/BandDocument.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace reporting::designer {

class DesignModel : public QObject {
    Q_OBJECT
public:
    // A document without pages is given an empty A4 page.
    explicit DesignModel(ReportDocument doc = {}, QObject* parent = nullptr);

    const ReportDocument& document() const { return m_doc; }
    const ReportPageDef& page() const { return m_doc.pages.at(0); }
    // A new document: nothing to undo, nothing selected, not modified.
    void replaceDocument(ReportDocument doc);

    // ---- steps
    // One step: the change is made to the document; steps of the same merge key in a row (the
    // nudges of one arrow key) are undone together. A change that changes nothing is no step.
    void edit(const QString& label, const std::function<void(ReportDocument&)>& change, const QString& mergeKey = {});
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    QString undoLabel() const;
    QString redoLabel() const;
    void undo();
    void redo();
    bool isModified() const { return m_savedAt != m_undo.size(); }
    void markSaved();

    // ---- selection
    const QStringList& selection() const { return m_selection; }
    void setSelection(const QStringList& names);
    const QString& currentBand() const { return m_currentBand; }
    void setCurrentBand(const QString& name);
    const ReportObject* object(const QString& name) const { return m_doc.findObject(name); }
    QString bandOf(const QString& objectName) const;
    // Tenths of a millimetre that moves and sizes snap to; 0 turns snapping off.
    double gridStep() const { return m_gridStep; }
    void setGridStep(double step) { m_gridStep = step; }

    // ---- objects
    // A new object in the band, its name returned and selected.
    QString addObject(ObjectKind kind, const QString& band, const QRectF& rect, const QString& text = {});
    // Places objects where a drag of the mouse left them, as one step.
    void setRects(const QHash<QString, QRectF>& rects, const QString& label);
    // The arrow keys: moves or sizes the selection by the delta (not snapped: a nudge is exact).
    void nudgeSelection(QPointF move, QSizeF grow = QSizeF(0, 0));
    void alignSelection(AlignEdge edge);
    void sizeSelection(SizeMatch match);
    void editSelection(const QString& label, const std::function<void(ReportObject&)>& change);
    // Changes the look (font, colours, frame) of each selected object through the document's
    // named styles: objects of one look share one style.
    void editSelectionLook(const QString& label, const std::function<void(print::PageStyle&)>& change);
    void deleteSelection();
    QByteArray copySelection() const;
    // Pastes copied objects into the band; false when the bytes are not copied objects.
    bool paste(const QByteArray& copied, const QString& band);

    // ---- bands
    // A new band in its place among the others (a group header after the headers, a footer
    // before the page footer ...); its name returned.
    QString addBand(BandKind kind);
    void removeBand(const QString& name);
    // Moves the band up (negative) or down among the bands.
    void moveBand(const QString& name, int by);
    void editBand(const QString& name, const QString& label, const std::function<void(Band&)>& change);

    void setPageLayout(const QSizeF& size, const QMarginsF& margins);

signals:
    void documentChanged();
    void selectionChanged();

private:
    struct Step {
        QString label;
        QString mergeKey;
        ReportDocument before;
    };
    QVector<QRectF> selectedRects() const;
    void setSelectedRects(const QVector<QRectF>& rects, const QString& label);
    void restore(QVector<Step>& from, QVector<Step>& to);
    void dropMissingSelection();

    ReportDocument m_doc;
    QVector<Step> m_undo;
    QVector<Step> m_redo;
    qsizetype m_savedAt = 0;  // the undo depth of the saved document; -1 when it cannot come back
    QStringList m_selection;
    QString m_currentBand;
    double m_gridStep = 10;
};

}  // namespace reporting::designer
