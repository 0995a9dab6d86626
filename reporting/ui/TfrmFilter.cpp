/*
 * Builds a form of kRows filter rows, each pairing a field picker with a first and a second value
 * editor, and turns the user's choices into a where clause or a readable summary. PrepareFilter
 * drives setup. readFields learns the result's fields from the designer's statement, and the grid
 * design supplies captions, default values and editor kinds. fillChoices then fills the pickers,
 * and placeFixedCriteria locks rows to fixed values. Choosing a field in a row, by the user or by
 * chooseField, goes through fieldChosen, which replaces that row's editors; m_filling keeps the
 * pickers' change signal from doing so while they are refilled. Up and Down step a text editor
 * through a cached copy of the statement's rows and shift a date editor by a day.
 */
#include "reporting/ui/TfrmFilter.h"

#include "data/db/Connection.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "reporting/filter/DefaultValue.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/ui/FilterEditors.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reporting {

namespace {

Q_LOGGING_CATEGORY(lcFilter, "novarta.reporting.filter")

constexpr int kBrowseRows = 50000;

// Each value editor lives in one of these panels, and editorFor adds it through the panel's
// layout, so the layout set here must stay.
QWidget* filterPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setMinimumWidth(160);
    return panel;
}

// Only direct child widgets are deleted; the panel's layout is not a widget and stays for the next
// editor that fieldChosen adds.
void clearFilterPanel(QWidget* panel)
{
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

bool filterFrameIsDate(db::FieldKind k)
{
    return k == db::FieldKind::Date || k == db::FieldKind::Time || k == db::FieldKind::DateTime;
}

bool filterFrameIsInteger(db::FieldKind k)
{
    return k == db::FieldKind::SmallInt || k == db::FieldKind::Integer || k == db::FieldKind::LargeInt || k == db::FieldKind::Word
        || k == db::FieldKind::AutoInc;
}

// A kind the statement could not tell (an expression column on the embedded engine), from a value.
db::FieldKind filterFrameKindOf(const QVariant& v)
{
    // Int and LongLong both count as LargeInt, so such a column gets the integer editor; any type
    // not listed, a null value included, falls to WideString and a text editor.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return db::FieldKind::LargeInt;
    case QMetaType::Double: return db::FieldKind::Float;
    case QMetaType::QDate: return db::FieldKind::Date;
    case QMetaType::QDateTime: return db::FieldKind::DateTime;
    case QMetaType::Bool: return db::FieldKind::Boolean;
    default: return db::FieldKind::WideString;
    }
}

}  // namespace

TfrmFilter::TfrmFilter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFilter"));
    auto* outer = new QVBoxLayout(this);
    lblReportTitle = new QLabel(this);
    lblReportTitle->setObjectName(QStringLiteral("lblReportTitle"));
    QFont title = lblReportTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    lblReportTitle->setFont(title);
    outer->addWidget(lblReportTitle);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Alan Adı"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("İlk Değer"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Son Değer"), this), 0, 3);
    for (int i = 0; i < kRows; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("TableCB%1").arg(i));
        box->setEditable(true);
        // NoInsert keeps typed text from becoming a new item; choiceOf accepts typed text only
        // when it matches an existing item.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(180);
        box->setProperty("row", i);
        TableCB[size_t(i)] = box;
        // m_filling is set while fillChoices refills the pickers, whose clear and addItem calls
        // would otherwise rebuild the row's editors for each intermediate text.
        connect(box, &QComboBox::currentTextChanged, this, [this, i] {
            if (!m_filling)
                fieldChosen(i);
        });
        EDeger[size_t(i)] = filterPanel(this);
        EDeger[size_t(i)]->setObjectName(QStringLiteral("EDeger%1").arg(i));
        EDegerS[size_t(i)] = filterPanel(this);
        EDegerS[size_t(i)]->setObjectName(QStringLiteral("EDeger%1s").arg(i));
        auto* copy = new QPushButton(QStringLiteral(">"), this);
        copy->setObjectName(QStringLiteral("BtnCopy%1").arg(i));
        copy->setFixedWidth(28);
        copy->setToolTip(QStringLiteral("İlk değeri son değere kopyala"));
        BtnCopy[size_t(i)] = copy;
        connect(copy, &QPushButton::clicked, this, [this, i] {
            // Copies only when both editors exist; fieldChosen gives every row two editors, even a
            // row with no field.
            if (m_first[size_t(i)] && m_second[size_t(i)])
                setFilterEditorValue(m_second[size_t(i)], filterEditorValue(m_first[size_t(i)]));
        });
        grid->addWidget(box, i + 1, 0);
        grid->addWidget(EDeger[size_t(i)], i + 1, 1);
        grid->addWidget(copy, i + 1, 2);
        grid->addWidget(EDegerS[size_t(i)], i + 1, 3);
    }
    // Column 0 holds the picker, 1 the first value, 2 the copy button and 3 the second value; only
    // the two value columns widen.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    txtEkKosul = new QLineEdit(this);
    txtEkKosul->setObjectName(QStringLiteral("txtEkKosul"));
    txtEkKosul->setPlaceholderText(QStringLiteral("<Özel Filtreleme Yapmak İçin Buraya Tıklayın.>"));
    outer->addWidget(txtEkKosul);
    txtOtelAdi = new QLineEdit(this);
    txtOtelAdi->setObjectName(QStringLiteral("txtOtelAdi"));
    txtOtelAdi->setPlaceholderText(QStringLiteral("<Otel Seçimi>"));
    outer->addWidget(txtOtelAdi);
    // The rights of a report are edited in the report rights form; the button stays out of sight.
    btnRights = new QPushButton(QStringLiteral("Raporun Yetkilerini Düzenle"), this);
    btnRights->setVisible(false);
    progress = new QProgressBar(this);
    progress->setVisible(false);
    outer->addWidget(progress);
    outer->addStretch(1);
}

