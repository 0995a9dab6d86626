// The table dataset's maintenance work: column defaults, table repair, re-reading, copying a row,
// message translation and the invalid-data diagnostics.

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/schema/SchemaDdl.h"
#include "platform/Environment.h"
#include "platform/Messages.h"

using namespace db;

namespace {

QString defaultsQuery(const QString& table, bool sqlServer)
{
    if (!sqlServer)
        return QStringLiteral("SELECT name AS COLUMN_NAME, dflt_value AS COLUMN_DEFAULT FROM pragma_table_info(%1)")
            .arg(QuotedSQL(table));
    return QStringLiteral(
               "SELECT COLUMN_NAME,COLUMN_DEFAULT,IS_NULLABLE,NUMERIC_PRECISION,NUMERIC_PRECISION_RADIX,"
               "NUMERIC_SCALE,COLUMNPROPERTY(OBJECT_ID('%1'),COLUMN_NAME,'Iscomputed') AS ISCOMPUTED"
               " from INFORMATION_SCHEMA.columns where TABLE_name='%1'")
        .arg(QString(table).replace(QLatin1String("'"), QLatin1String("''")));
}

// A server default text as the field keeps it for new rows.
QString defaultExpressionFor(FieldKind kind, QString d)
{
    switch (kind) {
    case FieldKind::Guid:
        // When the text has no brace, braces go inside the quotes, e.g. "('abc')" becomes
        // "('{abc}')". The result then falls through to the parenthesis stripping below.
        if (!d.contains(QLatin1Char('{'))) {
            d.replace(d.indexOf(QLatin1String("('")), 2, QStringLiteral("('{"));
            const int close = d.indexOf(QLatin1String("')"));
            if (close >= 0)
                d.replace(close, 2, QStringLiteral("}')"));
        }
        break;
    case FieldKind::Boolean:
        // Only "0" and "((0))" give False; any other text, e.g. "((1))", gives True.
        return (d == QLatin1String("0") || d == QLatin1String("((0))")) ? QStringLiteral("False") : QStringLiteral("True");
    case FieldKind::Float:
    case FieldKind::BCD:
    // Returns before the stripping, so parentheses stay and only the point becomes the local
    // separator, e.g. "((1.5))" becomes "((1,5))" with a comma separator.
    case FieldKind::FMTBCD: return d.replace(QLatin1Char('.'), Environment::current().decimalSeparator);
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: return d;
    default: break;
    }
    // An N-prefixed literal keeps only its inner text: "(N'abc')" has size 8, and mid(3, 3) gives
    // "abc". Plain texts just lose every parenthesis, e.g. "((0))" becomes "0".
    if (d.startsWith(QLatin1String("(N'")))
        d = d.mid(3, d.size() - 5);
    return d.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
}

}  // namespace

void TDDSet::InitDefaultValues()
{
    if (!eInitDefaultValues)
        return;
    // The flag is cleared before any query, so the defaults are read at most once per setting of
    // eInitDefaultValues, even when the query fails.
    eInitDefaultValues = false;
    const QString table = TableNameFind();
    if (table.isEmpty() || !connection())
        return;
    try {
        const ResultSet defaults = connection()->query(defaultsQuery(table, sqlServerDialect()));
        for (const auto& row : defaults.rows) {
            if (!row.value(1).isValid())
                continue;
            Field* f = findField(row.value(0).toString());
            // An expression already set on the field, or a read-only field, is left alone.
            if (f && f->def().defaultExpression.isEmpty() && !f->isReadOnly())
                f->def().defaultExpression = defaultExpressionFor(f->kind(), row.value(1).toString());
        }
    } catch (const std::exception&) {
        // Defaults are a convenience; without them new rows simply start empty.
    }
}

// Returns false when already open, or when opening fails and AlterTable adds the missing columns
// and reopens. On a clean open it widens narrow columns and returns true.
bool TDDSet::OpenFix()
{
    if (isActive())
        return false;
    try {
        open();
    } catch (const DbError&) {
        AlterTable();
        return false;
    }
    ModifyTable();
    return true;
}

bool TDDSet::ModifyTable()
{
    // The single row only supplies the server's column sizes. On SQL Server, a data field wider
    // than its column gets ALTER COLUMN with the column's own type, e.g. a varchar column of 20
    // for a field sized 50 becomes varchar(50).
    const ResultSet table = requireConnection()->query(QStringLiteral("SELECT TOP 1 * FROM [") + eTableName + QLatin1Char(']'));
    // SQLite keeps text of any length whatever the declared size: only SQL Server needs widening.
    if (sqlServerDialect())
        for (int i = 0; i < fieldCount(); ++i) {
            const Field* f = field(i);
            const int c = table.columnIndex(f->name());
            if (!f->isDataField() || c < 0 || table.columns[c].size >= f->size())
                continue;
            const ResultSet type = connection()->query(
                QStringLiteral(
                    "SELECT DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS IC WHERE TABLE_NAME = '%1' AND COLUMN_NAME = '%2'")
                    .arg(eTableName, f->name()));
            const QString typeName = type.rows.isEmpty() ? QString() : type.rows[0][0].toString();
            connection()->execute(
                QStringLiteral("ALTER TABLE [%1] ALTER COLUMN [%2] %3(%4) ").arg(eTableName, f->name(), typeName).arg(f->size()));
        }
    if (!isActive())
        open();
    return true;
}

