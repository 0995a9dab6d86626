/*
 * Handles what goes wrong around saving, deleting and duplicating a list row. Constraint failures
 * are recognised first by the driver error's kind and engine code, then by known message wording.
 * Each failure is then turned into a user message: the referencing table, the column left empty,
 * or an offer to reset the table's counter. Duplicating copies the current row's values into a new
 * inserted row, except for keys, counters and skipped fields. A few helpers build filter and
 * statement texts from quoted values.
 */
#include "forms/stdform/RecordRules.h"

#include "data/Counter.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"
#include "data/db/DbTypes.h"
#include "forms/FormRules.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"

#include <QRegularExpression>

namespace {

// SQL Server's native numbers and SQLite's extended result codes of constraint failures.
constexpr int kSqlServerReference = 547;
constexpr int kSqlServerPrimaryKey = 2627;
constexpr int kSqlServerUniqueIndex = 2601;
constexpr int kSqliteForeignKey = 787;
constexpr int kSqlitePrimaryKey = 1555;
constexpr int kSqliteUnique = 2067;
constexpr int kSqlServerNullInsert = 515;
constexpr int kSqliteNotNull = 1299;

const db::DbError* dbErrorOf(const std::exception& error)
{
    return dynamic_cast<const db::DbError*>(&error);
}

QString messageOf(const std::exception& error)
{
    // Application errors carry their own message; any other exception gives its what() text read
    // as UTF-8.
    if (const auto* app = dynamic_cast<const AppError*>(&error))
        return app->message();
    return QString::fromUtf8(error.what());
}

bool isReferenceError(const std::exception& error)
{
    if (const db::DbError* e = dbErrorOf(error)) {
        // Typed driver errors are checked first. The message texts are the fallback for errors
        // without a kind or code.
        if (e->kind() == db::ErrorKind::ForeignKey || e->engineCode() == kSqlServerReference
            || e->engineCode() == kSqliteForeignKey)
            return true;
    }
    const QString text = messageOf(error);
    return text.contains(QLatin1String("DELETE statement conflicted with"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive);
}

// "... table 'dbo.X', column ..." (today's server) or ", table 'X', column '" (the older wording).
QString referencedTable(const QString& message)
{
    // The name runs from an optional quote to the quote or comma before ", column". "table
    // \"dbo.CARI\", column 'ID'" gives "CARI". No match gives an empty name.
    static const QRegularExpression table(QStringLiteral("table \"?'?([^\"',]+)[\"']?, column"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = table.match(message);
    if (!m.hasMatch())
        return {};
    QString name = m.captured(1).trimmed();
    return name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive) ? name.mid(4) : name;
}

bool isKeyClash(const std::exception& error)
{
    if (const db::DbError* e = dbErrorOf(error)) {
        const int code = e->engineCode();
        if (e->kind() == db::ErrorKind::PrimaryKey || code == kSqlServerPrimaryKey || code == kSqlServerUniqueIndex
            || code == kSqlitePrimaryKey || code == kSqliteUnique)
            return true;
    }
    // The fallback looks for "PRIMARY KEY" in the upper-cased message.
    return messageOf(error).toUpper().contains(QLatin1String("PRIMARY KEY"));
}

// The column a NOT NULL failure names: the older provider's "Field 'X' must have a value", today's
// "NOT NULL constraint failed: T.X" and "Cannot insert the value NULL into column 'X'".
QString missingColumn(const QString& message)
{
    const int phrase = message.indexOf(QLatin1String(" must have a value"));
    if (phrase > 5)
        return message.mid(5, phrase - 5).trimmed();
    // Only one of the two groups takes part in a match, so joining them yields the name that
    // matched. "NOT NULL constraint failed: CARI.ADI" gives "ADI", and "... into column 'ADI'"
    // gives "ADI". Without a match the whole message is returned.
    static const QRegularExpression named(QStringLiteral("(?:constraint failed: (?:\\w+\\.)?(\\w+))|(?:column '([^']+)')"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(message);
    return m.hasMatch() ? m.captured(1) + m.captured(2) : message;
}

bool counterKeyed(const TDDSet& list)
{
    if (list.fieldCount() == 0)
        return false;
    const db::Field* first = list.field(0);
    // A counter key is an Integer first field whose name ends in "ID" in any case.
    return first->name().toUpper().endsWith(QLatin1String("ID")) && first->kind() == db::FieldKind::Integer;
}

void offerCounterReseed(TDDSet& list)
{
    if (!ConfirmMsg(QStringLiteral("Sayaç Otomatik Düzeltilsin mi ?")))
        return;
    db::Connection* connection = list.transactionConnection();
    // The table's SAYACLAR row is deleted before SayacBul gives the first field a new value.
    connection->execute(counterReseedSql(list.TableNameFind()));
    list.field(0)->setValue(list.SayacBul());
}

}  // namespace

bool duplicateSkips(const db::Field& field, bool isFirstField, const QStringList& ignoreList, const QString& programCode)
{
    const QString upper = field.name().toUpper();
    // NULL values are skipped too, so the new row keeps its own defaults for them.
    if (!field.isDataField() || field.isNull() || ignoreList.contains(field.name(), Qt::CaseInsensitive))
        return true;
    if (upper == QLatin1String("ID") || upper.contains(QLatin1String("OTOID")) || field.isAutoIncrement())
        return true;
    // Only the first field is skipped for merely containing "ID": "CARIID" is skipped there but
    // copied elsewhere. Any field named exactly "ID" or containing "OTOID" is skipped anywhere.
    if (isFirstField && upper.contains(QLatin1String("ID")))
        return true;
    static const QStringList vorsaOwn{QStringLiteral("DURUM"), QStringLiteral("MUHFC"), QStringLiteral("FISNO")};
    // These three Integer fields are skipped only under that one program code.
    return programCode == QLatin1String("VORSA") && field.kind() == db::FieldKind::Integer && vorsaOwn.contains(upper);
}

void duplicateCurrentRow(db::DataSet& dataSet, const QStringList& ignoreList, const QString& programCode)
{
    // The suite never copied more than 256 fields; wider rows keep the rest at their defaults.
    const int count = std::min(dataSet.fieldCount(), 256);
    // The values and the copy decisions are taken before insert(), so they come from the row that
    // was current.
    QVector<QVariant> kept(count);
    QVector<bool> copy(count);
    for (int i = 0; i < count; ++i) {
        copy[i] = !duplicateSkips(*dataSet.field(i), i == 0, ignoreList, programCode);
        kept[i] = dataSet.field(i)->value();
    }
    dataSet.insert();
    for (int i = 0; i < count; ++i)
        if (copy[i])
            dataSet.field(i)->setValue(kept[i]);
}

DeleteFailure classifyDeleteError(const std::exception& error)
{
    DeleteFailure failure;
    failure.referenced = isReferenceError(error);
    // The table is looked up only for reference failures; it stays empty when the message does not
    // name one.
    if (failure.referenced)
        failure.table = referencedTable(messageOf(error));
    return failure;
}

QString deleteErrorMessage(const std::exception& error)
{
    const DeleteFailure failure = classifyDeleteError(error);
    // Errors other than a broken reference are shown with their own message, untranslated.
    if (!failure.referenced)
        return messageOf(error);
    return FormatMsg(
        Translate(QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: %s")),
        {failure.table});
}

PostFailure classifyPostError(const std::exception& error)
{
    // A key clash is tested first, so an error that also carries a NOT NULL code still counts as a
    // key clash.
    if (isKeyClash(error))
        return PostFailure::KeyClash;
    const db::DbError* e = dbErrorOf(error);
    if (e
        && (e->kind() == db::ErrorKind::NotNull || e->engineCode() == kSqlServerNullInsert || e->engineCode() == kSqliteNotNull))
        return PostFailure::MissingValue;
    return PostFailure::Other;
}

QString counterReseedSql(const QString& tableName)
{
    return QStringLiteral("DELETE FROM SAYACLAR WHERE [TABLENAME] = ") + QuotedSQL(tableName);
}

void handlePostError(TDDSet& list, const std::exception& error)
{
    const PostFailure kind = classifyPostError(error);
    // The counter reset is offered only for a key clash on a list keyed by a counter. The error
    // message is shown afterwards in either case.
    if (kind == PostFailure::KeyClash && counterKeyed(list))
        offerCounterReseed(list);
    const QString message = messageOf(error);
    if (kind == PostFailure::MissingValue)
        ShowMsg(Translate(missingColumn(message)) + Translate(QStringLiteral(" alanını doldurmak zorundasınız!")));
    else
        ShowMsg(Translate(message) + Translate(QStringLiteral(" Hatası Düzeltildi")));
    // Reached after every message, whichever branch showed it.
    abortSilently();
}

QString recordHistoryFilter(const QString& recordNo, const QString& tableName)
{
    return QStringLiteral("KAYITNO=") + QuotedSQL(recordNo) + QStringLiteral(" AND [TABLOADI]=") + QuotedSQL(tableName);
}

QString stateText(db::DataSetState state)
{
    switch (state) {
    case db::DataSetState::Inactive: return QStringLiteral("Aktif Değil");
    // A browsing list shows no state text; the return after the switch covers any value outside
    // the four states.
    case db::DataSetState::Browse: return QString();
    case db::DataSetState::Edit: return QStringLiteral("Düzelt");
    case db::DataSetState::Insert: return QStringLiteral("Yeni Kayıt");
    }
    return QString();
}
