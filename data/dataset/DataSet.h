#pragma once
// A client-side dataset: runs a query on a connection, holds the rows with their original values,
// navigates, edits, and writes each posted or deleted row back to the base tables of its columns at
// once, with an optimistic check that another station did not change the row meanwhile.
//
// Subclasses hook in by overriding the do...() methods; the default of each calls the matching
// user handler, so an override decides where the user's handler runs.

#include "data/dataset/Field.h"
#include "data/dataset/PackedRow.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;

enum class DataSetState { Inactive, Browse, Edit, Insert };

using Bookmark = qint64;  // 0 is "no bookmark"

// Optimistic: every post and delete reaches the server at once. Batch-optimistic: they stay in the
// dataset (cached editing) until its group writes them; the original values stay those last read.
enum class LockType { Optimistic, BatchOptimistic };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    using Handler = std::function<void(DataSet&)>;
    Handler beforeOpen, afterOpen, beforeClose, afterClose, beforePost, afterPost, beforeCancel, afterCancel, beforeDelete,
        afterDelete, beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;

    QString describe() const;  // object name, for messages

    // --- set-up
    Connection* connection() const { return m_connection; }
    void setConnection(Connection* connection) { m_connection = connection; }
    QString commandText() const { return m_commandText; }
    void setCommandText(const QString& text) { m_commandText = text; }
    int commandTimeout() const { return m_commandTimeout; }  // -1: the connection's
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    void setParam(const QString& name, const QVariant& value);
    void clearParams() { m_params.clear(); }
    // Parameters of the command that the master's fields of the same name fill; the detail reopens
    // when the master moves.
    void setMasterSource(DataSet* master);
    DataSet* masterSource() const { return m_master; }

    // --- fields
    Field* addField(const FieldDef& def);  // a persistent field; without any, fields follow the result
    bool hasPersistentFields() const { return m_persistent; }
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields[size_t(index)].get(); }
    Field* findField(const QString& name) const;
    Field* fieldByName(const QString& name) const;  // throws DbError when absent
    QVariant fieldValue(int index) const;
    QVariant fieldOldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);

    // --- open and close
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Runs the command again; rows that are still there keep their bookmarks, the cursor stays
    // on the current row when it is still there, else goes to the first row.
    void requery();
    // Closes and opens again (before-open handlers run, the command may change); rows that are still
    // there keep their bookmarks and the cursor stays on the current row as with requery().
    void reopen();
    DataSetState state() const { return m_state; }

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int recNo() const { return m_current + 1; }  // 1-based, 0 when empty
    void setRecNo(int recNo);
    int currentRow() const { return m_current; }
    bool locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark mark) const;
    void gotoBookmark(Bookmark mark);

    // --- editing
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const;  // the edit buffer differs from the row

    // --- cached updates
    LockType lockType() const { return m_lockType; }
    void setLockType(LockType type) { m_lockType = type; }
    bool cachesUpdates() const { return m_lockType == LockType::BatchOptimistic; }
    // A value the server gave a written row (its identity), without an edit.
    void setRowValue(Bookmark mark, int fieldIndex, const QVariant& value);
    // After a write that failed and was rolled back: the values setRowValue gave go back to what the
    // rows held before, since the server took none of them.
    void undoRowValues();
    // The server now holds what the rows hold.
    void commitCachedUpdates();
    // Back to the rows as last read: inserted rows go, deleted rows return, edits are undone.
    void cancelCachedUpdates();

    // --- client-side filter
    // Rows the test refuses stay in memory but are left out of navigation, counting, row access and
    // the views until the test changes; setting it moves to the first row. A posted row it refuses
    // stays until the test runs again (set again, requery, reopen), so positions do not shift under
    // a move that posts.
    using RowValues = std::function<QVariant(int fieldIndex)>;
    using RowTest = std::function<bool(const RowValues& values)>;
    void setRowFilter(RowTest accepts);  // empty: every row

    // --- bound controls
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- row access for views (row = 0-based position)
    Bookmark rowBookmark(int row) const { return m_rows[size_t(row)].id; }
    int rowOf(Bookmark mark) const;
    QVariant valueAt(int row, int fieldIndex) const;
    // The position the row being inserted takes when posted; -1 when not inserting.
    int insertRow() const;
    // Bytes the rows hold (blocks and row entries), for the memory figures of the benchmarks.
    size_t rowBytes() const;