TfrmFilter::~TfrmFilter() = default;

// Resets all per-report state, the browse cache included, so the next Up or Down reads the new
// statement; a failing field read is shown and leaves the pickers with only the empty item.
void TfrmFilter::PrepareFilter(TNvrReportDesigner* ADesigner)
{
    FDesigner = ADesigner;
    FixedFilterCriteria.clear();
    m_fields.clear();
    m_browseRead = false;
    m_browseRows.clear();
    m_browseAt.clear();
    lblReportTitle->setText(ADesigner ? ADesigner->ReportCaption() : QString());
    try {
        readFields();
    } catch (const std::exception& e) {
        ShowMsg(QString::fromUtf8(e.what()));
        m_fields.clear();
    }
    m_design = GridDesign();
    if (FDesigner)
        FDesigner->LoadGridDesign(m_design);
    // Each field is tied to the design column of the same name, compared without case, and takes
    // that column's caption when one is set; with two matching columns the later one wins.
    for (FieldChoice& f : m_fields) {
        for (int c = 0; c < m_design.columns.size(); ++c)
            if (m_design.columns[c].fieldName.compare(f.name, Qt::CaseInsensitive) == 0) {
                f.column = c;
                if (!m_design.columns[c].caption.isEmpty())
                    f.caption = m_design.columns[c].caption;
            }
    }
    // fillChoices must run before placeFixedCriteria, which chooses fields in the first rows and
    // overwrites what fillChoices left there.
    fillChoices();
    placeFixedCriteria();
}

// The result's fields and their types, from the statement prepared; a type it cannot tell is read
// from the first row.
void TfrmFilter::readFields()
{
    // Without a connection or a statement there are no fields, and so no choices.
    if (!FDesigner || !FDesigner->Cnn())
        return;
    const QString sql = FDesigner->GetSql();
    if (sql.trimmed().isEmpty())
        return;
    db::Connection& c = *FDesigner->Cnn();
    const db::PreparedStatement prepared = c.prepare(sql);
    // A statement that writes is checked by ensureReadOnlyStatement before any query runs.
    if (prepared.writes)
        ensureReadOnlyStatement(sql, c);
    bool unknown = false;
    for (const db::ColumnInfo& column : prepared.columns) {
        // The caption starts as the field name; PrepareFilter may replace it with the design's
        // caption.
        m_fields.append({column.name, column.name, column.kind, -1});
        unknown = unknown || column.kind == db::FieldKind::Unknown;
    }
    if (!unknown)
        return;
    // Only when some kind is Unknown is one row fetched, with the statement wrapped as a derived
    // table so TOP 1 applies to its result.
    const db::ResultSet first = c.query(QStringLiteral("--- filtre hazırlığı toplam 1 kayıt \rSELECT TOP 1 * FROM (") + sql
                                        + QStringLiteral(") FILTRE_"));
    // Fields and row values match by position, as both come from the same statement; with no row,
    // an unknown field is treated as a string.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].kind == db::FieldKind::Unknown)
            m_fields[i].kind = first.rows.isEmpty() ? db::FieldKind::WideString : filterFrameKindOf(first.rows[0].value(i));
}

