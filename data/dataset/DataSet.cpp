/*
 * Holds the rows of a fetched query in memory and keeps a current row, an edit buffer and a state
 * (Inactive, Browse, Edit, Insert). open() runs the command through the connection, and a row sink
 * maps the result columns onto fields and packs each row. Each row gets an id that serves as its
 * bookmark, and requery and reopen carry these ids over to matching rows. post() either writes the
 * buffer at once through RowWriter or, when cachesUpdates() is true, only changes the row in
 * memory, leaving the server write for later. While disableControls() is in effect, change signals
 * are held back and collapsed into one rowsReplaced at the last enableControls().
 */
#include "data/dataset/DataSet.h"

#include "data/dataset/RowWriter.h"
#include "data/db/Connection.h"

#include <QRegularExpression>
#include <QHash>
#include <utility>

namespace db {

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;

QString DataSet::describe() const
{
    // The name used in every error text of this class.
    return objectName().isEmpty() ? QStringLiteral("DataSet") : objectName();
}

// --- hooks: the default of each runs the user's handler

void DataSet::doBeforeOpen()
{
    call(beforeOpen);
}
void DataSet::doAfterOpen()
{
    call(afterOpen);
}
void DataSet::doBeforeClose()
{
    call(beforeClose);
}
void DataSet::doAfterClose()
{
    call(afterClose);
}
void DataSet::doBeforePost()
{
    call(beforePost);
}
void DataSet::doAfterPost()
{
    call(afterPost);
}
void DataSet::doBeforeCancel()
{
    call(beforeCancel);
}
void DataSet::doAfterCancel()
{
    call(afterCancel);
}
void DataSet::doBeforeDelete()
{
    call(beforeDelete);
}
void DataSet::doAfterDelete()
{
    call(afterDelete);
}
void DataSet::doBeforeEdit()
{
    call(beforeEdit);
}
void DataSet::doAfterEdit()
{
    call(afterEdit);
}
void DataSet::doBeforeInsert()
{
    call(beforeInsert);
}
void DataSet::doAfterInsert()
{
    call(afterInsert);
}
void DataSet::doOnNewRecord()
{
    call(onNewRecord);
}

// --- set-up and fields

void DataSet::setParam(const QString& name, const QVariant& value)
{
    // Names match without regard to case, and a name set again keeps its first position.
    for (auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    m_params.append({name, value});
}

void DataSet::setMasterSource(DataSet* master)
{
    // Every connection from the old master to this dataset is dropped, so a replaced master no
    // longer triggers reopens.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (!master)
        return;
    // A move to another master row and a full reload of the master both refetch the detail rows.
    connect(master, &DataSet::currentRowChanged, this, [this] { reopenForMaster(); });
    connect(master, &DataSet::rowsReplaced, this, [this] { reopenForMaster(); });
}

void DataSet::reopenForMaster()
{
    // Following the master would throw away changes not yet written.
    if (!isActive() || m_state != DataSetState::Browse || holdsCachedChanges())
        return;
    // open() reads the master's current field values through effectiveParams, so the detail rows
    // follow the new master row.
    close();
    open();
}

Field* DataSet::addField(const FieldDef& def)
{
    // The first added field makes the field list persistent, so a fetch maps columns onto these
    // fields by name instead of building its own.
    if (isActive())
        throw DbError(ErrorKind::Other, QStringLiteral("%1: alan açık veri kümesine eklenemez").arg(describe()));
    m_persistent = true;
    m_fields.push_back(std::make_unique<Field>(this, def, int(m_fields.size())));
    return m_fields.back().get();
}

Field* DataSet::findField(const QString& name) const
{
    // The first field whose name matches, ignoring case, is returned.
    for (const auto& f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* DataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw DbError(ErrorKind::Other, QStringLiteral("%1: Field '%2' not found").arg(describe(), name));
}

QVariant DataSet::fieldValue(int index) const
{
    // While editing or inserting, values come from the buffer. In Browse they come from the
    // current row, and there is an invalid value when no row is current.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.value(index);
    if (m_current < 0)
        return {};
    return m_rows[size_t(m_current)].values.value(index);
}

QVariant DataSet::fieldOldValue(int index) const
{
    // An insert has no old values. Otherwise the original block holds the values as read, or as
    // last written for direct posts.
    if (m_state == DataSetState::Insert || m_current < 0)
        return {};
    return m_rows[size_t(m_current)].original.value(index);
}

void DataSet::setFieldValue(int index, const QVariant& value)
{
    // bufferChanged is not sent while controls are disabled.
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(ErrorKind::Other, QStringLiteral("%1: veri kümesi düzenleme durumunda değil").arg(describe()));
    m_buffer[index] = value;
    if (m_disableCount == 0)
        emit bufferChanged();
}

Connection* DataSet::requireConnection()
{
    // The default connection is looked up once and kept for later calls.
    if (!m_connection)
        m_connection = defaultConnection();
    if (!m_connection)
        throw DbError(ErrorKind::Other, QStringLiteral("%1: bağlantı atanmamış").arg(describe()));
    return m_connection;
}

// --- open, close, requery

Params DataSet::effectiveParams() const
{
    // Example: with command "...WHERE DOCID=:DOCID", no DOCID parameter given, and master field
    // DOCID = 42, DOCID is bound to 42. Explicitly set parameters win over master fields.
    Params params = m_params;
    if (!m_master)
        return params;
    static const QRegularExpression paramPattern(QStringLiteral(R"(:([A-Za-z_][A-Za-z0-9_]*))"));
    for (auto it = paramPattern.globalMatch(m_commandText); it.hasNext();) {
        const QString name = it.next().captured(1);
        // Names appended from the master count as given, so a name that appears twice in the text
        // is bound once.
        const bool given = std::any_of(params.begin(), params.end(),
                                       [&](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (Field* masterField = m_master->findField(name); masterField && !given)
            params.append({name, masterField->value()});
    }
    return params;
}

namespace {

// The rows of a fetch, handed to the dataset's functions.
class RowCollector final : public RowSink {
public:
    std::function<void(const QVector<ColumnInfo>&)> onColumns, onFinished;
    std::function<void(const CellValue*)> onRow;
    void columns(const QVector<ColumnInfo>& columns) override { onColumns(columns); }
    void row(const CellValue* cells) override { onRow(cells); }
    void finished(const QVector<ColumnInfo>& columns) override { onFinished(columns); }
};

// The cell type a kind keeps its values in; Null where any is kept as it comes.
CellValue::Type cellTypeOf(FieldKind kind)
{
    // Kinds not listed, such as text and memo, keep their values as text.
    switch (kind) {
    case FieldKind::Boolean: return CellValue::Bool;
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc: return CellValue::Int;
    case FieldKind::LargeInt: return CellValue::LargeInt;
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return CellValue::Double;
    case FieldKind::DateTime: return CellValue::DateTime;
    case FieldKind::Date: return CellValue::Date;
    case FieldKind::Time: return CellValue::Time;
    case FieldKind::Blob: return CellValue::Bytes;
    case FieldKind::Unknown: return CellValue::Null;
    default: return CellValue::Text;
    }
}

}  // namespace

// A result with the same columns as the fields made from the last one keeps those fields (views
// and callers may hold them).
bool DataSet::fieldsMatch(const QVector<ColumnInfo>& columns) const
{
    // Name (case-sensitive), kind, size and read-only flag must agree field by field in the same
    // order.
    if (m_fields.size() != size_t(columns.size()))
        return false;
    for (int c = 0; c < columns.size(); ++c) {
        const Field& f = *m_fields[size_t(c)];
        if (f.name() != columns[c].name || f.origin.kind != columns[c].kind || f.size() != columns[c].size
            || f.def().readOnly != columns[c].readOnly)
            return false;
    }
    return true;
}

QVector<int> DataSet::bindFields(const QVector<ColumnInfo>& columns)
{
    QVector<int> columnOfField;
    // Fields built from the columns are replaced only when the columns differ, and each field
    // reads the column at its own position.
    if (!m_persistent) {
        if (!fieldsMatch(columns)) {
            m_fields.clear();
            for (int c = 0; c < columns.size(); ++c) {
                const ColumnInfo& col = columns[c];
                FieldDef def;
                def.name = col.name;
                def.kind = col.kind;
                def.size = col.size;
                def.readOnly = col.readOnly;
                m_fields.push_back(std::make_unique<Field>(this, def, c));
            }
        }
        for (int c = 0; c < columns.size(); ++c) {
            m_fields[size_t(c)]->origin = columns[c];
            columnOfField << c;
        }
        return columnOfField;
    }
    // Declared fields find their column by name ignoring case, taking the first match. A field
    // that is not a data field gets no column (-1) and an empty origin.
    for (const auto& f : m_fields) {
        f->origin = ColumnInfo();
        int c = -1;
        if (f->isDataField()) {
            for (int i = 0; i < columns.size() && c < 0; ++i)
                if (columns[i].name.compare(f->name(), Qt::CaseInsensitive) == 0)
                    c = i;
            if (c < 0)  // the table is older than the fields the program gives it
                throw DbError(ErrorKind::MissingColumn, QStringLiteral("%1: Field '%2' not found").arg(describe(), f->name()));
            f->origin = columns[c];
        }
        columnOfField << c;
    }
    return columnOfField;
}

// Expressions without a declared type take the kind their values showed.
void DataSet::adoptColumnKinds(const QVector<ColumnInfo>& columns, const QVector<int>& columnOfField)
{
    // This runs once the fetch has finished, and fields with no column are left as they are.
    for (int f = 0; f < columnOfField.size() && size_t(f) < m_fields.size(); ++f) {
        const int c = columnOfField[f];
        if (c < 0 || c >= columns.size())
            continue;
        Field& field = *m_fields[size_t(f)];
        field.origin.kind = columns[c].kind;
        // Only a field of Unknown kind takes the column's kind, while every field's origin records
        // it.
        if (field.kind() == FieldKind::Unknown)
            field.def().kind = columns[c].kind;
    }
}

std::vector<DataSet::Row> DataSet::fetchRows(const std::vector<Row>& previous)
{
    std::vector<Row> rows;
    QVector<int> columnOfField;
    std::vector<CellValue> cells;
    std::vector<QVariant> converted;  // values brought to a persistent field's kind
    std::vector<char> scratch;
    RowCollector sink;
    sink.onColumns = [&](const QVector<ColumnInfo>& columns) {
        columnOfField = bindFields(columns);
        cells.resize(size_t(fieldCount()));
        converted.resize(size_t(fieldCount()));
    };
    sink.onRow = [&](const CellValue* source) {
        for (size_t f = 0; f < cells.size(); ++f) {
            const int c = columnOfField[int(f)];
            CellValue& cell = cells[f];
            // A field with no column gets a Null cell.
            cell = c >= 0 ? source[c] : CellValue();
            // Fields built from the columns take cells as they come, and null cells need no
            // conversion.
            if (!m_persistent || cell.type == CellValue::Null)
                continue;
            const CellValue::Type wanted = cellTypeOf(m_fields[f]->kind());
            // A cell whose type differs from the field's kind is converted and handed over as a
            // variant. The cell points into converted[f], which holds the value until pack copies
            // this row.
            if (wanted != CellValue::Null && wanted != cell.type) {
                converted[f] = convertToKind(cell.toVariant(), m_fields[f]->kind());
                cell = CellValue();
                cell.type = CellValue::Variant;
                cell.variant = &converted[f];
            }
        }
        PackedRow::pack(cells.data(), int(cells.size()), scratch);
        const size_t at = rows.size();
        // The previous row's storage and id are reused only at the same position, when it is
        // unedited (values and original share one block), not a cached insert, and holds the same
        // bytes. Example: a refresh that returns row 3 unchanged keeps its bookmark without
        // allocating.
        if (at < previous.size() && previous[at].values.sharesBlockWith(previous[at].original) && !previous[at].cachedInsert
            && previous[at].values.holds(scratch)) {
            rows.push_back(Row{previous[at].id, previous[at].values, previous[at].values, false});
            return;
        }
        PackedRow packed = PackedRow::fromPacked(scratch);
        // A new row gets id 0, and open or adoptIds then gives it an id.
        rows.push_back(Row{0, packed, packed, false});
    };
    sink.onFinished = [&](const QVector<ColumnInfo>& columns) { adoptColumnKinds(columns, columnOfField); };
    requireConnection()->fetch(m_commandText, effectiveParams(), m_commandTimeout, sink);
    return rows;
}

void DataSet::open()
{
    if (isActive())
        return;
    doBeforeOpen();
    // No previous rows are passed, so every row is new and is numbered here.
    std::vector<Row> rows = fetchRows({});
    for (Row& row : rows)
        row.id = m_nextId++;
    m_rows = std::move(rows);
    // Runs before the cursor is placed, so the cursor lands on a row that remains after it.
    hideRefusedRows();
    m_state = DataSetState::Browse;
    moveTo(m_rows.empty() ? -1 : 0);
    // After open, BOF is always set and EOF only when there are no rows.
    m_eof = m_bof = true;
    if (!m_rows.empty())
        m_eof = false;
    notifyRowsReplaced();
    emit stateChanged();
    doAfterOpen();
}

void DataSet::close()
{
    if (!isActive())
        return;
    doBeforeClose();
    // Cached deletes and values are dropped with the rows, and persistent fields are kept while
    // fields built from the columns are not.
    m_rows.clear();
    m_hidden.clear();
    m_cachedDeletes.clear();
    m_valuesBeforeServer.clear();
    m_buffer.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_state = DataSetState::Inactive;
    if (!m_persistent)
        m_fields.clear();
    notifyRowsReplaced();
    emit stateChanged();
    doAfterClose();
}

QVector<int> DataSet::keyFieldIndexes() const
{
    // Primary key columns come first. Failing those, the first auto-increment field is used, then
    // field 0. A dataset without fields gets an empty list.
    QVector<int> keys;
    for (const auto& f : m_fields)
        if (f->origin.primaryKey)
            keys << f->index();
    if (keys.isEmpty())
        for (const auto& f : m_fields)
            if (f->isAutoIncrement())
                return {f->index()};
    if (keys.isEmpty() && !m_fields.empty())
        keys << 0;
    return keys;
}

QString DataSet::rowKey(const PackedRow& values, const QVector<int>& keys) const
{
    QString key;
    // Each part ends with the 0x1f separator, so ("ab","c") and ("a","bc") give different keys.
    for (int k : keys)
        key += values.keyText(k) + QChar(0x1f);
    return key;
}

// Rows that are still there after a requery keep their bookmark, matched by key values: first the
// row at the same position (the usual refresh, where rows come back in their order), then any.
void DataSet::adoptIds(std::vector<Row>& fresh, const std::vector<Row>& previous)
{
    // Rows that kept their id at the same position in fetchRows are already matched. If all were,
    // no key needs to be computed.
    std::vector<char> taken(previous.size(), 0);
    bool pending = false;
    for (size_t r = 0; r < fresh.size(); ++r) {
        if (fresh[r].id != 0 && r < previous.size() && fresh[r].id == previous[r].id)
            taken[r] = 1;
        else
            pending = true;
    }
    if (!pending)
        return;
    const QVector<int> keys = keyFieldIndexes();
    QMultiHash<QString, size_t> known;
    bool indexed = false;
    for (size_t r = 0; r < fresh.size(); ++r) {
        Row& row = fresh[r];
        if (row.id != 0 && r < previous.size() && row.id == previous[r].id)
            continue;
        // The id is cleared first and is set only by a key match or, failing that, to a fresh id.
        row.id = 0;
        const QString key = rowKey(row.values, keys);
        if (r < previous.size() && !taken[r] && rowKey(previous[r].values, keys) == key) {
            row.id = previous[r].id;
            taken[r] = 1;
            continue;
        }
        // The index of previous keys is built only when a row fails the same-position match.
        if (!indexed) {
            for (size_t p = 0; p < previous.size(); ++p)
                known.insert(rowKey(previous[p].values, keys), p);
            indexed = true;
        }
        // Of several previous rows with the same key, the first one not yet taken is used, so each
        // previous id goes to at most one fresh row.
        for (auto it = known.find(key); it != known.end() && it.key() == key; ++it)
            if (!taken[it.value()]) {
                row.id = previous[it.value()].id;
                taken[it.value()] = 1;
                break;
            }
        if (row.id == 0)
            row.id = m_nextId++;
    }
}

void DataSet::refuseToDropCachedChanges(const char* operation) const
{
    if (holdsCachedChanges())
        throw DbError(
            ErrorKind::Other,
            QStringLiteral("%1: yazılmamış değişiklikler varken %2 yapılamaz").arg(describe(), QLatin1String(operation)));
}

void DataSet::requery()
{
    // On an inactive dataset this is a plain open. An edit or insert in progress is cancelled, not
    // posted.
    if (!isActive())
        return open();
    if (m_state != DataSetState::Browse)
        cancel();
    // The rows would replace the cached inserts, edits and deletes that the group has yet to write.
    refuseToDropCachedChanges("Requery");
    // Saved so the cursor returns to the same row after the refetch, or to the first row if it is
    // gone.
    const Bookmark current = bookmark();
    // Every row, hidden ones too, so that rows match their previous selves by position.
    showHiddenRows();
    std::vector<Row> fresh = fetchRows(m_rows);
    takeRows(std::move(fresh), current);
}

void DataSet::takeRows(std::vector<Row> fresh, Bookmark current)
{
    // Hidden rows are shown again so that adoptIds compares against every previous row. They are
    // then hidden again after the swap.
    showHiddenRows();
    adoptIds(fresh, m_rows);
    m_rows = std::move(fresh);
    hideRefusedRows();
    notifyRowsReplaced();
    const int row = rowOf(current);
    moveTo(row >= 0 ? row : (m_rows.empty() ? -1 : 0));
    // BOF is set on the first row or when no row is current, and EOF only when the set is empty.
    m_bof = m_current <= 0;
    m_eof = m_rows.empty();
}

void DataSet::reopen()
{
    if (!isActive())
        return open();
    refuseToDropCachedChanges("Refresh");
    const Bookmark current = bookmark();
    showHiddenRows();
    // close() and open() give the new rows fresh ids, so the copy of the old rows is kept to win
    // the previous bookmarks back by key. The close and open hooks run as usual.
    std::vector<Row> previous = m_rows;
    close();
    open();
    showHiddenRows();
    // The rows of the open are matched against the previous ones by key, as requery does.
    takeRows(std::exchange(m_rows, std::move(previous)), current);
}

void DataSet::notifyRowsReplaced()
{
    // While controls are disabled the reset is only recorded, and enableControls sends it once.
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    emit rowsReplaced();
}

// --- navigation

void DataSet::moveTo(int row)
{
    // The signal is sent only when the row really changes and controls are enabled.
    const bool changed = row != m_current;
    m_current = row;
    if (changed && m_disableCount == 0)
        emit currentRowChanged(row);
}

void DataSet::requireBrowse(const char* operation) const
{
    // Only an inactive dataset is refused here, and edit states are dealt with by each caller.
    if (!isActive())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("%1: %2 kapalı veri kümesinde yapılamaz").arg(describe(), QLatin1String(operation)));
}

void DataSet::first()
{
    requireBrowse("First");
    // Moving off a row being edited or inserted posts it first, and a failing post stops the move.
    if (m_state != DataSetState::Browse)
        post();
    moveTo(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void DataSet::last()
{
    requireBrowse("Last");
    if (m_state != DataSetState::Browse)
        post();
    // With no rows this lands on -1, and BOF is then set as well.
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void DataSet::moveBy(int distance)
{
    requireBrowse("MoveBy");
    if (m_state != DataSetState::Browse)
        post();
    if (m_rows.empty())
        return;
    // Example: with 5 rows at row 3, moveBy(4) gives target 7, sets EOF and lands on row 4.
    const int target = m_current + distance;
    m_eof = target >= int(m_rows.size());
    m_bof = target < 0;
    moveTo(std::clamp(target, 0, int(m_rows.size()) - 1));
}

void DataSet::next()
{
    moveBy(1);
}
void DataSet::prior()
{
    moveBy(-1);
}

void DataSet::setRecNo(int recNo)
{
    // Record numbers start at 1: recNo 1 moves to row 0.
    moveBy(recNo - 1 - m_current);
}

bool DataSet::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options)
{
    requireBrowse("Locate");
    // Names are split on ';' and trimmed, and an unknown name throws. Values pair with names by
    // position, and a missing value counts as an invalid one.
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVector<Field*> fields;
    for (const QString& name : names)
        fields << fieldByName(name.trimmed());
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](const Row& row) {
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant have = row.values.value(fields[i]->index());
            const QVariant want = convertToKind(values.value(i), fields[i]->kind());
            // Text and memo fields compare as strings, honouring the case option and, with
            // partialKey, a prefix match. Other kinds need exact equality after the wanted value
            // is brought to the field's kind.
            if (isTextKind(fields[i]->kind()) || fields[i]->kind() == FieldKind::Memo
                || fields[i]->kind() == FieldKind::WideMemo) {
                const QString h = have.toString(), w = want.toString();
                if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                    return false;
            } else if (have != want) {
                return false;
            }
        }
        return true;
    };
    // The search runs over the stored rows from the first one and ignores the edit buffer. A
    // pending edit is posted only once a match is found.
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (matches(m_rows[r])) {
            if (m_state != DataSetState::Browse)
                post();
            moveTo(int(r));
            m_eof = m_bof = false;
            return true;
        }
    return false;
}

Bookmark DataSet::bookmark() const
{
    // The bookmark is the row's id, and 0 stands for no current row, which rowOf never finds.
    return m_current >= 0 ? m_rows[size_t(m_current)].id : 0;
}

int DataSet::rowOf(Bookmark mark) const
{
    if (mark == 0)
        return -1;
    // A linear search by id, so bookmarks survive insertions and deletions that shift positions.
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].id == mark)
            return int(r);
    return -1;
}

bool DataSet::bookmarkValid(Bookmark mark) const
{
    return rowOf(mark) >= 0;
}

void DataSet::gotoBookmark(Bookmark mark)
{
    const int row = rowOf(mark);
    if (row < 0)
        throw DbError(ErrorKind::Other, QStringLiteral("%1: kayıt bulunamadı").arg(describe()));
    moveTo(row);
    m_eof = m_bof = false;
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    // Only the current row in Edit shows the buffer. A row being inserted is not in m_rows yet.
    if (row == m_current && (m_state == DataSetState::Edit))
        return m_buffer.value(fieldIndex);
    return m_rows[size_t(row)].values.value(fieldIndex);
}

size_t DataSet::rowBytes() const
{
    // An estimate of row memory: the vector's capacity plus each packed block. An original counts
    // only when it does not share the values' block.
    size_t bytes = m_rows.capacity() * sizeof(Row);
    for (const Row& row : m_rows) {
        bytes += row.values.bytes();
        if (!row.original.sharesBlockWith(row.values))
            bytes += row.original.bytes();
    }
    return bytes;
}

// --- editing

void DataSet::setState(DataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

bool DataSet::isModified() const
{
    // An insert always counts as modified, and an edit only if the buffer differs from the stored
    // values.
    if (m_state == DataSetState::Insert)
        return true;
    if (m_state != DataSetState::Edit)
        return false;
    return m_buffer != rowValues(m_current);
}

void DataSet::edit()
{
    requireBrowse("Edit");
    // Calling edit while already editing or inserting does nothing. An empty set starts an insert
    // instead.
    if (m_state != DataSetState::Browse)
        return;
    if (m_rows.empty())
        return insert();
    doBeforeEdit();
    m_buffer = rowValues(m_current);
    setState(DataSetState::Edit);
    doAfterEdit();
}

void DataSet::insert()
{
    beginInsert(false);
}

void DataSet::append()
{
    beginInsert(true);
}

// Where the new row goes is known before the state changes, so views can show it there at once.
void DataSet::beginInsert(bool appending)
{
    requireBrowse("Insert");
    if (m_state != DataSetState::Browse)
        post();
    doBeforeInsert();
    // The buffer starts with one invalid value per field.
    m_buffer = QVector<QVariant>(fieldCount());
    m_appending = appending;
    setState(DataSetState::Insert);
    try {
        doOnNewRecord();
    } catch (...) {
        // A row whose new-record work failed (its key could not be drawn) is not begun at all: left
        // in insert it would be posted without what that work should have given it.
        m_buffer.clear();
        m_appending = false;
        setState(DataSetState::Browse);
        throw;
    }
    doAfterInsert();
}

int DataSet::insertRow() const
{
    if (m_state != DataSetState::Insert)
        return -1;
    // The new row goes at the end when appending or when no row is current, otherwise in front of
    // the current row; post uses the same rule.
    return (m_appending || m_current < 0) ? int(m_rows.size()) : m_current;
}

void DataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    doBeforePost();
    if (m_state == DataSetState::Insert) {
        // A direct insert reaches the server before anything changes in memory, so if it throws
        // the row is not added and the state stays Insert.
        if (!cachesUpdates())
            RowWriter(*this).insertRow(m_buffer);
        // A cached row was never read, so every value it holds counts as changed until written.
        const PackedRow values = PackedRow::of(m_buffer);
        // A cached row gets an empty original and the cachedInsert flag, which deleteRecord and
        // fetchRows check.
        Row row{m_nextId++, values, cachesUpdates() ? PackedRow() : values, cachesUpdates()};
        const int at = (m_appending || m_current < 0) ? int(m_rows.size()) : m_current;
        m_rows.insert(m_rows.begin() + at, std::move(row));
        m_appending = false;
        setState(DataSetState::Browse);
        if (m_disableCount == 0)
            emit rowInserted(at);
        else
            m_pendingReset = true;
        // The new row becomes current.
        moveTo(at);
        m_eof = m_bof = false;
    } else {
        Row& row = m_rows[size_t(m_current)];
        // A direct update sends the values as read together with the buffer, and the original then
        // becomes the new values. A cached edit keeps the original as read so that the later write
        // finds the row by its old key.
        if (!cachesUpdates())
            RowWriter(*this).updateRow(row.original.values(fieldCount()), m_buffer);
        row.values = PackedRow::of(m_buffer);
        if (!cachesUpdates())
            row.original = row.values;
        setState(DataSetState::Browse);
        if (m_disableCount == 0)
            emit rowChanged(m_current);
        else
            m_pendingReset = true;
    }
    m_buffer.clear();
    doAfterPost();
}

void DataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    doBeforeCancel();
    m_buffer.clear();
    m_appending = false;
    setState(DataSetState::Browse);
    doAfterCancel();
}

void DataSet::deleteRecord()
{
    requireBrowse("Delete");
    // Deleting during an insert just discards the new row.
    if (m_state == DataSetState::Insert)
        return cancel();
    if (m_rows.empty())
        throw DbError(ErrorKind::Other, QStringLiteral("%1: silinecek kayıt yok").arg(describe()));
    doBeforeDelete();
    // A direct delete sends the row's original values. A cached delete keeps the row and its
    // position, except a cached insert, which was never on the server and is only dropped.
    if (!cachesUpdates())
        RowWriter(*this).deleteRow(m_rows[size_t(m_current)].original.values(fieldCount()));
    else if (!m_rows[size_t(m_current)].cachedInsert)
        m_cachedDeletes.push_back({m_current, m_rows[size_t(m_current)]});
    const int removed = m_current;
    m_rows.erase(m_rows.begin() + removed);
    m_buffer.clear();
    setState(DataSetState::Browse);
    if (m_disableCount == 0)
        emit rowRemoved(removed);
    else
        m_pendingReset = true;
    // The next row now sits at the same index, and this makes moveTo report it. Example: deleting
    // row 2 of 5 lands on the former row 3, now index 2, and deleting row 4 of 5 lands on row 3.
    m_current = -2;  // force the change notice below
    moveTo(m_rows.empty() ? -1 : std::min(removed, int(m_rows.size()) - 1));
    m_eof = m_rows.empty();
    doAfterDelete();
}

// --- bound controls

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // Calls nest, so only the call that brings the count back to zero sends signals, and an extra
    // call at zero is ignored.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (m_pendingReset) {
        m_pendingReset = false;
        emit rowsReplaced();
    }
    emit controlsEnabled();
    // Views are always told the current row again, since moves while disabled sent no signal.
    emit currentRowChanged(m_current);
}

}  // namespace db