signals:
    void rowsReplaced();       // the whole row set changed (open, close, requery)
    void rowChanged(int row);  // one row's values changed (post)
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    void stateChanged();
    void bufferChanged();    // a value of the row being edited or inserted was set
    void controlsEnabled();  // controls were re-enabled; views should resynchronise

protected:
    virtual void doBeforeOpen();
    virtual void doAfterOpen();
    virtual void doBeforeClose();
    virtual void doAfterClose();
    virtual void doBeforePost();
    virtual void doAfterPost();
    virtual void doBeforeCancel();
    virtual void doAfterCancel();
    virtual void doBeforeDelete();
    virtual void doAfterDelete();
    virtual void doBeforeEdit();
    virtual void doAfterEdit();
    virtual void doBeforeInsert();
    virtual void doAfterInsert();
    virtual void doOnNewRecord();

    // The table a row without column metadata is written to.
    virtual QString updateTableName() const { return {}; }
    // The connection to use when none is set (the session connection, for subclasses that know it).
    virtual Connection* defaultConnection() const { return nullptr; }
    Connection* requireConnection();

    void call(const Handler& handler)
    {
        if (handler)
            handler(*this);
    }
    void setState(DataSetState state);

private:
    void beginInsert(bool appending);
    struct Row {
        Bookmark id = 0;
        PackedRow values;
        PackedRow original;         // shares the block of values until the row is edited
        bool cachedInsert = false;  // inserted under cached updates, not yet on the server
    };
    struct CachedDelete {
        int position;
        Row row;
    };
    friend class RowWriter;

    // Runs the command and packs its rows; a row equal to the previous row at its position keeps
    // that row's block and bookmark (an unchanged refresh allocates nothing per row).
    std::vector<Row> fetchRows(const std::vector<Row>& previous);
    Params effectiveParams() const;
    QVector<int> bindFields(const QVector<ColumnInfo>& columns);  // the column of each field, -1: none
    void adoptColumnKinds(const QVector<ColumnInfo>& columns, const QVector<int>& columnOfField);
    bool fieldsMatch(const QVector<ColumnInfo>& columns) const;
    QVector<int> keyFieldIndexes() const;
    QString rowKey(const PackedRow& values, const QVector<int>& keys) const;
    void adoptIds(std::vector<Row>& fresh, const std::vector<Row>& previous);
    QVector<QVariant> rowValues(int row) const { return m_rows[size_t(row)].values.values(fieldCount()); }
    void refuseToDropCachedChanges(const char* operation) const;
    // Replaces the rows by fresh ones, keeping the bookmarks of rows that are still there and the
    // cursor on `current` when it is among them.
    void takeRows(std::vector<Row> fresh, Bookmark current);
    void replaceRowValues(int row, const PackedRow& values);
    void moveTo(int row);
    void requireBrowse(const char* operation) const;
    void notifyRowsReplaced();
    void reopenForMaster();
    bool holdsCachedChanges() const;

    // Rows the filter refuses, kept in their places among all rows (see DataSetFilter.cpp).
    struct HiddenRow {
        int place;
        Row row;
    };
    void hideRefusedRows();
    void showHiddenRows();
    bool refuses(const Row& row) const;

    Connection* m_connection = nullptr;
    QString m_commandText;
    int m_commandTimeout = -1;
    Params m_params;
    DataSet* m_master = nullptr;

    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_persistent = false;
    std::vector<Row> m_rows;
    QVector<QVariant> m_buffer;  // values of the row in edit or insert state
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_appending = false;
    DataSetState m_state = DataSetState::Inactive;
    Bookmark m_nextId = 1;
    int m_disableCount = 0;
    bool m_pendingReset = false;
    LockType m_lockType = LockType::Optimistic;
    std::vector<CachedDelete> m_cachedDeletes;
    QHash<Bookmark, PackedRow> m_valuesBeforeServer;  // what setRowValue first replaced in each row
    RowTest m_rowTest;
    std::vector<HiddenRow> m_hidden;  // by place
    QHash<Bookmark, int> m_places;    // place of every row when the filter last ran over all rows
};

}  // namespace db