void TfrmFilter::fillChoices()
{
    m_filling = true;
    for (QComboBox* box : TableCB) {
        box->clear();
        // Index 0 is the empty item, which choiceOf treats as no field.
        box->addItem(QString());
        for (const FieldChoice& f : m_fields)
            box->addItem(f.caption, f.name);
        box->setCurrentIndex(0);
    }
    // Editors are built here explicitly because the signal is suppressed; every row starts with no
    // field and text editors.
    for (int i = 0; i < kRows; ++i)
        fieldChosen(i);
    m_filling = false;
    // Columns placed in the filter by themselves take the rows after the fixed criteria.
    int n = int(FixedFilterCriteria.size());
    // Example: with two fixed criteria and kRows of at least 3, the first column tagged 1 takes
    // row 2; tagged columns beyond the last row are left out.
    for (const FieldChoice& f : m_fields)
        if (f.column >= 0 && m_design.columns[f.column].tag == 1 && n < kRows)
            chooseField(n++, f.caption);
}

void TfrmFilter::placeFixedCriteria()
{
    // n counts each fixed criterion whose field exists, so a field without a design column still
    // occupies a row, left as fillChoices set it.
    int n = 0;
    for (const TFixFilterCriteria& fixed : FixedFilterCriteria) {
        if (n >= kRows)
            break;
        const auto found = std::find_if(m_fields.begin(), m_fields.end(), [&](const FieldChoice& f) {
            return f.name.compare(fixed.FieldName, Qt::CaseInsensitive) == 0;
        });
        if (found == m_fields.end())
            continue;
        if (found->column >= 0) {
            chooseField(n, found->caption);
            // The picker is disabled and both editors get the fixed value read-only, so the user
            // cannot change a fixed criterion.
            TableCB[size_t(n)]->setEnabled(false);
            for (QWidget* editor : {m_first[size_t(n)], m_second[size_t(n)]}) {
                setFilterEditorValue(editor, fixed.Value);
                setFilterEditorReadOnly(editor, true);
            }
        }
        ++n;
    }
}

void TfrmFilter::chooseField(int row, const QString& text)
{
    QComboBox* box = TableCB[size_t(row)];
    // MatchFixedString compares without case; a caption is tried first, then the field name stored
    // as item data.
    int at = box->findText(text, Qt::MatchFixedString);
    if (at < 0)
        at = box->findData(text, Qt::UserRole, Qt::MatchFixedString);
    // Changing the index fires currentTextChanged, whose handler calls fieldChosen; when the index
    // stays, fieldChosen is called directly so the row's editors are still rebuilt.
    if (at >= 0 && at != box->currentIndex())
        box->setCurrentIndex(at);
    else
        fieldChosen(row);
}

const TfrmFilter::FieldChoice* TfrmFilter::choiceOf(int row) const
{
    const QComboBox* box = TableCB[size_t(row)];
    // A typed text counts when it is one of the items.
    const int at = box->findText(box->currentText(), Qt::MatchFixedString);
    // at > 0 skips the empty item; findText returns the first item with that text, so of two equal
    // captions the first one's field is used.
    const QString name = at > 0 ? box->itemData(at).toString() : QString();
    for (const FieldChoice& f : m_fields)
        if (!name.isEmpty() && f.name == name)
            return &f;
    return nullptr;
}

void TfrmFilter::fieldChosen(int row)
{
    // Browse positions are keyed by editor pointer and removed before the editors are deleted, so
    // a new editor at a freed address does not inherit an old position.
    m_browseAt.remove(m_first[size_t(row)]);
    m_browseAt.remove(m_second[size_t(row)]);
    clearFilterPanel(EDeger[size_t(row)]);
    clearFilterPanel(EDegerS[size_t(row)]);
    m_first[size_t(row)] = m_second[size_t(row)] = nullptr;
    const FieldChoice* choice = choiceOf(row);
    if (!choice) {
        // An empty row still shows where its values go.
        m_first[size_t(row)] = editorFor({}, EDeger[size_t(row)]);
        m_second[size_t(row)] = editorFor({}, EDegerS[size_t(row)]);
        return;
    }
    m_first[size_t(row)] = editorFor(*choice, EDeger[size_t(row)]);
    m_second[size_t(row)] = editorFor(*choice, EDegerS[size_t(row)]);
    // Default expressions come only from a design column; a field not in the design gets empty
    // editors.
    if (choice->column >= 0) {
        const GridDesignColumn& column = m_design.columns[choice->column];
        setDefault(m_first[size_t(row)], column.defaultValue1);
        setDefault(m_second[size_t(row)], column.defaultValue2);
    }
}

