#include "data/dataset/DataSet.h"

#include "data/dataset/RowWriter.h"
#include "data/db/Connection.h"

#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace db {

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;

QString DataSet::describe() const
{
    return objectName().isEmpty() ? QStringLiteral("DataSet") : objectName();
}

// --- hooks: the default of each runs the user's handler

void DataSet::doBeforeOpen() { call(beforeOpen); }
void DataSet::doAfterOpen() { call(afterOpen); }
void DataSet::doBeforeClose() { call(beforeClose); }
void DataSet::doAfterClose() { call(afterClose); }
void DataSet::doBeforePost() { call(beforePost); }
void DataSet::doAfterPost() { call(afterPost); }
void DataSet::doBeforeCancel() { call(beforeCancel); }
void DataSet::doAfterCancel() { call(afterCancel); }
void DataSet::doBeforeDelete() { call(beforeDelete); }
void DataSet::doAfterDelete() { call(afterDelete); }
void DataSet::doBeforeEdit() { call(beforeEdit); }
void DataSet::doAfterEdit() { call(afterEdit); }
void DataSet::doBeforeInsert() { call(beforeInsert); }
void DataSet::doAfterInsert() { call(afterInsert); }
void DataSet::doOnNewRecord() { call(onNewRecord); }

// --- set-up and fields

void DataSet::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    m_params.append({name, value});
}

void DataSet::setMasterSource(DataSet* master)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (!master)
        return;
    connect(master, &DataSet::currentRowChanged, this, [this] { reopenForMaster(); });
    connect(master, &DataSet::rowsReplaced, this, [this] { reopenForMaster(); });
}

void DataSet::reopenForMaster()
{
    // Following the master would throw away changes not yet written.
    if (!isActive() || m_state != DataSetState::Browse || holdsCachedChanges())
        return;
    close();
    open();
}

Field* DataSet::addField(const FieldDef& def)
{
    if (isActive())
        throw DbError(ErrorKind::Other, QStringLiteral("%1: alan açık veri kümesine eklenemez").arg(describe()));
    m_persistent = true;
    m_fields.push_back(std::make_unique<Field>(this, def, int(m_fields.size())));
    return m_fields.back().get();
}

Field* DataSet::findField(const QString& name) const
{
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
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.value(index);
    if (m_current < 0)
        return {};
    return m_rows[size_t(m_current)].values.value(index);
}

QVariant DataSet::fieldOldValue(int index) const
{
    if (m_state == DataSetState::Insert || m_current < 0)
        return {};
    return m_rows[size_t(m_current)].original.value(index);
}

void DataSet::setFieldValue(int index, const QVariant& value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("%1: veri kümesi düzenleme durumunda değil").arg(describe()));
    m_buffer[index] = value;
}

Connection* DataSet::requireConnection()
{
    if (!m_connection)
        m_connection = defaultConnection();
    if (!m_connection)
        throw DbError(ErrorKind::Other, QStringLiteral("%1: bağlantı atanmamış").arg(describe()));
    return m_connection;
}

// --- open, close, requery

