// XML exchange and the duplicate fix of the language dictionary.
#include "localisation/DictionaryTools.h"

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "data/schema/SchemaAssurance.h"
#include "localisation/LangDict.h"
#include "platform/Translate.h"
#include "platform/Messages.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using db::Connection;
using db::DbError;

namespace {

const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00C04FB6E3E7");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00C04FC29CD7");
const QString kRowNs = QStringLiteral("#RowsetSchema");

// A null connection means the dictionary's own connection.
Connection* orDictionary(Connection* connection)
{
    return connection ? connection : dictionaryConnection();
}

QStringList tableColumns(Connection& c)
{
    QStringList names;
    // TOP 0 returns the column list of LANGDICT without fetching any row.
    for (const db::ColumnInfo& column : c.query(QStringLiteral("SELECT TOP 0 * FROM LANGDICT")).columns)
        names << column.name;
    return names;
}

void writeColumnSchema(QXmlStreamWriter& xml, const db::ColumnInfo& column, int number)
{
    xml.writeStartElement(kSchemaNs, QStringLiteral("AttributeType"));
    xml.writeAttribute(QStringLiteral("name"), column.name);
    xml.writeAttribute(kRowsetNs, QStringLiteral("number"), QString::number(number));
    xml.writeAttribute(kRowsetNs, QStringLiteral("nullable"), QStringLiteral("true"));
    xml.writeStartElement(kSchemaNs, QStringLiteral("datatype"));
    const bool integer = db::isIntegerKind(column.kind);
    xml.writeAttribute(kTypeNs, QStringLiteral("type"), integer ? QStringLiteral("int") : QStringLiteral("string"));
    // Integer columns are declared four bytes long. Other columns get at least 500: a size of 100
    // is written as 500, while 2000 stays 2000.
    xml.writeAttribute(kTypeNs, QStringLiteral("maxLength"), QString::number(integer ? 4 : qMax(column.size, 500)));
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeSchema(QXmlStreamWriter& xml, const db::ResultSet& rows)
{
    xml.writeStartElement(kSchemaNs, QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(kSchemaNs, QStringLiteral("ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    for (int i = 0; i < rows.columns.size(); ++i)
        writeColumnSchema(xml, rows.columns[i], i + 1);
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeRows(QXmlStreamWriter& xml, const db::ResultSet& rows)
{
    xml.writeStartElement(kRowsetNs, QStringLiteral("data"));
    for (const auto& row : rows.rows) {
        // Each row is one empty element whose attributes are its non-NULL columns, so readRecords
        // sees a NULL column simply as absent.
        xml.writeEmptyElement(kRowNs, QStringLiteral("row"));
        for (int i = 0; i < rows.columns.size(); ++i)
            if (row.value(i).isValid() && !row.value(i).isNull())  // a NULL has no attribute
                xml.writeAttribute(rows.columns[i].name, row.value(i).toString());
    }
    xml.writeEndElement();
}

using Record = QVector<QPair<QString, QString>>;

QVector<Record> readRecords(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(db::ErrorKind::Other, QStringLiteral("Dosya açılamadı: ") + fileName);
    QXmlStreamReader xml(&file);
    QVector<Record> records;
    while (!xml.atEnd()) {
        // Only elements named row in the row namespace are records; the schema and any other
        // elements are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("row")
            || xml.namespaceUri() != kRowNs)
            continue;
        Record record;
        for (const QXmlStreamAttribute& a : xml.attributes())
            record.append({a.name().toString(), a.value().toString()});
        records.append(record);
    }
    // A parse error discards every record read so far and reports the reader's message with the
    // file name.
    if (xml.hasError())
        throw DbError(db::ErrorKind::Other, xml.errorString() + QStringLiteral(": ") + fileName);
    return records;
}

QString valueOf(const Record& record, const QString& name)
{
    // Matches names case-insensitively and gives an empty string for a missing attribute, which
    // findRow then treats as a NULL APPNAME.
    for (const auto& field : record)
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    return QString();
}

// Fields of the record worth copying: filled, known to the table, never the key.
Record copiedFields(const Record& record, const QStringList& columns)
{
    Record fields;
    for (const auto& field : record)
        if (!field.second.isEmpty() && field.first.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
            && columns.contains(field.first, Qt::CaseInsensitive))
            fields.append(field);
    return fields;
}

// A row is the same word when TR matches and APPNAME matches, or is NULL when the record has none.
// It returns the first ID found, or an invalid QVariant.
QVariant findRow(Connection& c, const Record& record)
{
    const QString app = valueOf(record, QStringLiteral("APPNAME"));
    const QString appCondition = app.isEmpty() ? QStringLiteral("APPNAME IS NULL") : QStringLiteral("APPNAME = :APP");
    db::Params params{{QStringLiteral("TR"), valueOf(record, QStringLiteral("TR"))}};
    if (!app.isEmpty())
        params.append({QStringLiteral("APP"), app});
    const auto rows = c.query(QStringLiteral("SELECT ID FROM LANGDICT WHERE TR = :TR AND ") + appCondition, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.first().value(0);
}

db::Params paramsOf(const Record& fields)
{
    db::Params params;
    for (int i = 0; i < fields.size(); ++i)
        params.append({QStringLiteral("P%1").arg(i), fields[i].second});
    return params;
}

// Updates the row findRow locates by its ID, or inserts a new one. A record with no field worth
// copying is ignored entirely.
void storeRecord(Connection& c, const Record& record, const QStringList& columns)
{
    const Record fields = copiedFields(record, columns);
    if (fields.isEmpty())
        return;
    QStringList names, values, assignments;
    for (int i = 0; i < fields.size(); ++i) {
        names << BracketedName(fields[i].first);
        values << QStringLiteral(":P%1").arg(i);
        assignments << names.last() + QStringLiteral(" = ") + values.last();
    }
    const QVariant id = findRow(c, record);
    db::Params params = paramsOf(fields);
    if (id.isValid()) {
        params.append({QStringLiteral("ID"), id});
        c.execute(QStringLiteral("UPDATE LANGDICT SET ") + assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE ID = :ID"),
                  params);
    } else {
        c.execute(QStringLiteral("INSERT INTO LANGDICT (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                      + values.join(QLatin1Char(',')) + QLatin1Char(')'),
                  params);
    }
}

// Every column but the key and the grouping columns is kept by the fix.
QStringList keptColumns(Connection& c)
{
    QStringList kept;
    for (const QString& name : tableColumns(c))
        if (!QStringList{"ID", "APPNAME", "TR", "TYPE"}.contains(name, Qt::CaseInsensitive))
            kept << name;
    return kept;
}

// The inner SELECT lists APPNAME, the key, the kept columns and TYPE in the insert's column order.
// Rows sharing APPNAME, key and TYPE collapse into one, and for each kept column MAX over
// ISNULL(…,'') takes the greatest text, so a filled translation beats an empty or NULL one.
QString mergeStatement(const QStringList& kept, const QString& keyExpression, const QString& source)
{
    QStringList maxima;
    for (const QString& name : kept)
        maxima << QStringLiteral("MAX(ISNULL(%1,'')) %1").arg(BracketedName(name));
    QStringList bracketed;
    for (const QString& name : kept)
        bracketed << BracketedName(name);
    return QStringLiteral("INSERT INTO LANGDICT (APPNAME,TR,") + bracketed.join(QLatin1Char(','))
        + QStringLiteral(",TYPE)\rSELECT * FROM\r(SELECT APPNAME,") + keyExpression + QStringLiteral(" TR ,")
        + maxima.join(QLatin1Char(',')) + QStringLiteral(",TYPE FROM ") + source + QStringLiteral(" GROUP BY APPNAME,")
        + keyExpression + QStringLiteral(",TYPE  ) TBL");
}

// Builds a T-SQL function body that swaps Turkish letters for ASCII capitals under a binary
// collation, drops '&', then uppercases. Example: "Şube & İl" becomes "Sube & Il", then "Sube
// Il", then "SUBE  IL".
QString engCapitalBody()
{
    static const QVector<QPair<QString, QString>> pairs = {
        {"Ç", "C"}, {"Ş", "S"}, {"Ğ", "G"}, {"Ö", "O"}, {"Ü", "U"}, {"İ", "I"}, {"ç", "C"},
        {"ş", "S"}, {"ğ", "G"}, {"ö", "O"}, {"ü", "U"}, {"ı", "I"}, {"i", "I"}, {"&", ""},
    };
    QString body = QStringLiteral("(@VERI NVARCHAR(1000))\rRETURNS NVARCHAR(1000)\rAS\rBEGIN\r");
    for (const auto& p : pairs)
        body += QStringLiteral("  SET @VERI = REPLACE(@VERI COLLATE Latin1_General_BIN, N'%1', N'%2')\r").arg(p.first, p.second);
    return body + QStringLiteral("  RETURN UPPER(@VERI)\rEND");
}

void fixOnSqlServer(Connection& c, const QStringList& kept)
{
    // An #LD left over from an earlier run on this connection would make SELECT INTO fail.
    c.execute(QStringLiteral("  IF OBJECT_ID('tempdb..#LD') IS NOT NULL  DROP TABLE #LD"));
    // Copies every row aside and empties LANGDICT in one batch; the merge then refills it from the
    // copy, keyed by ENGCAPITAL(TR).
    c.execute(QStringLiteral("SELECT * INTO #LD FROM LANGDICT DELETE FROM LANGDICT"));
    c.execute(mergeStatement(kept, QStringLiteral("DBO.ENGCAPITAL(TR)"), QStringLiteral("#LD")));
}

// The embedded engine has no functions of ours: the keys are normalised first, then merged alike.
void fixOnSqlite(Connection& c, const QStringList& kept)
{
    for (const auto& row : c.query(QStringLiteral("SELECT ID, TR FROM LANGDICT")).rows)
        c.execute(QStringLiteral("UPDATE LANGDICT SET TR = :TR WHERE ID = :ID"),
                  {{QStringLiteral("TR"), NormaliseKey(row.value(1).toString())}, {QStringLiteral("ID"), row.value(0)}});
    // Rewrites TR in place with NormaliseKey and then copies, so the merge can group on plain TR.
    c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.LD_FIX"));
    c.execute(QStringLiteral("CREATE TEMP TABLE LD_FIX AS SELECT * FROM LANGDICT"));
    c.execute(QStringLiteral("DELETE FROM LANGDICT"));
    c.execute(mergeStatement(kept, QStringLiteral("TR"), QStringLiteral("temp.LD_FIX")));
    c.execute(QStringLiteral("DROP TABLE temp.LD_FIX"));
}

}  // namespace

void ExportDictionaryXml(const QString& fileName, Connection* connection)
{
    const auto rows = orDictionary(connection)->query(QStringLiteral("SELECT * FROM LANGDICT"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(db::ErrorKind::Other, QStringLiteral("Dosya yazılamadı: ") + fileName);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    // Declares the four namespaces on the root element with fixed prefixes, so that nested
    // elements and attributes reuse them.
    xml.writeNamespace(kSchemaNs, QStringLiteral("s"));
    xml.writeNamespace(kTypeNs, QStringLiteral("dt"));
    xml.writeNamespace(kRowsetNs, QStringLiteral("rs"));
    xml.writeNamespace(kRowNs, QStringLiteral("z"));
    xml.writeStartElement(QStringLiteral("xml"));
    writeSchema(xml, rows);
    writeRows(xml, rows);
    xml.writeEndElement();
    if (!file.commit())
        throw DbError(db::ErrorKind::Other, QStringLiteral("Dosya yazılamadı: ") + fileName);
}

// Returns the number of records read from the file, including those storeRecord ignored. The wait
// window is hidden on both success and error.
int ImportDictionaryXml(const QString& fileName, Connection* connection)
{
    Connection& c = *orDictionary(connection);
    const QVector<Record> records = readRecords(fileName);
    const QStringList columns = tableColumns(c);
    ShowPleaseWait(Translate(QStringLiteral("Dil dosyası aktarımı başlıyor")));
    const QString progress = Translate(QStringLiteral("Dil dosyası aktarılıyor...(%d / %d)"));
    try {
        for (int i = 0; i < records.size(); ++i) {
            SetPleaseWaitText(QString(progress)
                                  .replace(progress.indexOf(QLatin1String("%d")), 2, QString::number(records.size()))
                                  .replace(QLatin1String("%d"), QString::number(i + 1)));
            storeRecord(c, records[i], columns);
        }
    } catch (...) {
        HidePleaseWait();
        throw;
    }
    HidePleaseWait();
    return records.size();
}

// Returns false when the user declines, and true after the merge commits; a failure rolls back and
// rethrows.
bool FixDictionary()
{
    if (!ConfirmMsg(QStringLiteral("Sözlükteki tekrarlanan kelimeler birleştirilecektir; Emin misiniz ?")))
        return false;
    Connection& c = *dictionaryConnection();
    const QStringList kept = keptColumns(c);
    // Created where the fix statements run, so that both reach the same function.
    if (c.dialect().hasStoredRoutines())
        CreateFunctionVersioned(QStringLiteral("1"), QStringLiteral("ENGCAPITAL"), engCapitalBody(), &c);
    c.beginTrans();
    try {
        c.dialect().runsConditionalBatches() ? fixOnSqlServer(c, kept) : fixOnSqlite(c, kept);
        c.commitTrans();
    } catch (...) {
        c.rollbackTrans();
        throw;
    }
    ShowMsg(QStringLiteral("Dictonary is fixed !"));
    return true;
}
