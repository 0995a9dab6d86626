// Restore of a deleted record from its log entry, and the designer hand-over of an "SQL" entry.

#include "session/LogRestore.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/TFSDM.h"

#include <QRegularExpression>
#include <memory>

using db::ColumnInfo;
using db::FieldKind;

namespace {

// Logged values have this text removed, so a date logged as this value restores as no value at
// all.
const QString kEmptyDate = QStringLiteral("30.12.1899");

bool isDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

const ColumnInfo* columnNamed(const QVector<ColumnInfo>& columns, const QString& name)
{
    for (const ColumnInfo& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Numbers were logged in the regional form; anything unreadable counts as 0.
QString numberLiteral(const QString& value)
{
    QString text = value;
    // Example with a comma separator: 12,5 becomes 12.5 and SQLFloat(12.5); abc becomes
    // SQLFloat(0).
    text.replace(Environment::current().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return SQLFloat(ok ? number : 0);
}

// "True"/"False" as logged; any other text is kept, but as a literal so that it cannot change the
// statement.
QString booleanLiteral(const QString& value)
{
    const QString upper = value.toUpper();
    if (upper == QLatin1String("TRUE"))
        return QStringLiteral("1");
    if (upper == QLatin1String("FALSE"))
        return QStringLiteral("0");
    // Example: true gives 1, FALSE gives 0, 5 stays 5, and yes becomes a quoted text.
    bool isNumber = false;
    value.toInt(&isNumber);
    return isNumber ? value : QuotedSQL(value);
}

// A time of day ("hh:mm...") stays text; a date is read in the regional format (any time after it is
// dropped, as the date literal carries none).
QString dateLiteral(const QString& value, const db::SqlDialect& dialect)
{
    // Example: 10:30 stays '10:30' through QuotedSQL; a date followed by a time keeps only the
    // part before the first space; a date that does not parse is quoted as it stands.
    if (value.size() > 2 && value.at(2) == QLatin1Char(':'))
        return QuotedSQL(value);
    const QDate date = QDate::fromString(value.section(QLatin1Char(' '), 0, 0), Environment::current().shortDateFormat);
    return date.isValid() ? dialect.dateLiteral(date) : QuotedSQL(value);
}

QString literalFor(const ColumnInfo& column, const QString& value, const db::SqlDialect& dialect)
{
    // The checks run in this order, so a numeric kind never reaches the boolean or date forms;
    // every other kind is quoted text.
    if (db::isNumericKind(column.kind))
        return numberLiteral(value);
    if (column.kind == FieldKind::Boolean)
        return booleanLiteral(value);
    if (isDateKind(column.kind))
        return dateLiteral(value, dialect);
    return QuotedSQL(value);
}

QString failureText(const std::exception& e)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    return dbError ? dbError->message() : QString::fromUtf8(e.what());
}

}  // namespace

QString RestoreStatement(const QString& table, const QString& content, const QVector<ColumnInfo>& columns)
{
    // With no session there is no server to speak to: the embedded form.
    const db::SqlDialect& dialect = FSDM ? FSDM->DB->dialect() : db::SqlDialect::of(db::DialectKind::Sqlite);
    QStringList names, values;
    // Each non-empty line is name:value, split at the first colon so that values holding times
    // keep their colons.
    for (const QString& line : content.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = line.left(colon).trimmed();
        // Values are cut to 1000 characters. Example: 30.12.1899 becomes empty and is skipped;
        // 30.12.1899 10:00 becomes 10:00.
        const QString value = line.mid(colon + 1, 1000).trimmed().remove(kEmptyDate).trimmed();
        const ColumnInfo* column = columnNamed(columns, name);
        // Empty values, names the table lacks and auto-increment columns are left out; the table's
        // own spelling of the column name is used.
        if (value.isEmpty() || !column || column->autoIncrement)
            continue;
        names << BracketedName(column->name);
        values << literalFor(*column, value, dialect);
    }
    // With no column left there is nothing to insert; RestoreDeletedRecord reports this as a
    // failure.
    if (names.isEmpty())
        return QString();
    return QStringLiteral(" INSERT INTO ") + BracketedName(table) + QLatin1Char('(') + names.join(QLatin1Char(','))
        + QLatin1Char(')') + QStringLiteral(" VALUES (") + values.join(QLatin1Char(',')) + QStringLiteral(") ");
}

bool RestoreDeletedRecord(const QString& operation, const QString& table, const QString& content)
{
    // Only entries whose operation is SIL are restored; any other goes to ShowErrorStop.
    if (operation != QLatin1String("SIL"))
        ShowErrorStop(QStringLiteral("Sadece Silinen LOG kayıtları için kullanılabilir."));
    TNovartaDB* c = FSDM->DB;
    try {
        // TOP 0 returns the columns and their kinds without any rows.
        const db::ResultSet shape = c->query(QStringLiteral("SELECT TOP 0 * FROM ") + BracketedName(table));
        const QString sql = RestoreStatement(table, content, shape.columns);
        if (sql.isEmpty())
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("Kayıtta tabloya yazılacak alan yok"));
        c->execute(sql);
    } catch (const std::exception& e) {
        // Every failure, whether a database error or the empty-statement error thrown above, ends
        // in one message and a false return.
        ShowMsg(QStringLiteral("Silinen kayıt tabloya tekrar eklenemedi. Nedeni : ") + failureText(e));
        return false;
    }
    ShowMsg(QStringLiteral("Silinen kayıt tabloya tekrar eklendi."));
    return true;
}

QString DesignerQueryText(const QString& operation, const QString& content)
{
    if (operation != QLatin1String("SQL"))
        return QString();
    QString text = content;
    // Example: WHERE A="x" becomes WHERE A='x'; entries of any other operation give an empty text.
    return text.replace(QLatin1Char('"'), QLatin1Char('\''));
}
