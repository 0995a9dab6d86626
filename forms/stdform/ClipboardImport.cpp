/*
 * Imports rows copied from a spreadsheet into a data list. The clipboard text is split into lines
 * and tab-separated cells, and over-long cells are cut and recorded. Cells are mapped to list
 * fields by header captions or by column order. Every line is then appended, checked for mandatory
 * fields and posted inside one transaction, and any exception rolls all of it back. Stock-name
 * cells are looked up as STOKID keys.
 */
#include "forms/stdform/ClipboardImport.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"
#include "forms/stdform/FormValues.h"
#include "platform/Messages.h"
#include "platform/TextCut.h"
#include "platform/Translate.h"

namespace {

// Case-insensitive; only these two captions mark a cell as a stock name.
bool isStockNameHeader(const QString& header)
{
    return header.compare(QStringLiteral("Stok Adı"), Qt::CaseInsensitive) == 0
        || header.compare(QLatin1String("Stok Kodu"), Qt::CaseInsensitive) == 0;
}

// The stock key of a stock name, as the suite's stock forms paste names where keys belong.
QVariant stockKeyOf(db::Connection& connection, const QString& name)
{
    // An unknown name gives a null value; when several stocks share the name, the first row
    // returned wins.
    const db::ResultSet r = connection.query(QStringLiteral("SELECT STOKID FROM STOK WHERE ADI=") + QuotedSQL(name));
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

struct ImportPlan {
    // Entry i is the list field index for cell i of a line, or -1 when the cell is not imported.
    QVector<int> fieldOfCell;  // list field index per cell, -1: not imported
    // Entry i is true when cell i holds a stock name to look up instead of a key.
    QVector<bool> stockName;   // the cell holds a stock name for STOKID
};

ImportPlan planWithHeaders(TDDSet& list, const QStringList& headers, const QVector<ImportColumn>& columns)
{
    // Each header gets the index of its matching column, or -1.
    const QVector<int> match = matchHeaders(headers, columns);
    const QString question = unmatchedHeadersQuestion(headers, match);
    // A declined question about unmatched headers goes to ShowErrorStop before any row is read.
    if (!question.isEmpty() && !ConfirmMsg(question))
        ShowErrorStop(QStringLiteral("Kullanıcı İsteği İle İptal Edildi."));
    ImportPlan plan;
    for (int i = 0; i < headers.size(); ++i) {
        // A cell is skipped when its header matched no column or the column's field is not in the
        // list.
        const db::Field* f = match[i] < 0 ? nullptr : list.findField(columns[match[i]].field);
        plan.fieldOfCell << (f ? f->index() : -1);
        // A lookup is needed only when the field is STOKID and the header is one of the stock-name
        // captions.
        plan.stockName << (f && f->name().compare(QLatin1String("STOKID"), Qt::CaseInsensitive) == 0
                           && isStockNameHeader(headers[i]));
    }
    return plan;
}

// Without headers, cell i goes to the field of column i.
ImportPlan planInOrder(TDDSet& list, const QVector<ImportColumn>& columns)
{
    ImportPlan plan;
    for (const ImportColumn& column : columns) {
        const db::Field* f = list.findField(column.field);
        plan.fieldOfCell << (f ? f->index() : -1);
        plan.stockName << false;
    }
    return plan;
}

void importLine(TDDSet& list, const QStringList& cells, const ImportPlan& plan, db::Connection& connection,
                const QStringList& mandatory)
{
    list.append();
    // Cells past the plan are ignored; a short line leaves the remaining fields of the new row
    // unset.
    for (int i = 0; i < cells.size() && i < plan.fieldOfCell.size(); ++i) {
        if (plan.fieldOfCell[i] < 0)
            continue;
        const QVariant value = plan.stockName[i] ? stockKeyOf(connection, cells[i]) : QVariant(cells[i]);
        list.field(plan.fieldOfCell[i])->setValue(value);
    }
    // Mandatory fields are checked before posting, so a row missing one does not reach the table.
    ZorunluAlanKontrol(list, mandatory);
    list.post();
}

}  // namespace

ClipboardTable parseClipboard(const QString& text, int cellLimit)
{
    ClipboardTable table;
    // Lines are split on \n and a trailing \r is dropped, so CRLF text parses alike; empty lines
    // are skipped.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size(); ++c)
            if (cells[c].size() > cellLimit) {
                cells[c] = cutAtWholeCharacter(cells[c], cellLimit);
                // Lines and columns are 1-based among the kept lines, header included: a cut in
                // the second cell of the first kept line is recorded as 1/2.
                table.cut.append({int(table.lines.size()) + 1, c + 1});
            }
        table.lines.append(cells);
    }
    return table;
}