bool TDDSet::AlterTable()
{
    const bool sqlServer = sqlServerDialect();
    const ResultSet table = requireConnection()->query(QStringLiteral("SELECT TOP 1 * FROM [") + eTableName + QLatin1Char(']'));
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = field(i);
        // Only data fields absent from the table are added. A kind the schema mapping does not
        // know is reported by name and skipped.
        if (!f->isDataField() || table.columnIndex(f->name()) >= 0)
            continue;
        bool known = false;
        const QString type = schema::alterTableColumnType(f->kind(), f->size(), sqlServer, known);
        if (!known) {
            ShowMsg(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :") + f->name());
            continue;
        }
        connection()->execute(QStringLiteral("ALTER TABLE [") + eTableName + QStringLiteral("] ADD  [") + f->name()
                              + QStringLiteral("] ") + type);
    }
    open();
    return true;
}

void TDDSet::RefreshWithoutBlink()
{
    // Controls come back on whether reopen succeeds or throws, and the exception still reaches the
    // caller.
    disableControls();
    try {
        reopen();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void TDDSet::RefreshRecord()
{
    // Position is restored only at either end. A row in the middle keeps wherever requery leaves
    // the cursor.
    const bool atStart = bof(), atEnd = eof();
    requery();
    if (atEnd)
        last();
    else if (atStart)
        first();
}

bool TDDSet::Clone()
{
    // At most the first 256 fields are copied into the new row. Nulls, non-data fields, ID, names
    // containing OTOID, auto-increment fields and a first field whose name contains ID are left as
    // insert sets them.
    const int count = std::min(fieldCount(), 256);
    QVector<QVariant> saved(count);
    for (int i = 0; i < count; ++i)
        saved[i] = field(i)->value();
    insert();
    for (int i = 0; i < count; ++i) {
        Field* f = field(i);
        const QString upper = f->name().toUpper();
        const bool skip = !f->isDataField() || !saved[i].isValid() || saved[i].isNull() || f->name() == QLatin1String("ID")
            || upper.contains(QLatin1String("OTOID")) || f->isAutoIncrement() || (i == 0 && upper.contains(QLatin1String("ID")));
        if (!skip)
            f->setValue(saved[i]);
    }
    return true;
}

QString TDDSet::DDSetExcStr(const QString& Msg1)
{
    TNovartaDB* c = novartaConnection();
    const QString lang = c ? c->eUserLang.toUpper() : QString();
    // An empty or TR language returns the message as given, so c is non-null whenever the lookups
    // below run.
    if (lang.isEmpty() || lang == QLatin1String("TR"))
        return Msg1;
    const QString sentence = QuotedSQL(Msg1.toUpper());
    Connection* db = connection();
    ResultSet found = db->query(QStringLiteral("SELECT LANGSENTID FROM LANGSENT WHERE LANGSENT=") + sentence);
    // An unseen sentence is added to LANGSENT first. A missing id after that falls back to "0".
    if (found.rows.isEmpty()) {
        db->execute(QStringLiteral("INSERT INTO LANGSENT (LANGSENT,FORMNAME,COMPNAME) VALUES (") + sentence
                    + QStringLiteral(",'','')"));
        found = db->query(QStringLiteral("SELECT LANGSENTID FROM LANGSENT WHERE LANGSENT=") + sentence);
    }
    const QString id = found.rows.isEmpty() ? QStringLiteral("0") : found.rows[0][0].toString();
    const ResultSet translation = db->query(QStringLiteral("SELECT TRANSLATION FROM LANGSENTD WHERE LANGCODE=")
                                            + QuotedSQL(c->eUserLang) + QStringLiteral(" AND LANGSENTID=") + id);
    if (!translation.rows.isEmpty())
        return translation.rows[0][0].toString();
    // With no translation yet, the upper-cased sentence is stored as its own translation for this
    // language and returned.
    db->execute(QStringLiteral("INSERT INTO LANGSENTD (LANGSENTID,LANGCODE,TRANSLATION) VALUES (") + id + QLatin1Char(',')
                + QuotedSQL(c->eUserLang) + QLatin1Char(',') + sentence + QLatin1Char(')'));
    return Msg1.toUpper();
}

void TDDSet::CheckForInvalidData()
{
    QStringList* sink = diagnosticsSink();
    if (!sink)
        return;
    sink->append(QStringLiteral("çok adımlı işlem hatalar üretti. Her bir durum değerini denetleyin /*"));
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = field(i);
        const QString text = f->value().toString();
        bool valid = true;
        // A null field counts as valid, so a null numeric is listed only if it passes no check
        // below.
        if (f->kind() == FieldKind::Float && !f->isNull())
            text.toDouble(&valid);
        else if (f->kind() == FieldKind::Integer && !f->isNull())
            text.toInt(&valid);
        const QString head =
            QStringLiteral("%1 (%2) size(%3) : %4").arg(f->name(), fieldKindName(f->kind())).arg(f->size()).arg(text);
        if (!valid)
            sink->append(head);
        else if (isTextKind(f->kind()) && !f->isNull() && f->size() > 0 && text.size() > f->size())
            sink->append(head + QStringLiteral(" - %1 karakter fazla girilmiş").arg(text.size() - f->size()));
    }
    sink->append(QStringLiteral("çok adımlı işlem hatalar üretti. Her bir durum değerini denetleyin */"));
}
