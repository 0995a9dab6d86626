#pragma once
// Types shared by the database engines and everything above them: column metadata, result sets,
// named parameters and the error that every engine raises.

#include "platform/AppError.h"

#include <QDateTime>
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
    Word,  // unsigned 16-bit
    Integer,
    LargeInt,
    AutoInc,  // auto-increment integer key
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
bool isIntegerKind(FieldKind kind);  // SmallInt, Word, Integer, LargeInt, AutoInc
bool isBlobKind(FieldKind kind);     // Memo, WideMemo, Blob
bool isNumericKind(FieldKind kind);  // the integer kinds, Float, Currency, BCD, FMTBCD

struct ColumnInfo {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;           // characters for text, 0 where it does not apply
    bool readOnly = false;  // expression or otherwise not writable
    bool autoIncrement = false;
    bool nullable = true;
    bool primaryKey = false;  // part of its base table's primary key, when the engine can tell
    QString baseTable;        // table the column comes from, empty for expressions
    QString baseColumn;       // its name in that table
};

// One result of a batch. A statement without rows gives a set with no columns and its row count.
struct ResultSet {
    QVector<ColumnInfo> columns;
    QVector<QVector<QVariant>> rows;  // a NULL is an invalid QVariant
    qint64 rowsAffected = -1;

    bool hasColumns() const { return !columns.isEmpty(); }
    int columnIndex(const QString& name) const;  // case-insensitive, -1 when absent
};

// What preparing a statement tells without running it.
struct PreparedStatement {
    QVector<ColumnInfo> columns;  // of its result; none for a statement without rows
    bool writes = false;          // it would change the database, as far as the engine can tell
};

// One value of a fetched row as an engine hands it over, without a container of its own: numbers
// by value, text (UTF-8) and bytes by a pointer into the engine's buffer that is valid until the
// next row. Date-times are kept as the wall-clock time they name, not as an instant, so that no
// time zone is consulted while rows are read.
struct CellValue {
    enum Type : quint8 { Null, Bool, Int, LargeInt, Double, Text, DateTime, Date, Time, Bytes, Variant };
    Type type = Null;
    qint64 integer = 0;          // Bool, Int, LargeInt; DateTime: wall-clock msecs from 1970-01-01 00:00;
                                 // Date: Julian day; Time: msecs since midnight
    double real = 0;             // Double
    const char* data = nullptr;  // Text, Bytes
    int size = 0;
    const QVariant* variant = nullptr;  // Variant: any other value

    QVariant toVariant() const;
    static CellValue of(const QVariant& value);  // Variant unless a plain number (no copy made)
};

qint64 wallClockMsecs(const QDate& date, const QTime& time);
QDateTime wallClockDateTime(qint64 msecs);  // local time, as the engines always gave date-times

// Receives the rows of a query one at a time (the dataset's fetch). columns() comes before the
// first row; finished() after the last, with kinds the rows may have told (untyped expressions).
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void columns(const QVector<ColumnInfo>& columns) = 0;
    virtual void row(const CellValue* cells) = 0;
    virtual void finished(const QVector<ColumnInfo>& columns) = 0;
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
    MissingColumn,  // the statement names a column its table does not have (an older table structure)
    RecordChanged,  // optimistic check failed: another station changed or deleted the row
};

// Error of an engine: the server's (or library's) message and a kind callers can branch on.
class DbError : public AppError {
public:
    DbError(ErrorKind kind, const QString& message, const QString& sql = {}, int engineCode = 0);
    ErrorKind kind() const { return m_kind; }
    // The engine's own number for the error (SQL Server's native error such as 547 or 2627,
    // SQLite's extended result code), 0 when the engine gave none; callers that must tell
    // constraint failures apart read it before the kind and the text.
    int engineCode() const { return m_engineCode; }
    QString sql() const { return m_sql; }
    // The connection is gone (never made, or broken in use): the next use must reconnect.
    bool isConnectionError() const { return m_kind == ErrorKind::ConnectionFailed || m_kind == ErrorKind::ConnectionLost; }

private:
    ErrorKind m_kind;
    QString m_sql;
    int m_engineCode = 0;
};

}  // namespace db
