/*
 * A dataset that writes its own SELECT from table, columns, filters and order when it has no
 * command text, and takes the session's company database when it has no connection. It enforces
 * the suite's change rules through the DataSet hooks: inserts, edits and deletes are refused
 * silently by the allowed update kinds or a read-only transaction. A new row gets default
 * expressions (inside a transaction), a counter key, the branch and the master's key, in that
 * order. Before a post it stamps branch and audit fields, turns numeric nulls into zeros, and
 * writes a LOG row for edits; a delete logs the row's contents first. A client-side filter text is
 * parsed into a RecordFilter, bound to the field indexes of each open and reapplied after every
 * open.
 */
#include "data/TDDSet.h"

#include "data/SessionLink.h"

#include "data/Counter.h"
#include "data/SqlLiterals.h"
#include "data/TDDTransaction.h"
#include "data/dataset/ChangeWriter.h"
#include "data/dataset/RecordFilter.h"
#include "data/dataset/RowWriter.h"
#include "data/TNovartaDB.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"

#include <QCoreApplication>
#include <QLocale>

using namespace db;

namespace {

// The main window's diagnostic memo, one per process; datasets are made in places that have no
// session or window to ask.
QStringList* g_diagnostics = nullptr;

// Table names up to 30 characters go into FROM in brackets; longer ones are used as written.
constexpr int kLongTableName = 30;
// Rows of this table write their log row without any field names or values.
const QString kCardTable = QStringLiteral("QFO4_REZKREDIKARTI");

QString wrapped(const QString& condition)
{
    return QStringLiteral(" (") + condition + QStringLiteral(") ");
}

// Password columns never reach a log row, whatever their exact name (SIFRESI, GSIFRE, ...).
bool isSecretField(const Field* field)
{
    // A case-insensitive substring test, so any name containing those letters is excluded.
    return field->name().toUpper().contains(QLatin1String("SIFRE"));
}

bool isLoggable(const Field* field)
{
    // Non-data fields, secret fields and blob kinds are left out of a log's field list.
    return field->isDataField() && !isSecretField(field) && !isBlobKind(field->kind());
}

QString textOf(const Field* field, const QVariant& v)
{
    return valueText(v, field->kind());
}

QString blankQuotes(QString text, bool doubleQuotesToo)
{
    // Quotes become blanks instead of being escaped, so it's becomes "it s" before QuotedSQL sees
    // it.
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    if (doubleQuotesToo)
        text.replace(QLatin1Char('"'), QLatin1Char(' '));
    return text;
}

// The kinds normaliseValues turns from null to 0 (false for Boolean); FMTBCD is not among them.
bool numericNormalised(FieldKind kind)
{
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::Boolean:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD: return true;
    default: return false;
    }
}

bool numberKind(FieldKind kind)
{
    // Kinds whose default expression is read as a number: FMTBCD is added and Boolean dropped, so
    // a Boolean default stays text.
    return kind == FieldKind::FMTBCD || (numericNormalised(kind) && kind != FieldKind::Boolean);
}

// A numeric default as the expression keeps it: with the workstation's decimal separator (float
// kinds are stored so) or with the server's "." (the other numeric kinds).
double defaultNumber(const QString& field, QString text)
{
    text = text.trimmed();
    // With a ',' separator, "1,5" becomes "1.5" and reads as 1.5. Text the C locale cannot read
    // throws, and applyDefaultExpressions shows that per field.
    if (Environment::current().decimalSeparator != QLatin1Char('.'))
        text.replace(Environment::current().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        throw DbError(ErrorKind::Other, QStringLiteral("'%1' %2 alanı için geçerli bir sayı değil").arg(text, field));
    return value;
}

}  // namespace

TDDSet::TDDSet(QObject* parent) : DataSet(parent) {}

void TDDSet::setDiagnosticsSink(QStringList* sink)
{
    // One sink per process; passing null removes it.
    g_diagnostics = sink;
}

QStringList* TDDSet::diagnosticsSink()
{
    return g_diagnostics;
}

TNovartaDB* TDDSet::novartaConnection() const
{
    return qobject_cast<TNovartaDB*>(connection());
}

bool TDDSet::sqlServerDialect() const
{
    // False when no connection is set.
    return connection() && connection()->dialect().isSqlServer();
}

Connection* TDDSet::defaultConnection() const
{
    return sessionConnection();
}

bool TDDSet::transactionReadOnly() const
{
    return eTransaction && eTransaction->ReadOnly();
}

// --- SELECT and table name

