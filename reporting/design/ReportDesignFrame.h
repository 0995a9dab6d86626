#pragma once
// What the design frame does to one report definition, without its widgets: the statement and the
// columns it gives, the grid layout document and the page settings being edited, the selection
// that property edits apply to, the summaries, layout copy and paste between reports, the copy of
// the report row, the update from the central library, legacy file opening and saving. The frame's
// widgets show this state and hand the user's edits to it.
//
// The definition is marked changed by every edit; "Kaydet" is enabled only while it is.

#include "reporting/model/GridDesign.h"
#include "reporting/model/PageDesign.h"
#include "reporting/model/ReportTypes.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace reporting {

class TNvrReportDesigner;

// The rows of the property panel that edit a column.
enum class ColumnProperty {
    Caption,
    DefaultValue1,
    DefaultValue2,
    Visible,     // bool
    AutoFilter,  // bool: the column's tag 1
    EditorType,  // an editor type name; empty clears it
    DisplayFormat,
    Alignment,  // int 0 left, 1 right, 2 centre
    LookupSql,  // the AlternateCaption
    KeyFieldNames,
    ListFieldNames,
    DateKind,  // int 0 date, 1 date and time
};

class ReportDesignFrame {
public:
    ReportDesignFrame();
    ~ReportDesignFrame();

    // The list database copies and loads go to ("ZUVAZUZADI" or "STD_REPORTS").
    QString DatabaseName;

    // Takes the definition to design (the caller keeps it) and reads its documents. The error text
    // of an unreadable layout section comes back (empty when all was read).
    QString Load(TNvrReportDesigner* designer);
    TNvrReportDesigner* designer() const { return m_designer; }
    // Forgets the definition.
    void FreeAll();

    // --- the statement
    // The result's fields (date macro applied) become the columns: a field without a column gets
    // one, a column without a field goes. Empty statement: no columns. A database error passes on.
    QStringList ExecuteQuery();
    const QStringList& fieldNames() const { return m_fields; }
    void setSql(const QString& sql);
    void setCaption(const QString& caption);
    void setKeyField(const QString& field);
    // The key field the data source takes: the definition's when it is one of the fields, else the first.
    QString keyField() const;

    // --- the layout
    GridDesign& design() { return m_design; }
    const GridDesign& design() const { return m_design; }
    PageDesign& pageDesign() { return m_page; }
    // The grid's arrangement or the page settings were changed by the user.
    void markChanged();
    bool changed() const;
    // "Sütunları Sıfırla": no column, no defaults, no layout, then the columns anew from the fields.
    void ResetColumns();

    // --- selection and focus, by field name
    void setFocusedColumn(const QString& field);
    const QString& focusedColumn() const { return m_focused; }
    // A plain click selects the column alone; with Ctrl it toggles it in the selection.
    void clickColumn(const QString& field, bool ctrl);
    const QStringList& selection() const { return m_selection; }
    // The value a property row shows: the focused column's.
    QVariant property(ColumnProperty p) const;
    // An edit of a property row, applied to every selected column (the focused one when none is).
    void setProperty(ColumnProperty p, const QVariant& value);

    // --- summaries: position 0 footer, 1 group footer, 2 group row
    // The footer menu: with Ctrl the focused column joins the selection, without it the focused
    // column becomes the selection unless it is in it already.
    void openFooterMenu(bool ctrl);
    int summaryKind(const QString& field, int position) const;
    // The kind for the selected columns at the position (group footer: the focused column joins
    // the selection; group row: the focused column only).
    void setSummary(int position, int kind);
    void setSummaryFormat(int position, const QString& format);

    // --- copies
    // "Tüm Ayarlamaları Kopyala": the clipboard text.
    QString copyLayoutText() const;
    // Whether "Yapıştır" is offered for the clipboard text: the copy marker and a GUID after it.
    static bool canPaste(const QString& clipboard);
    // "Yapıştır": the layout of the report the text names laid over the columns; columns the
    // statement does not return are dropped. False (after the message) when the text names no
    // report.
    bool paste(const QString& clipboard);
    // "Çoğalt": asks for the title and copies the report's row; the new GUID, or nothing.
    std::optional<QString> cloneReport();

    // --- other commands
    // "Kaydet": the documents into the definition and the definition into its library; the
    // central library only after the upload password. False when nothing was written.
    bool SaveReport();
    // "Sunucudan Güncelle": the central library's copy in place of the definition's content.
    void UpdateFromServer();
    // "Rpr Dosyası Aç...": a legacy file converted and loaded in place of the definition (the frame
    // owns it then). False, after a message, when the file could not be converted.
    bool OpenRpr(const QString& fileName);
    void SetDefaultReportType(int index);
    int GetDefatulReportType() const;

    // --- lookup columns
    // The statement of a lookup column: its AlternateCaption when that is a SELECT, else one built
    // from the table and the key and list fields.
    static QString lookupStatement(const GridDesignColumn& column);
    // Prepares (never runs) the statement; false after the message " için oluşturulan SQL hatalı.".
    bool probeLookup(const QString& field);

    // Raised after every save.
    std::function<void(TNvrReportDesigner&)> OnReportSaved;

private:
    QVector<GridDesignColumn*> targets();
    void applySummary(GridDesignColumn& column, int position, int kind);
    void syncColumnsWithFields();
    void RemoveColumnsWithoutField();

    TNvrReportDesigner* m_designer = nullptr;
    std::unique_ptr<TNvrReportDesigner> m_owned;  // a definition made from a legacy file
    GridDesign m_design;
    PageDesign m_page;
    QStringList m_fields;
    QString m_focused;
    QStringList m_selection;
};

}  // namespace reporting