QWidget* TfrmFilter::editorFor(const FieldChoice& choice, QWidget* panel)
{
    // A design column's editor kind wins; without one, a date or integer field kind picks the
    // editor, and anything else stays text.
    FilterEditorKind kind = FilterEditorKind::Text;
    QVector<FilterLookupItem> lookup;
    const GridDesignColumn* column = choice.column >= 0 ? &m_design.columns[choice.column] : nullptr;
    if (column && !column->properties.isEmpty()) {
        if (column->properties == kDateEditor)
            kind = FilterEditorKind::Date;
        else if (column->properties == kCheckBoxEditor)
            kind = FilterEditorKind::Check;
        else if (column->properties == kCurrencyEditor)
            kind = FilterEditorKind::Number;
        else if (column->properties == kLookupEditor)
            kind = FilterEditorKind::Lookup;
    } else if (column || !choice.name.isEmpty()) {
        if (filterFrameIsDate(choice.kind))
            kind = FilterEditorKind::Date;
        else if (filterFrameIsInteger(choice.kind))
            kind = FilterEditorKind::Integer;
    }
    if (kind == FilterEditorKind::Lookup) {
        try {
            // The list source is either a SELECT, wrapped as derived table LISTE_, or used as a
            // table name. Only the first semicolon-separated key and list field is used:
            // keyFieldNames "ID;CODE" gives ID.
            const QString source = column->alternateCaption.trimmed();
            const QString from = source.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                ? QStringLiteral("(") + source + QStringLiteral(") LISTE_")
                : source;
            const QString sql = QStringLiteral("SELECT ") + column->keyFieldNames.section(u';', 0, 0) + u','
                + column->listFieldNames.section(u';', 0, 0) + QStringLiteral(" FROM ") + from;
            ensureReadOnlyStatement(sql, *FDesigner->Cnn());
            // Column 0 is the stored value, column 1 the shown text.
            for (const QVector<QVariant>& r : FDesigner->Cnn()->query(sql).rows)
                lookup.append({r.value(0), r.value(1).toString()});
        } catch (const std::exception& e) {
            qCWarning(lcFilter) << "lookup list of" << choice.name << "not read:" << e.what();
            // A failure thrown as std::exception, the read-only check included, is logged and
            // leaves a text editor, so the row stays usable without the list.
            kind = FilterEditorKind::Text;
        }
    }
    QWidget* editor = makeFilterEditor(kind, lookup, panel);
    panel->layout()->addWidget(editor);
    // Text editors carry the field name as tooltip, which browse uses to find the column; both
    // text and date editors get this form's filter for Up and Down.
    if (kind == FilterEditorKind::Text) {
        editor->setToolTip(choice.name);
        editor->installEventFilter(this);
    } else if (kind == FilterEditorKind::Date) {
        editor->installEventFilter(this);
    }
    return editor;
}

void TfrmFilter::setDefault(QWidget* editor, const QString& expression)
{
    // An empty expression leaves the editor as it is; an evaluation error is shown and the editor
    // is not changed.
    if (expression.trimmed().isEmpty())
        return;
    QString error;
    // Expressions are evaluated against today's date from Environment, so a relative default
    // follows the current day.
    const QVariant value = evaluateDefaultValue(expression, Environment::current().now().date(), &error);
    if (!error.isEmpty()) {
        ShowMsg(error);
        return;
    }
    setFilterEditorValue(editor, value);
}

QString TfrmFilter::GetWhere() const
{
    // Without a connection there is no dialect, so the where clause is empty.
    if (!FDesigner || !FDesigner->Cnn())
        return {};
    return reporting::GetWhere(filterInput(), FDesigner->Cnn()->dialect());
}

FilterInput TfrmFilter::filterInput() const
{
    FilterInput input;
    // Every row is emitted, an unchosen one as a default FilterRow, so input.rows always has kRows
    // entries.
    for (int i = 0; i < kRows; ++i) {
        const FieldChoice* choice = choiceOf(i);
        FilterRow row;
        if (choice) {
            row.field = choice->name;
            row.kind = choice->kind;
            row.first = filterEditorValue(m_first[size_t(i)]);
            row.second = filterEditorValue(m_second[size_t(i)]);
        }
        input.rows << row;
    }
    input.extra = txtEkKosul->text();
    input.hotels = txtOtelAdi->text();
    return input;
}