QVector<int> matchHeaders(const QStringList& headers, const QVector<ImportColumn>& columns)
{
    QVector<int> match;
    for (const QString& header : headers) {
        int found = -1;
        // The first column whose caption or field name equals the trimmed header, ignoring case,
        // wins.
        for (int c = 0; c < columns.size() && found < 0; ++c)
            if (header.trimmed().compare(columns[c].caption, Qt::CaseInsensitive) == 0
                || header.trimmed().compare(columns[c].field, Qt::CaseInsensitive) == 0)
                found = c;
        match << found;
    }
    return match;
}

QString unmatchedHeadersQuestion(const QStringList& headers, const QVector<int>& match)
{
    QString names;
    for (int i = 0; i < headers.size(); ++i)
        if (match.value(i, -1) < 0)
            names += QStringLiteral(", [") + headers[i] + QLatin1Char(']');
    if (names.isEmpty())
        return {};
    return Translate(QStringLiteral("Aşağıdaki alanlar bulunamadı. Bu alanlar aktarılmadan devam edilsin mi ?"))
        + QStringLiteral("\n\n") + names;
}

QString cutCellsMessage(const QVector<CutCell>& cut)
{
    if (cut.isEmpty())
        return {};
    QStringList places;
    for (const CutCell& c : cut)
        places << QStringLiteral("%1/%2").arg(c.line).arg(c.column);
    return Translate(QStringLiteral("Şu hücreler %1 karakterden uzun olduğu için kısaltıldı (satır/kolon):"))
               .arg(kClipboardCellLimit)
        + QLatin1Char(' ') + places.join(QStringLiteral(", "));
}

int AExceldenOku(TDDSet& list, const QString& clipboardText, const QVector<ImportColumn>& columns)
{
    // Declining imports nothing and returns 0.
    if (!ConfirmMsg(QStringLiteral("Excelden satırlar aktarılacaktır. Emin misiniz?")))
        return 0;
    ClipboardTable table = parseClipboard(clipboardText);
    if (table.lines.isEmpty())
        ShowErrorStop(
            QStringLiteral("Önce aktarmak istediğiniz satırları excelden kolon başlıkları ile birlikte "
                           "hafızaya kopyalayınız!"));
    const bool headers = ConfirmMsg(QStringLiteral("İlk satırda kolon başlıkları var mı?"));
    // The plan is built from the header line before that line is removed from the rows.
    const ImportPlan plan = headers ? planWithHeaders(list, table.lines.first(), columns) : planInOrder(list, columns);
    if (headers)
        table.lines.removeFirst();
    if (!list.isActive())
        list.open();
    db::Connection& connection = *list.transactionConnection();
    // The required fields are gathered once for all lines.
    const QStringList mandatory = [&] {
        QStringList names;
        for (int i = 0; i < list.fieldCount(); ++i)
            if (list.field(i)->def().required)
                names << list.field(i)->name();
        return names;
    }();
    ShowPleaseWait(QStringLiteral("Excelden Veriler Okunuyor"));
    connection.beginTrans();
    try {
        for (int i = 0; i < table.lines.size(); ++i) {
            SetPleaseWaitText(QStringLiteral("Excelden Satırlar Alınıyor %1/%2").arg(i + 1).arg(table.lines.size()));
            importLine(list, table.lines[i], plan, connection, mandatory);
        }
        // Committed only after every line has been posted.
        connection.commitTrans();
    } catch (...) {
        // Rows already posted are gone with the rollback: the list shows the table as it is again.
        if (list.state() != db::DataSetState::Browse)
            list.cancel();
        connection.rollbackTrans();
        HidePleaseWait();
        // Requeried so that the list shows the table without the rolled-back rows; the exception
        // then goes on to the caller.
        list.requery();
        throw;
    }
    HidePleaseWait();
    if (!table.cut.isEmpty())
        ShowWarning(cutCellsMessage(table.cut));
    // The count of data lines imported, not counting a header line.
    return int(table.lines.size());
}
