#pragma once
// Types shared by the database engines and everything above them: column metadata, result sets,
// named parameters and the error that every engine raises.

#include "platform/AppError.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <stdexcept>

namespace db {

// Logical kind of a column, as the dataset and the schema code reason about it.
enum class FieldKind {
    Unknown,
    String,      // narrow text (VARCHAR, CHAR)
    WideString,  // NVARCHAR, NCHAR
    SmallInt,
    Word,        // unsigned 16-bit
    Integer,
    LargeInt,
    AutoInc,     // auto-increment integer key
    Float,
    Currency,
    BCD,
    FMTBCD,
    Boolean,
    Date,
    Time,
    DateTime,
    Guid,
    Memo,
    WideMemo,
    Blob,
};

QString fieldKindName(FieldKind kind);  // "ftString", "ftInteger", ... as diagnostics print them
bool isTextKind(FieldKind kind);
bool isIntegerKind(FieldKind kind);      // SmallInt, Word, Integer, LargeInt, AutoInc
bool isBlobKind(FieldKind kind);         // Memo, WideMemo, Blob
bool isNumericKind(FieldKind kind);      // the integer kinds, Float, Currency, BCD, FMTBCD

struct ColumnInfo {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;              // characters for text, 0 where it does not apply
    bool readOnly = false;     // expression or otherwise not writable
    bool autoIncrement = false;
    bool nullable = true;
    bool primaryKey = false;   // part of its base table's primary key, when the engine can tell
    QString baseTable;         // table the column comes from, empty for expressions
    QString baseColumn;        // its name in that table
};

// One result of a batch. A statement without rows gives a set with no columns and its row count.
struct ResultSet {
    QVector<ColumnInfo> columns;
    QVector<QVector<QVariant>> rows;  // a NULL is an invalid QVariant
    qint64 rowsAffected = -1;

    bool hasColumns() const { return !columns.isEmpty(); }
    int columnIndex(const QString& name) const;  // case-insensitive, -1 when absent
};

// Named parameters, without the leading ':'; matched case-insensitively.
using Params = QVector<QPair<QString, QVariant>>;

enum class ErrorKind {
    Other,
    ConnectionFailed,  // could not connect at all
    ConnectionLost,    // connection broke while in use; the next use must reconnect
    Timeout,           // statement or login time-out
    Busy,              // the database stayed locked past the busy time-out
    PrimaryKey,
    ForeignKey,
    NotNull,
    Syntax,
    RecordChanged,     // optimistic check failed: another station changed or deleted the row
};

// Error of an engine: the server's (or library's) message and a kind callers can branch on.
class DbError : public AppError {
public:
    DbError(ErrorKind kind, const QString& message, const QString& sql = {});
    ErrorKind kind() const { return m_kind; }
    QString sql() const { return m_sql; }
    // The connection is gone (never made, or broken in use): the next use must reconnect.
    bool isConnectionError() const { return m_kind == ErrorKind::ConnectionFailed || m_kind == ErrorKind::ConnectionLost; }

private:
    ErrorKind m_kind;
    QString m_sql;
};

}  // namespace db