QString TfrmFilter::filterText() const
{
    // Dates show as day.month.year; other values as their string form.
    const auto shown = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
    };
    QStringList parts;
    for (int i = 0; i < kRows; ++i) {
        const FieldChoice* choice = choiceOf(i);
        const QVariant first = filterEditorValue(m_first[size_t(i)]);
        // A row without a field or without a first value is left out. Example: caption Kod with
        // first A and second B gives "Kod: A - B", and without a second value just "Kod: A".
        if (!choice || !first.isValid())
            continue;
        const QVariant second = filterEditorValue(m_second[size_t(i)]);
        parts << choice->caption + QStringLiteral(": ") + shown(first)
                + (second.isValid() ? QStringLiteral(" - ") + shown(second) : QString());
    }
    return parts.join(QStringLiteral(", "));
}

void TfrmFilter::AssingSettings(const TfrmFilter& AMaster)
{
    for (int i = 0; i < kRows; ++i) {
        // The field is chosen from the master's picker text first, since that rebuilds this row's
        // editors; only then are the values copied into them.
        chooseField(i, AMaster.TableCB[size_t(i)]->currentText());
        if (m_first[size_t(i)] && AMaster.m_first[size_t(i)])
            setFilterEditorValue(m_first[size_t(i)], filterEditorValue(AMaster.m_first[size_t(i)]));
        if (m_second[size_t(i)] && AMaster.m_second[size_t(i)])
            setFilterEditorValue(m_second[size_t(i)], filterEditorValue(AMaster.m_second[size_t(i)]));
    }
    txtOtelAdi->setText(AMaster.txtOtelAdi->text());
    txtEkKosul->setText(AMaster.txtEkKosul->text());
}

void TfrmFilter::CopyFrom(const TfrmFilter& Source)
{
    // Only the designer and the design are taken; this form's fields and pickers stay as they were
    // until PrepareFilter runs.
    FDesigner = Source.FDesigner;
    m_design = Source.m_design;
}

void TfrmFilter::FreeAll()
{
    // Clearing m_browseRead makes the next browse query the statement again.
    FixedFilterCriteria.clear();
    m_browseRows.clear();
    m_browseRead = false;
}

bool TfrmFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Only Up and Down key presses are handled here; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return QWidget::eventFilter(watched, event);
    const int step = key == Qt::Key_Up ? -1 : 1;
    auto* editor = qobject_cast<QWidget*>(watched);
    // Up adds a day and Down subtracts one; with no date set, the key is not consumed.
    if (editor && filterEditorKindOf(editor) == FilterEditorKind::Date) {
        const QVariant date = filterEditorValue(editor);
        if (!date.isValid())
            return false;
        setFilterEditorValue(editor, date.toDate().addDays(-step));
        return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        // The key is consumed even when browse finds nothing to show.
        guarded([&] { browse(line, step); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Shows the value of the browsed row and moves on: Up to the row before, Down to the next.
void TfrmFilter::browse(QLineEdit* editor, int step)
{
    if (!FDesigner || !FDesigner->Cnn())
        return;
    // The flag is set before the query, so a failing read is not retried until PrepareFilter or
    // FreeAll clears it; meanwhile the cache stays empty and browsing shows nothing.
    if (!m_browseRead) {
        m_browseRead = true;
        ensureReadOnlyStatement(FDesigner->GetSql(), *FDesigner->Cnn());
        // At most kBrowseRows rows are read, with the statement wrapped as derived table FILTRE_.
        const db::ResultSet rows = FDesigner->Cnn()->query(QStringLiteral("SELECT TOP ") + QString::number(kBrowseRows)
                                                           + QStringLiteral(" * FROM (") + FDesigner->GetSql()
                                                           + QStringLiteral(") FILTRE_"));
        m_browseColumns = rows.columns;
        m_browseRows = rows.rows;
    }
    int field = -1;
    // The column is found by the editor's tooltip, the field name editorFor set; no match or no
    // rows leaves the text unchanged.
    for (int i = 0; i < m_browseColumns.size(); ++i)
        if (m_browseColumns[i].name.compare(editor->toolTip(), Qt::CaseInsensitive) == 0)
            field = i;
    if (field < 0 || m_browseRows.isEmpty())
        return;
    // The stored position is shown, then advanced and clamped. Example with 3 rows: Down shows row
    // 0 and stores 1, Down shows row 1 and stores 2, Down shows row 2 and stays at 2; Up from 0
    // shows row 0 again.
    const int at = std::clamp(m_browseAt.value(editor, 0), 0, int(m_browseRows.size()) - 1);
    editor->setText(m_browseRows[at].value(field).toString());
    m_browseAt[editor] = std::clamp(at + step, 0, int(m_browseRows.size()) - 1);
}

}  // namespace reporting