QString TDDSet::BuildSelect() const
{
    // For table STOK with no columns and only the filter A=1, this gives "SELECT  * FROM [STOK]
    // WITH(NOLOCK)  WHERE ( (A=1) )"; eNotUseWithNoLock drops the hint.
    QString source = eTableName.size() <= kLongTableName ? QLatin1Char('[') + eTableName + QLatin1Char(']') : eTableName;
    if (!eNotUseWithNoLock)
        source += QStringLiteral(" WITH(NOLOCK) ");
    QString sql = eDistinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    if (!eTop.isEmpty())
        sql += QStringLiteral("TOP ") + eTop + QLatin1Char(' ');
    sql += eColumns.isEmpty() ? QStringLiteral(" * FROM ") + source : eColumns + QStringLiteral(" FROM ") + source;

    QStringList conditions;
    // A condition is added when it has text and its flag is not set in eFilterOptions. The
    // master-detail filter passes 0, so no option can drop it.
    const auto add = [&](const QString& text, int option) {
        if (!text.trimmed().isEmpty() && !(eFilterOptions & option))
            conditions << wrapped(text);
    };
    add(eMasterDetayFilter, 0);
    add(eFilter, foNotUseFilter);
    add(eFilterUser, foNotUseUserFilter);
    add(eFilterSube, foNotUseSubeFilter);
    const QString joined = conditions.join(QStringLiteral(" AND "));
    if (!joined.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (") + joined + QLatin1Char(')');
    // eTop, eColumns and eOrder go into the text as written.
    if (!eOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + eOrder + QLatin1Char(' ');
    return sql;
}

QString TDDSet::TableNameFind() const
{
    if (!eTableName.isEmpty())
        return eTableName;
    // Without eTableName, the name is the word after the first "FROM ", found case-insensitively,
    // up to the next blank or the end. "SELECT * FROM STOK WHERE X=1" gives STOK; no FROM gives an
    // empty name.
    const QString text = commandText();
    const int at = text.toUpper().indexOf(QLatin1String("FROM "));
    if (at < 0)
        return {};
    const QString rest = text.mid(at + 5, 1000);
    const int blank = rest.indexOf(QLatin1Char(' '));
    return blank < 0 ? rest : rest.left(blank);
}

// --- open and close

void TDDSet::doBeforeOpen()
{
    DataSet::doBeforeOpen();
    // A dataset without a connection takes the session's; when there is none, the message is only
    // shown and the open goes on.
    if (!connection()) {
        setConnection(sessionConnection());
        if (!connection())
            ShowMsg(QStringLiteral("%1: oturum bağlantısı (FSDM.DB) bulunamadı").arg(describe()));
    }
    // Command text set by the caller wins over BuildSelect.
    if (commandText().isEmpty())
        setCommandText(BuildSelect());
}

void TDDSet::doAfterOpen()
{
    // Field indexes belong to this open, so the filter is bound again; opening=true closes the
    // dataset if the text cannot be read.
    if (m_filtered)
        applyClientFilter(m_filterText, true);
    DataSet::doAfterOpen();
    InitDefaultValues();
}

void TDDSet::doAfterClose()
{
    // Unless eNotClrCT is set, the text is cleared so the next open rebuilds it from the current
    // filters and order.
    if (!eNotClrCT)
        setCommandText(QString());
    setRowFilter({});  // bound to this open's fields
    DataSet::doAfterClose();
}

bool TDDSet::CloseOpen()
{
    close();
    if (!eFilter.isEmpty() && !eTableName.isEmpty() && !eNotClrCT)
        setCommandText(QString());
    open();
    // Returns whether the reopen left the dataset active.
    return isActive();
}

// --- change rules

void TDDSet::doBeforeInsert()
{
    // The order matters. A read-only transaction stops first. An empty browsing master then gets a
    // new row for the detail to belong to. The update-kind check follows. Finally, a master still
    // inserting is posted so its key exists before the detail row is made.
    if (transactionReadOnly())
        abortSilently();
    DataSet* master = masterSource();
    if (master && master->state() == DataSetState::Browse && master->isEmpty())
        master->insert();
    if (!(eAllowedUpdateKinds & ukInsert))
        abortSilently();
    if (master && master->state() == DataSetState::Insert)
        master->post();
    DataSet::doBeforeInsert();
}

void TDDSet::doBeforeEdit()
{
    // abortSilently ends the action without a message, both when ukModify is missing and inside a
    // read-only transaction.
    if (!(eAllowedUpdateKinds & ukModify) || transactionReadOnly())
        abortSilently();
    DataSet::doBeforeEdit();
}

bool TDDSet::firstFieldTakesCounter() const
{
    if (fieldCount() == 0)
        return false;
    const Field* first = field(0);
    const QString upper = first->name().toUpper();
    // True for an integer, non-auto-increment first field whose only "ID" is its last two letters:
    // STOKID qualifies, while IDSTOKID and STOKNO do not.
    return !first->isAutoIncrement() && first->kind() == FieldKind::Integer && upper.endsWith(QLatin1String("ID"))
        && upper.indexOf(QLatin1String("ID")) == upper.size() - 2;
}

void TDDSet::doOnNewRecord()
{
    DataSet::doOnNewRecord();
    // Default expressions are applied only when a transaction is set.
    if (eTransaction)
        applyDefaultExpressions();
    // The counter overwrites any default the expressions gave the first field.
    if (firstFieldTakesCounter())
        field(0)->setValue(SayacBul());
    TNovartaDB* c = novartaConnection();
    // Only with eSubeZorunlu and a branch value on the connection; stampBranchAndAudit fills it
    // again at post if it is still null.
    if (eSubeZorunlu && findField(QStringLiteral("SUBEID")) && c && !c->eSUBEID.isEmpty())
        findField(QStringLiteral("SUBEID"))->setValue(c->eSUBEID);
    copyMasterKey();
}

void TDDSet::applyDefaultExpressions()
{
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = field(i);
        // A reference: the parentheses are stripped from the field definition itself, so "((0))"
        // stays "0" for this and every later new record.
        QString& expression = f->def().defaultExpression;
        if (expression.isEmpty())
            continue;
        expression.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        try {
            // "getdate" anywhere, in any case, sets the workstation's current time. A text of
            // exactly NULL leaves the field alone. Any other text becomes the value.
            if (expression.toLower().contains(QLatin1String("getdate")))
                f->setValue(Environment::current().now());
            else if (!expression.isEmpty() && expression != QLatin1String("NULL"))
                f->setValue(numberKind(f->kind()) ? QVariant(defaultNumber(f->name(), expression)) : QVariant(expression));
        } catch (const std::exception& e) {
            ShowMsg(f->name() + QStringLiteral(" : ") + QString::fromUtf8(e.what()));
        }
    }
}

int TDDSet::SayacBul()
{
    Connection* c = requireConnection();
    // The counter's table is TableNameFind's answer and its field is the first field's name.
    return drawCounter(*c, TableNameFind(), fieldCount() ? field(0)->name() : QString());
}

// --- before post

// A detail row belongs to the master row it is added under, once and for all: while rows hold
// changes not yet written the detail does not follow its master, so the master's current row at a
// later post may be another one than the row shown above the line.
void TDDSet::copyMasterKey()
{
    DataSet* master = masterSource();
    if (eMasterDetayFilter.trimmed().isEmpty() || !master)
        return;
    // Parentheses and blanks are stripped, and the character right after '=' is skipped. "(STOKID
    // = :MASTERID)" gives detail STOKID and master MASTERID; no '=' copies nothing.
    QString condition = eMasterDetayFilter;
    condition.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(' '));
    const int eq = condition.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    const QString detailName = condition.left(eq);
    const QString masterName = condition.mid(eq + 2);
    Field* detail = detailName.isEmpty() ? nullptr : findField(detailName);
    Field* source = masterName.isEmpty() ? nullptr : master->findField(masterName);
    // A name found on neither side, or on only one side, copies nothing.
    if (detail && source)
        detail->setValue(source->value());
}

void TDDSet::stampBranchAndAudit()
{
    TNovartaDB* c = novartaConnection();
    if (!c)
        return;
    Field* branch = findField(QStringLiteral("SUBEID"));
    // At post the branch is filled only when it is still null, so a value already in the row
    // stays.
    if (eSubeZorunlu && branch && !c->eSUBEID.isEmpty() && branch->isNull())
        branch->setValue(c->eSUBEID);
    // Without a user id, no audit field is touched.
    if (c->eUserID == 0)
        return;
    const QDateTime now = Environment::current().now();
    const bool inserting = state() == DataSetState::Insert;
    Field* user = findField(inserting ? QStringLiteral("ADD_USERID") : QStringLiteral("EDIT_USERID"));
    Field* date = findField(inserting ? QStringLiteral("ADD_DATE") : QStringLiteral("EDIT_DATE"));
    // On insert, ADD_USERID is set only when empty. On edit, EDIT_USERID is replaced when empty or
    // holding another user. The date field always becomes now.
    if (user && (inserting ? user->isNull() : (user->isNull() || user->asInteger() != c->eUserID)))
        user->setValue(c->eUserID);
    if (date)
        date->setValue(now);
}

void TDDSet::normaliseValues()
{
    // eNotSetNumFZero skips the whole normalisation.
    if (eNotSetNumFZero)
        return;
    try {
        for (int i = 0; i < fieldCount(); ++i) {
            Field* f = field(i);
            if (!f->isDataField())
                continue;
            const QVariant v = f->value();
            if (isTextKind(f->kind())) {
                // Empty strings become null only with eEmptyStringsToNull.
                if (eEmptyStringsToNull && !isNullVariant(v) && v.toString().isEmpty())
                    f->clear();
            } else if (numericNormalised(f->kind()) && isNullVariant(v) && !f->name().contains(QLatin1String("ID"))) {
                f->setValue(f->kind() == FieldKind::Boolean ? QVariant(false) : QVariant(0));
            }
        }
    } catch (const std::exception& e) {
        // A failure is shown and the post goes on.
        ShowMsg(QStringLiteral("Null to Zero ") + QString::fromUtf8(e.what()));
    }
}

void TDDSet::doBeforePost()
{
    // The table name is taken first. Stamps go before normalisation. The edit log is written last,
    // after the modified fields are captured, so it sees the final values.
    const QString table = TableNameFind();
    stampBranchAndAudit();
    FLastPostBookmark = bookmark();
    normaliseValues();
    requireConnection();
    DataSet::doBeforePost();
    // Recorded from the state during the post, so later steps can tell an insert from an edit.
    FIsNewRow = state() == DataSetState::Insert;
    captureModifiedFields();
    writeEditLog(table);
}

void TDDSet::doAfterCancel()
{
    DataSet::doAfterCancel();
    // A cancel leaves no bookmark of a last post.
    FLastPostBookmark = 0;
}

// --- activity-log rows

QString TDDSet::logDateLiteral() const
{
    const QDate today = Environment::current().today();
    // SQL Server gets the date as 'MM.dd.yyyy' text; other dialects get DATEVALUE over the
    // workstation's short date.
    if (sqlServerDialect())
        return QLatin1Char('\'') + today.toString(QStringLiteral("MM.dd.yyyy")) + QLatin1Char('\'');
    return QStringLiteral("DATEVALUE('") + today.toString(Environment::current().shortDateFormat) + QStringLiteral("')");
}

QString TDDSet::logStatement(const QString& operation, const QString& table, const QString& recordNo, const QString& change,
                             const QString& content, bool unicode) const
{
    TNovartaDB* c = novartaConnection();
    // With unicode, the change and content literals take the N prefix; the user code is cut to 30
    // characters.
    const QString prefix = unicode ? QStringLiteral("N") : QString();
    return QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES (")
        + logDateLiteral() + QLatin1Char(',')
        + QuotedSQL(Environment::current().now().toString(Environment::current().timeFormat)) + QLatin1Char(',')
        + QuotedSQL(c ? c->eUserCode.left(30) : QString()) + QLatin1Char(',') + QuotedSQL(operation) + QStringLiteral(", ")
        + QuotedSQL(table) + QLatin1Char(',') + QuotedSQL(recordNo) + QLatin1Char(',') + prefix + QuotedSQL(change)
        + QLatin1Char(',') + prefix + QuotedSQL(content) + QLatin1Char(')');
}

void TDDSet::runLogStatement(const QString& sql)
{
    try {
        // Runs on the dataset's own connection; a failure is shown and the post or delete goes on.
        connection()->execute(sql);
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const DbError*>(&e);
        ShowMsg(QStringLiteral("Log Kaydedilemedi; ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())));
    }
}

void TDDSet::writeEditLog(const QString& table)
{
    TNovartaDB* c = novartaConnection();
    // Only edits are logged here: inserts write no row, and a connection without a user code logs
    // nothing.
    if (!c || c->eUserCode.isEmpty() || state() != DataSetState::Edit)
        return;
    bool anyChange = false;
    for (int i = 0; i < fieldCount() && !anyChange; ++i) {
        const Field* f = field(i);
        // A row is written only when some non-blob data field reads differently as text. Secret
        // fields count here, though their values are never written.
        anyChange = f->isDataField() && f->kind() != FieldKind::Blob && textOf(f, f->oldValue()) != textOf(f, f->value());
    }
    if (!anyChange)
        return;
    QString change = QStringLiteral("BP : ");
    QString content;
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = field(i);
        // For the card table no field line or change text is added, but the row is still written.
        if (!isLoggable(f) || table == kCardTable)
            continue;
        // Each line is the name padded to 12, then " old<tab>--> new" when the value changed, then
        // the current value. Lines of 1000 characters or more are dropped.
        QString line = f->name().leftJustified(12, QLatin1Char(' ')) + QLatin1Char(':');
        const QVariant before = f->oldValue(), after = f->value();
        if (!sameValue(before, after)) {
            change += f->name() + QLatin1Char(':') + textOf(f, before) + QStringLiteral("->") + textOf(f, after)
                + QStringLiteral(" / ");
            line += QLatin1Char(' ') + textOf(f, before) + QLatin1Char('\t') + QStringLiteral("-->");
        }
        line += QLatin1Char(' ') + textOf(f, after);
        if (line.size() < 1000)
            content += line + QLatin1Char('\r');
    }
    // The change text is cut to 100 characters; both texts have their single and double quotes
    // blanked.
    change = blankQuotes(change.left(100), true);
    content = blankQuotes(content, true);
    const QString recordNo = fieldCount() ? textOf(field(0), field(0)->value()).left(25) : QString();
    // Operation, table and record number are cut to 25, 15 and 25 characters.
    runLogStatement(logStatement(QStringLiteral("YENILE").left(25), table.left(15), recordNo, change, content, true));
}

void TDDSet::writeDeleteLog()
{
    TNovartaDB* c = novartaConnection();
    if (!c || c->eUserCode.isEmpty())
        return;
    const QString table = TableNameFind();
    QString content;
    // Field lines are left out for the card table only; the row itself is written whenever the
    // connection has a user code.
    if (table != kCardTable)
        for (int i = 0; i < fieldCount(); ++i) {
            const Field* f = field(i);
            if (isLoggable(f))
                content += f->name().leftJustified(12, QLatin1Char(' ')) + QStringLiteral(": ") + textOf(f, f->value())
                    + QLatin1Char('\r');
        }
    // Only single quotes are blanked here, and table and record number are not cut, unlike the
    // edit log.
    content = blankQuotes(content, false);
    const QString recordNo = fieldCount() ? textOf(field(0), field(0)->value()) : QString();
    runLogStatement(logStatement(QStringLiteral("SIL"), table, recordNo, QStringLiteral("BD"), content, false));
}

// --- delete

void TDDSet::doBeforeDelete()
{
    // Refused silently without ukDelete or inside a read-only transaction. The key and bookmark
    // are saved and the log row written before the delete itself runs.
    if (!(eAllowedUpdateKinds & ukDelete) || transactionReadOnly())
        abortSilently();
    DataSet::doBeforeDelete();
    FDeleteRecId = keyAsRead(*this);
    FDeleteRecBM = bookmark();
    requireConnection();
    writeDeleteLog();
}

// --- client-side filter

bool TDDSet::refuseFilterInTransaction() const
{
    // The message is shown on every attempt; setFilterText and setFiltered then do nothing.
    if (eTransaction)
        ShowMsg(QStringLiteral("Transaction kullanıldığında filtre kullanılamaz.!"));
    return eTransaction != nullptr;
}

void TDDSet::setFilterText(const QString& text)
{
    if (refuseFilterInTransaction())
        return;
    // With filtering on, the new text takes effect at once; unreadable text ends the action before
    // m_filterText is replaced.
    if (m_filtered)
        applyClientFilter(text, false);
    m_filterText = text;
}

void TDDSet::setFiltered(bool on)
{
    if (refuseFilterInTransaction() || on == m_filtered)
        return;
    // Turning on parses and binds the stored text; turning off drops the row filter.
    if (on)
        applyClientFilter(m_filterText, false);
    else
        setRowFilter({});
    m_filtered = on;
}

// A text it cannot read is reported and ends the action with text and flag unchanged; at the open
// the dataset closes again, so that no code walks its rows unfiltered. Fields are known once open.
void TDDSet::applyClientFilter(const QString& text, bool opening)
{
    // Shared, so the row filter keeps the parsed filter alive after this returns.
    auto filter = std::make_shared<RecordFilter>();
    try {
        *filter = RecordFilter::parse(text);
        // On a closed dataset the text is only parsed; doAfterOpen binds it once fields exist.
        if (isActive())
            filter->bind([this](const QString& name) {
                const Field* f = findField(name);
                // A name with no matching field binds to an empty FieldRef.
                return f ? RecordFilter::FieldRef{f->index(), f->kind()} : RecordFilter::FieldRef{};
            });
    } catch (const FilterError& e) {
        if (opening)
            close();
        ShowError(QStringLiteral("Filtre okunamadı: %1\n%2").arg(e.message(), text));
    }
    // Nothing is installed while the dataset is closed, including after a failed read at the open.
    if (!isActive())
        return;
    // An empty filter removes the row filter instead of installing one.
    if (filter->isEmpty())
        return setRowFilter({});
    setRowFilter([filter](const RowValues& values) { return filter->accepts(values); });
}
