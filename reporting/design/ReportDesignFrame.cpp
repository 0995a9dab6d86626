/*
 * Keeps the editing state of one report definition for the design frame. It holds a borrowed or
 * owned TNvrReportDesigner, the grid layout being edited, the page settings, the statement's field
 * names, the focused column and the selection. Load must come first; while no definition is held,
 * most commands do nothing or return an empty result. ExecuteQuery refreshes the field list from
 * the statement and brings the columns in line with it. Property and summary edits go through
 * targets() to the selected columns or the focused one, and each marks the definition changed.
 */
#include "reporting/design/ReportDesignFrame.h"

#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportSync.h"
#include "reporting/model/Prettify.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/tree/ReportRows.h"

#include <QScopeGuard>

namespace reporting {

namespace {

// The prefix of the text copyLayoutText writes and pastedReport expects. The report's GUID text
// follows it.
const QString kCopyMarker = QStringLiteral("~copyReport:");

// The GUID a pasted text names, or a null id when the text is not the marker and one GUID.
QUuid pastedReport(const QString& clipboard)
{
    if (!clipboard.startsWith(kCopyMarker))
        return {};
    // Blanks at both ends are dropped before the comparison below, so a copied text with a
    // trailing line break still pastes.
    const QString rest = clipboard.mid(kCopyMarker.size()).trimmed();
    const QUuid id = guidOf(rest);
    // guidOf reads a GUID within a longer text too; only the GUID alone is taken.
    if (id.isNull()
        || (guidText(id).compare(rest, Qt::CaseInsensitive) != 0
            && id.toString(QUuid::WithoutBraces).compare(rest, Qt::CaseInsensitive) != 0))
        return {};
    return id;
}

}  // namespace

ReportDesignFrame::ReportDesignFrame() = default;
ReportDesignFrame::~ReportDesignFrame() = default;

// Every piece of state is reset before the pointer is tested, so Load(nullptr) leaves an empty
// frame. m_owned is not released here, so a definition opened from a legacy file stays alive while
// it is designed.
QString ReportDesignFrame::Load(TNvrReportDesigner* designer)
{
    m_designer = designer;
    m_design = GridDesign();
    m_page = PageDesign();
    m_fields.clear();
    m_selection.clear();
    m_focused.clear();
    if (!designer)
        return {};
    // Page settings are read only when the definition holds some; otherwise the defaults from the
    // reset above stay.
    if (!designer->PreviewDesign().isEmpty())
        m_page.load(designer->PreviewDesign());
    // The layout's read error is handed back to the caller, not shown.
    const QString error = designer->LoadGridDesign(m_design);
    // Focus starts on the first stored column, and the selection starts empty.
    if (!m_design.columns.isEmpty())
        m_focused = m_design.columns.first().fieldName;
    return error;
}

// Unlike Load, this keeps the page settings and any owned definition. Only the pointer, the
// layout, the fields and the selection are dropped.
void ReportDesignFrame::FreeAll()
{
    m_designer = nullptr;
    m_design = GridDesign();
    m_fields.clear();
    m_selection.clear();
    m_focused.clear();
}

QStringList ReportDesignFrame::ExecuteQuery()
{
    if (!m_designer)
        return {};
    // The date macro is replaced before the emptiness test. A statement that is empty after that
    // clears the columns and fields without touching the connection.
    const QString sql = ReplaceDateMacro(m_designer->ReportSql());
    if (sql.trimmed().isEmpty()) {
        m_design.columns.clear();
        m_fields.clear();
        return {};
    }
    // A missing connection is an error only when there is a statement to run.
    if (!m_designer->Cnn())
        throw AppError(QStringLiteral("Raporun bağlantısı atanmamış."));
    m_fields = GetSqlFieldList(sql, *m_designer->Cnn());
    syncColumnsWithFields();
    // The focus survives a refresh only while its column is still in the layout. Otherwise it
    // moves to the first column, or becomes empty when none remain.
    if (m_focused.isEmpty() || !m_design.find(m_focused))
        m_focused = m_design.columns.isEmpty() ? QString() : m_design.columns.first().fieldName;
    return m_fields;
}

// Gives each new field a column whose caption is the field name, then drops columns whose field is
// gone. It then prettifies every caption that still equals its field name, which covers new
// columns and old ones never renamed; a caption the user changed is left alone.
void ReportDesignFrame::syncColumnsWithFields()
{
    for (const QString& field : m_fields) {
        if (m_design.find(field))
            continue;
        GridDesignColumn& c = m_design.column(field);
        c.caption = field;
    }
    RemoveColumnsWithoutField();
    for (GridDesignColumn& c : m_design.columns)
        if (c.caption == c.fieldName)
            c.caption = prettifiedName(c.fieldName);
}

// Nothing is removed while no fields are known, so an unrun statement does not wipe the layout.
// The loop runs backwards so that removeAt does not shift indices still to be visited. Names match
// ignoring case, and a removed column also leaves the selection.
void ReportDesignFrame::RemoveColumnsWithoutField()
{
    if (m_fields.isEmpty())
        return;
    for (qsizetype i = m_design.columns.size() - 1; i >= 0; --i) {
        if (!m_fields.contains(m_design.columns[i].fieldName, Qt::CaseInsensitive)) {
            m_selection.removeAll(m_design.columns[i].fieldName);
            m_design.columns.removeAt(i);
        }
    }
}

void ReportDesignFrame::setSql(const QString& sql)
{
    if (m_designer)
        m_designer->SetReportSql(sql);
}

void ReportDesignFrame::setCaption(const QString& caption)
{
    if (m_designer)
        m_designer->setReportCaption(caption);
}

void ReportDesignFrame::setKeyField(const QString& field)
{
    if (m_designer)
        m_designer->setKeyFields(field);
}

// The definition's key field is returned only when it names one of the fields, ignoring case.
// Otherwise the first field is returned, or an empty string when there are no fields.
QString ReportDesignFrame::keyField() const
{
    if (m_designer && m_fields.contains(m_designer->KeyFields(), Qt::CaseInsensitive))
        return m_designer->KeyFields();
    return m_fields.value(0);
}

void ReportDesignFrame::markChanged()
{
    if (m_designer)
        m_designer->SetDesigned(true);
}

bool ReportDesignFrame::changed() const
{
    return m_designer && m_designer->isDesigned();
}

// Clears the layout in memory and the definition's stored layout stream and summary items, then
// marks the change. ExecuteQuery then rebuilds one column per field with prettified captions, and
// the focus goes to the first of them.
void ReportDesignFrame::ResetColumns()
{
    m_design.columns.clear();
    m_selection.clear();
    m_focused.clear();
    if (m_designer) {
        m_designer->GridDesignStream().clear();
        m_designer->SummaryItems.clear();
    }
    markChanged();
    ExecuteQuery();
}

void ReportDesignFrame::setFocusedColumn(const QString& field)
{
    m_focused = field;
}

// A Ctrl-click on a selected column removes it from the selection but keeps it focused. targets()
// then acts on the rest of the selection, or on the focused column once the selection is empty.
void ReportDesignFrame::clickColumn(const QString& field, bool ctrl)
{
    m_focused = field;
    if (!ctrl) {
        m_selection = {field};
        return;
    }
    if (m_selection.contains(field))
        m_selection.removeAll(field);
    else
        m_selection << field;
}

QVector<GridDesignColumn*> ReportDesignFrame::targets()
{
    QVector<GridDesignColumn*> out;
    // An empty selection means the focused column alone. Names with no column, including an empty
    // focus, are skipped, so the result may be empty.
    const QStringList fields = m_selection.isEmpty() ? QStringList{m_focused} : m_selection;
    for (const QString& f : fields)
        if (GridDesignColumn* c = m_design.find(f))
            out << c;
    return out;
}

// Only the focused column is read, even when several are selected. With no focused column the
// result is an invalid QVariant.
QVariant ReportDesignFrame::property(ColumnProperty p) const
{
    const GridDesignColumn* c = m_design.find(m_focused);
    if (!c)
        return {};
    switch (p) {
    case ColumnProperty::Caption: return c->caption;
    case ColumnProperty::DefaultValue1: return c->defaultValue1;
    case ColumnProperty::DefaultValue2: return c->defaultValue2;
    case ColumnProperty::Visible: return c->visible;
    // Only tag value 1 reads as auto-filter on; any other tag reads as off.
    case ColumnProperty::AutoFilter: return c->tag == 1;
    case ColumnProperty::EditorType: return c->properties;
    case ColumnProperty::DisplayFormat: return c->displayFormat;
    case ColumnProperty::Alignment: return c->alignment;
    case ColumnProperty::LookupSql: return c->alternateCaption;
    case ColumnProperty::KeyFieldNames: return c->keyFieldNames;
    case ColumnProperty::ListFieldNames: return c->listFieldNames;
    case ColumnProperty::DateKind: return c->kind;
    }
    return {};
}

// Values are converted with QVariant's toString, toBool and toInt, so a value that does not
// convert to int becomes 0. The definition is marked changed even when targets() is empty and
// nothing was written.
void ReportDesignFrame::setProperty(ColumnProperty p, const QVariant& value)
{
    for (GridDesignColumn* c : targets()) {
        switch (p) {
        case ColumnProperty::Caption: c->caption = value.toString(); break;
        case ColumnProperty::DefaultValue1: c->defaultValue1 = value.toString(); break;
        case ColumnProperty::DefaultValue2: c->defaultValue2 = value.toString(); break;
        case ColumnProperty::Visible: c->visible = value.toBool(); break;
        case ColumnProperty::AutoFilter: c->tag = value.toBool() ? 1 : 0; break;
        case ColumnProperty::EditorType: c->properties = value.toString(); break;
        case ColumnProperty::DisplayFormat: c->displayFormat = value.toString(); break;
        case ColumnProperty::Alignment: c->alignment = value.toInt(); break;
        case ColumnProperty::LookupSql: c->alternateCaption = value.toString(); break;
        case ColumnProperty::KeyFieldNames: c->keyFieldNames = value.toString(); break;
        case ColumnProperty::ListFieldNames: c->listFieldNames = value.toString(); break;
        case ColumnProperty::DateKind: c->kind = value.toInt(); break;
        }
    }
    markChanged();
}

void ReportDesignFrame::openFooterMenu(bool ctrl)
{
    if (m_focused.isEmpty())
        return;
    // With no focused column nothing happens. In both branches, a focused column that is already
    // selected leaves the selection as it is.
    if (ctrl) {
        if (!m_selection.contains(m_focused))
            m_selection << m_focused;
    } else if (!m_selection.contains(m_focused)) {
        m_selection = {m_focused};
    }
}

int ReportDesignFrame::summaryKind(const QString& field, int position) const
{
    const GridDesignColumn* c = m_design.find(field);
    // A position outside 0 to 2, or a field with no column, gives SummaryNone instead of indexing
    // the slots.
    return c && position >= 0 && position < 3 ? c->summaries[size_t(position)].kind : SummaryNone;
}

// Keeps the column's slot and the definition's SummaryItems in step, matching items by the
// column's component name and the position. SummaryNone erases the first match, a new kind adds an
// item, and an existing item takes the new kind and the slot's format. Without a definition only
// the slot changes. Callers check the position range first.
void ReportDesignFrame::applySummary(GridDesignColumn& column, int position, int kind)
{
    GridSummarySlot& slot = column.summaries[size_t(position)];
    slot.kind = kind;
    if (!m_designer)
        return;
    QVector<TNvrGridSumItem>& items = m_designer->SummaryItems;
    const QString name = column.componentName();
    auto found = std::find_if(items.begin(), items.end(),
                              [&](const TNvrGridSumItem& i) { return i.ColumnName == name && i.Position == position; });
    if (kind == SummaryNone) {
        if (found != items.end())
            items.erase(found);
    } else if (found == items.end()) {
        // The item is built with the slot's current format, so a format set earlier through
        // setSummaryFormat is carried into it.
        items.append(TNvrGridSumItem::CreateItem(name, slot.format, kind, position));
    } else {
        found->Kind = kind;
        found->Format = slot.format;
    }
}

void ReportDesignFrame::setSummary(int position, int kind)
{
    // The range is checked here because applySummary indexes the slots without checking.
    if (position < 0 || position > 2)
        return;
    // For the group footer, the focused column is added to the selection itself, not only for this
    // call, so it stays selected afterwards.
    if (position == SummaryGroupFooter && !m_focused.isEmpty() && !m_selection.contains(m_focused))
        m_selection << m_focused;
    QVector<GridDesignColumn*> columns = targets();
    // A group row summary goes to the focused column alone, whatever is selected.
    if (position == SummaryGroupRow) {
        columns.clear();
        if (GridDesignColumn* c = m_design.find(m_focused))
            columns << c;
    }
    for (GridDesignColumn* c : columns)
        applySummary(*c, position, kind);
    markChanged();
}

// Writes the slot's format, then applies its current kind again so that an existing item takes the
// new format. A slot whose kind is SummaryNone gets the format but no item. Unlike setSummary, the
// group footer does not add the focused column to the selection.
void ReportDesignFrame::setSummaryFormat(int position, const QString& format)
{
    if (position < 0 || position > 2)
        return;
    QVector<GridDesignColumn*> columns = targets();
    if (position == SummaryGroupRow) {
        columns.clear();
        if (GridDesignColumn* c = m_design.find(m_focused))
            columns << c;
    }
    for (GridDesignColumn* c : columns) {
        c->summaries[size_t(position)].format = format;
        applySummary(*c, position, c->summaries[size_t(position)].kind);
    }
    markChanged();
}

QString ReportDesignFrame::copyLayoutText() const
{
    // The marker followed by the GUID in guidText's form, which pastedReport accepts back; empty
    // without a definition.
    return m_designer ? kCopyMarker + guidText(m_designer->ReportId()) : QString();
}

bool ReportDesignFrame::canPaste(const QString& clipboard)
{
    return !pastedReport(clipboard).isNull();
}

// Loads the named report into a temporary definition that uses the same connections and database.
// Its grid layout stream is laid over m_design, and columns this statement does not return are
// removed. SummaryItems is rebuilt from the pasted layout so that it matches the columns' slots.
bool ReportDesignFrame::paste(const QString& clipboard)
{
    if (!m_designer)
        return false;
    const QUuid id = pastedReport(clipboard);
    if (id.isNull()) {
        ShowWarning(QStringLiteral("Panodaki metin bir rapor kimliği değil; yapıştırılacak tasarım yok."));
        return false;
    }
    TNvrReportDesigner source;
    source.setCnn(m_designer->Cnn());
    // The list connection is passed only when it differs from the statement connection.
    if (m_designer->CnnList() != m_designer->Cnn())
        source.setCnnList(m_designer->CnnList());
    source.setDBName(m_designer->DBName());
    // A report that fails to load returns false with no message here, and the layout is left
    // untouched.
    if (!source.LoadReport(id, false))
        return false;
    // A layout read error is shown, but the paste still completes and returns true.
    const QString error = m_design.load(source.GridDesignStream());
    if (!error.isEmpty())
        ShowWarning(error);
    RemoveColumnsWithoutField();
    m_designer->SummaryItems = m_design.summaryItems();
    markChanged();
    return true;
}

std::optional<QString> ReportDesignFrame::cloneReport()
{
    if (!m_designer)
        return std::nullopt;
    // The suggested title is "Kopyası - " followed by the current caption; cancelling returns
    // nothing and writes nothing.
    const std::optional<QString> title = DialogService::current().inputText(
        QStringLiteral("Rapor Çoğalt"), QStringLiteral("Yani oluşacak rapor için başlık yazınız"),
        QStringLiteral("Kopyası - ") + m_designer->ReportCaption(), false);
    if (!title)
        return std::nullopt;
    db::Connection* list = m_designer->CnnList();
    if (!list)
        throw AppError(QStringLiteral("Rapor kütüphanesinin bağlantısı atanmamış."));
    // DatabaseName, when set, is used in place of the definition's database.
    const QString dbName = DatabaseName.isEmpty() ? m_designer->DBName() : DatabaseName;
    const QString made = cloneReportRow(*list, dbName, guidText(m_designer->ReportId()), *title);
    ShowMsg(QStringLiteral("Kopya rapor oluşturuldu!"));
    return made;
}

// An empty layout is not written, so the definition keeps its stored grid layout. The page
// settings are always written back. OnReportSaved runs only after saveReportChecked succeeds.
bool ReportDesignFrame::SaveReport()
{
    if (!m_designer)
        return false;
    if (!m_design.isEmpty())
        m_designer->SaveGridDesign(m_design);
    m_designer->PreviewDesign() = m_page.save();
    if (!saveReportChecked(*m_designer))
        return false;
    if (OnReportSaved)
        OnReportSaved(*m_designer);
    return true;
}

// Points the definition at the central library connection and database and loads the same report
// GUID from there. Afterwards the definition counts as existing and changed, which enables Kaydet,
// and Load rereads its documents.
void ReportDesignFrame::UpdateFromServer()
{
    if (!m_designer)
        return;
    if (!m_designer->isThereServerCopy())
        throw AppError(QStringLiteral("Sunucuda kopyası bulunamadı!"));
    TNvrReportDesigner& d = *m_designer;
    db::Connection* statement = d.Cnn();
    // A list connection equal to the statement connection is kept as null, the same way OpenRpr
    // passes it.
    db::Connection* list = d.CnnList() == statement ? nullptr : d.CnnList();
    const QString dbName = d.DBName();
    {
        // The guard restores the connections and database even when LoadReport throws, so the
        // definition does not stay pointed at the central library.
        const auto restore = qScopeGuard([&] {
            d.setCnn(statement);
            d.setCnnList(list);
            d.setDBName(dbName);
        });
        db::Connection& central = centralLibraryConnection();
        d.setCnn(&central);
        d.setCnnList(&central);
        d.setDBName(kCentralLibrary);
        d.LoadReport(d.ReportId(), false);
    }
    d.setNew(false);
    d.SetDesigned(true);
    Load(&d);
}

bool ReportDesignFrame::OpenRpr(const QString& fileName)
{
    if (!m_designer)
        return false;
    std::unique_ptr<TNvrReportDesigner> made;
    try {
        // The file is converted under the current definition's module and master GUID, passed as
        // empty text when the master is null. An AppError from the conversion becomes a warning
        // and false.
        const QUuid master = m_designer->MasterGuid();
        made = TNvrReportDesigner::CreateNewReportFromRprFile(m_designer->Aktif_Modul, fileName,
                                                              master.isNull() ? QString() : guidText(master));
    } catch (const AppError& e) {
        ShowWarning(e.message());
        return false;
    }
    if (!made)
        return false;
    made->setCnn(m_designer->Cnn());
    made->setCnnList(m_designer->CnnList() == m_designer->Cnn() ? nullptr : m_designer->CnnList());
    made->setDBName(m_designer->DBName());
    // The frame takes ownership before Load so the pointer stays valid. Any definition owned
    // before is destroyed here, and Load moves m_designer to the new one.
    m_owned = std::move(made);
    // A layout read error is shown, and the file still counts as opened.
    const QString error = Load(m_owned.get());
    if (!error.isEmpty())
        ShowWarning(error);
    return true;
}

void ReportDesignFrame::SetDefaultReportType(int index)
{
    if (!m_designer)
        return;
    // The index is turned into a report type by reportTypeOf before it is stored.
    m_designer->setDefaultReportType(reportTypeOf(index));
    markChanged();
}

int ReportDesignFrame::GetDefatulReportType() const
{
    return m_designer ? int(m_designer->DefaultReportType()) : 0;
}

// When alternateCaption contains SELECT anywhere, in any case, it is used as written; otherwise it
// is taken as a table name. Key and list fields are used only when both are non-blank, else all
// columns. For example, key "ID", list "AD" and table "CITY" give "SELECT ID,AD FROM CITY".
QString ReportDesignFrame::lookupStatement(const GridDesignColumn& column)
{
    const QString fields = !column.keyFieldNames.trimmed().isEmpty() && !column.listFieldNames.trimmed().isEmpty()
        ? column.keyFieldNames + u',' + column.listFieldNames
        : QStringLiteral("*");
    if (column.alternateCaption.toUpper().contains(QLatin1String("SELECT")))
        return column.alternateCaption;
    return QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + column.alternateCaption;
}

// Returns false without a message when the field has no column or no connection is set. Only a
// statement that TrySqlStatement rejects gets the warning, which holds the caption and the
// statement.
bool ReportDesignFrame::probeLookup(const QString& field)
{
    const GridDesignColumn* c = m_design.find(field);
    if (!c || !m_designer || !m_designer->Cnn())
        return false;
    const QString statement = lookupStatement(*c);
    if (TrySqlStatement(statement, *m_designer->Cnn()))
        return true;
    ShowWarning(c->caption + QStringLiteral(" için oluşturulan SQL hatalı.") + QStringLiteral("\r\r") + statement);
    return false;
}

}  // namespace reporting