Params DataSet::effectiveParams() const
{
    Params params = m_params;
    if (!m_master)
        return params;
    static const QRegularExpression paramPattern(QStringLiteral(R"(:([A-Za-z_][A-Za-z0-9_]*))"));
    for (auto it = paramPattern.globalMatch(m_commandText); it.hasNext();) {
        const QString name = it.next().captured(1);
        const bool given = std::any_of(params.begin(), params.end(),
                                       [&](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (Field* masterField = m_master->findField(name); masterField && !given)
            params.append({name, masterField->value()});
    }
    return params;
}

void DataSet::bindFields(const ResultSet& result, QVector<int>& fieldOfColumn)
{
    fieldOfColumn = QVector<int>(result.columns.size(), -1);
    if (!m_persistent) {
        m_fields.clear();
        for (int c = 0; c < result.columns.size(); ++c) {
            const ColumnInfo& col = result.columns[c];
            FieldDef def;
            def.name = col.name;
            def.kind = col.kind;
            def.size = col.size;
            def.readOnly = col.readOnly;
            m_fields.push_back(std::make_unique<Field>(this, def, c));
            m_fields.back()->origin = col;
            fieldOfColumn[c] = c;
        }
        return;
    }
    for (const auto& f : m_fields) {
        f->origin = ColumnInfo();
        if (!f->isDataField())
            continue;
        const int c = result.columnIndex(f->name());
        if (c < 0)
            throw DbError(ErrorKind::Other, QStringLiteral("%1: Field '%2' not found").arg(describe(), f->name()));
        f->origin = result.columns[c];
        if (f->kind() == FieldKind::Unknown)
            f->def().kind = result.columns[c].kind;
        fieldOfColumn[c] = f->index();
    }
}

std::vector<DataSet::Row> DataSet::fetchRows()
{
    const ResultSet result = requireConnection()->query(m_commandText, effectiveParams(), m_commandTimeout);
    QVector<int> fieldOfColumn;
    bindFields(result, fieldOfColumn);
    std::vector<Row> rows;
    rows.reserve(size_t(result.rows.size()));
    for (const auto& source : result.rows) {
        Row row;
        row.values = QVector<QVariant>(fieldCount());
        for (int c = 0; c < source.size(); ++c)
            if (const int f = fieldOfColumn[c]; f >= 0)
                row.values[f] = m_persistent ? convertToKind(source[c], field(f)->kind()) : source[c];
        row.original = row.values;
        rows.push_back(std::move(row));
    }
    return rows;
}

void DataSet::open()
{
    if (isActive())
        return;
    doBeforeOpen();
    std::vector<Row> rows = fetchRows();
    for (Row& row : rows)
        row.id = m_nextId++;
    m_rows = std::move(rows);
    hideRefusedRows();
    m_state = DataSetState::Browse;
    moveTo(m_rows.empty() ? -1 : 0);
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
    m_rows.clear();
    m_hidden.clear();
    m_cachedDeletes.clear();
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

QString DataSet::rowKey(const QVector<QVariant>& values, const QVector<int>& keys) const
{
    QString key;
    for (int k : keys)
        key += values.value(k).toString() + QChar(0x1f);
    return key;
}

// Rows that are still there after a requery keep their bookmark, matched by key values.
void DataSet::adoptIds(std::vector<Row>& fresh) const
{
    const QVector<int> keys = keyFieldIndexes();
    QHash<QString, Bookmark> known;
    for (const Row& row : m_rows)
        known.insert(rowKey(row.values, keys), row.id);
    QSet<Bookmark> used;
    for (Row& row : fresh) {
        const Bookmark id = known.value(rowKey(row.values, keys), 0);
        row.id = (id && !used.contains(id)) ? id : m_nextId;
        if (row.id == m_nextId)
            ++const_cast<DataSet*>(this)->m_nextId;
        used.insert(row.id);
    }
}

void DataSet::requery()
{
    if (!isActive())
        return open();
    if (m_state != DataSetState::Browse)
        cancel();
    const Bookmark current = bookmark();
    std::vector<Row> fresh = fetchRows();
    takeRows(std::move(fresh), current);
}

void DataSet::takeRows(std::vector<Row> fresh, Bookmark current)
{
    showHiddenRows();
    adoptIds(fresh);
    m_rows = std::move(fresh);
    hideRefusedRows();
    notifyRowsReplaced();
    const int row = rowOf(current);
    moveTo(row >= 0 ? row : (m_rows.empty() ? -1 : 0));
    m_bof = m_current <= 0;
    m_eof = m_rows.empty();
}

void DataSet::reopen()
{
    if (!isActive())
        return open();
    const Bookmark current = bookmark();
    showHiddenRows();
    std::vector<Row> previous = m_rows;
    close();
    open();
    showHiddenRows();
    // The rows of the open are matched against the previous ones by key, as requery does.
    takeRows(std::exchange(m_rows, std::move(previous)), current);
}

void DataSet::notifyRowsReplaced()
{
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    emit rowsReplaced();
}

// --- navigation

void DataSet::moveTo(int row)
{
    const bool changed = row != m_current;
    m_current = row;
    if (changed && m_disableCount == 0)
        emit currentRowChanged(row);
}

void DataSet::requireBrowse(const char* operation) const
{
    if (!isActive())
        throw DbError(ErrorKind::Other, QStringLiteral("%1: %2 kapalı veri kümesinde yapılamaz").arg(describe(), QLatin1String(operation)));
}

void DataSet::first()
{
    requireBrowse("First");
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
    const int target = m_current + distance;
    m_eof = target >= int(m_rows.size());
    m_bof = target < 0;
    moveTo(std::clamp(target, 0, int(m_rows.size()) - 1));
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

void DataSet::setRecNo(int recNo)
{
    moveBy(recNo - 1 - m_current);
}

bool DataSet::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options)
{
    requireBrowse("Locate");
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVector<Field*> fields;
    for (const QString& name : names)
        fields << fieldByName(name.trimmed());
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](const Row& row) {
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant have = row.values.value(fields[i]->index());
            const QVariant want = convertToKind(values.value(i), fields[i]->kind());
            if (isTextKind(fields[i]->kind()) || fields[i]->kind() == FieldKind::Memo || fields[i]->kind() == FieldKind::WideMemo) {
                const QString h = have.toString(), w = want.toString();
                if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                    return false;
            } else if (have != want) {
                return false;
            }
        }
        return true;
    };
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
    return m_current >= 0 ? m_rows[size_t(m_current)].id : 0;
}

int DataSet::rowOf(Bookmark mark) const
{
    if (mark == 0)
        return -1;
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
    if (row == m_current && (m_state == DataSetState::Edit))
        return m_buffer.value(fieldIndex);
    return m_rows[size_t(row)].values.value(fieldIndex);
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
    if (m_state == DataSetState::Insert)
        return true;
    if (m_state != DataSetState::Edit)
        return false;
    return m_buffer != m_rows[size_t(m_current)].values;
}

void DataSet::edit()
{
    requireBrowse("Edit");
    if (m_state != DataSetState::Browse)
        return;
    if (m_rows.empty())
        return insert();
    doBeforeEdit();
    m_buffer = m_rows[size_t(m_current)].values;
    setState(DataSetState::Edit);
    doAfterEdit();
}

void DataSet::insert()
{
    requireBrowse("Insert");
    if (m_state != DataSetState::Browse)
        post();
    doBeforeInsert();
    m_buffer = QVector<QVariant>(fieldCount());
    setState(DataSetState::Insert);
    doOnNewRecord();
    doAfterInsert();
}

void DataSet::append()
{
    insert();
    m_appending = true;
}

void DataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    doBeforePost();
    if (m_state == DataSetState::Insert) {
        if (!cachesUpdates())
            RowWriter(*this).insertRow(m_buffer);
        // A cached row was never read, so every value it holds counts as changed until written.
        Row row{m_nextId++, m_buffer, cachesUpdates() ? QVector<QVariant>(fieldCount()) : m_buffer, cachesUpdates()};
        const int at = (m_appending || m_current < 0) ? int(m_rows.size()) : m_current;
        m_rows.insert(m_rows.begin() + at, std::move(row));
        m_appending = false;
        setState(DataSetState::Browse);
        if (m_disableCount == 0)
            emit rowInserted(at);
        else
            m_pendingReset = true;
        moveTo(at);
        m_eof = m_bof = false;
    } else {
        Row& row = m_rows[size_t(m_current)];
        if (!cachesUpdates())
            RowWriter(*this).updateRow(row.original, m_buffer);
        row.values = m_buffer;
        if (!cachesUpdates())
            row.original = m_buffer;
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
    if (m_state == DataSetState::Insert)
        return cancel();
    if (m_rows.empty())
        throw DbError(ErrorKind::Other, QStringLiteral("%1: silinecek kayıt yok").arg(describe()));
    doBeforeDelete();
    if (!cachesUpdates())
        RowWriter(*this).deleteRow(m_rows[size_t(m_current)].original);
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
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (m_pendingReset) {
        m_pendingReset = false;
        emit rowsReplaced();
    }
    emit controlsEnabled();
    emit currentRowChanged(m_current);
}

}  // namespace db
