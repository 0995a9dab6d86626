/*
 * Turns the form's filter state into the list dataset's conditions and reopens the dataset. Each
 * handler (grid filter, sorting, tab, period) stores its piece in a member and calls Filitrele.
 * Filitrele posts a pending edit and joins the grid, date and tab conditions with AND. It then
 * adds the branch condition and the TOP count, and applyConditions reopens only when one of those
 * three strings differs from what the dataset holds. Column checks use the dataset's loaded
 * fields, or ask the database through the dialect when none are loaded.
 */
#include "forms/grid/StdListQuery.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "data/TDDSet.h"
#include "data/db/Connection.h"
#include "data/db/SqlDialect.h"
#include "forms/grid/ListConditions.h"
#include "forms/grid/TableRepair.h"
#include "platform/AppError.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/LogCategories.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"

#include <QRegularExpression>

namespace grid {

namespace {

// Several conditions joined with AND keep each one's own ORs inside it.
QString joinedWithAnd(const QStringList& conditions)
{
    // Empty or blank conditions are dropped, so unset filters add no stray AND.
    QStringList parts;
    for (const QString& condition : conditions) {
        if (!condition.trimmed().isEmpty())
            parts << condition;
    }
    // Zero or one part comes back unbracketed. {"A OR B", "", "C"} gives "(A OR B) AND (C)".
    if (parts.size() < 2)
        return parts.value(0);
    for (QString& part : parts)
        part = QLatin1Char('(') + part + QLatin1Char(')');
    return parts.join(QStringLiteral(" AND "));
}

// Searches nested groups recursively, and field names match regardless of case.
bool mentionsGuestName(const CriteriaGroup& group)
{
    for (const Criterion& item : group.items) {
        if (item.field.compare(QLatin1String("MADI1"), Qt::CaseInsensitive) == 0
            || item.field.compare(QLatin1String("VNO"), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const CriteriaGroup& inner : group.groups) {
        if (mentionsGuestName(inner))
            return true;
    }
    return false;
}

}  // namespace

QString StdListQuery::userCondition()
{
    const db::SqlDialect& dialect = m_list.transactionConnection()->dialect();
    // Cleared first, so a switched-off date filter or an empty date bar leaves no stale range
    // behind.
    TarihFilitresi.clear();
    if (TarihFiltresiAktif && !TarihFilitrelemeAlani.isEmpty() && dateBar.hasDates())
        TarihFilitresi = QStringLiteral(" (") + dialect.dateTextOf(TarihFilitrelemeAlani) + QStringLiteral(" BETWEEN ")
            + dialect.dateLiteral(dateBar.first) + QStringLiteral(" AND ") + dialect.dateLiteral(dateBar.second)
            + QLatin1Char(')');
    return joinedWithAnd({FGridFilter, TarihFilitresi, TabFilitresi});
}

bool StdListQuery::hasColumn(const QString& column) const
{
    // With fields loaded the dataset answers. Otherwise the dialect queries the connection about
    // the table TableNameFind gives.
    if (m_list.fieldCount() > 0)
        return m_list.findField(column) != nullptr;
    db::Connection* connection = m_list.transactionConnection();
    return connection->dialect().hasColumn(*connection, m_list.TableNameFind(), column);
}

QString StdListQuery::branchConditionFor(const QString& codes) const
{
    QString text;
    // KSKODU and SKODU conditions are joined with OR, so a row matching either column passes.
    for (const QLatin1String column : {QLatin1String("KSKODU"), QLatin1String("SKODU")}) {
        if (!hasColumn(column))
            continue;
        const QString condition = branchCodeCondition(codes, column);
        if (condition.isEmpty())
            continue;
        text = text.isEmpty() ? condition : text + QStringLiteral(" OR ") + condition;
    }
    // For a list that requires a branch and has SUBEID, the ID condition replaces the code
    // conditions built above.
    if (m_list.eSubeZorunlu && hasColumn(QStringLiteral("SUBEID")))
        text = branchIdCondition(codes);
    return text;
}

bool StdListQuery::hasBranchColumns() const
{
    return hasColumn(QStringLiteral("KSKODU")) || hasColumn(QStringLiteral("SKODU"))
        || (m_list.eSubeZorunlu && hasColumn(QStringLiteral("SUBEID")));
}

QString StdListQuery::branchCondition() const
{
    // A choice in the branch edit wins over the session's branch. With both blank there is no
    // branch condition.
    if (branchEditShown && !branchChoice.trimmed().isEmpty())
        return branchConditionFor(branchChoice);
    if (sessionBranch.trimmed().isEmpty())
        return {};
    // The two columns' conditions each end in an OR; joined with AND they need their own brackets.
    QString text;
    // The first present column's condition stays bare. A second one turns both into "(first) AND
    // (second)".
    for (const QLatin1String column : {QLatin1String("KSKODU"), QLatin1String("SKODU")}) {
        if (hasColumn(column))
            text = joinedWithAnd({text, branchCodeCondition(sessionBranch, column)});
    }
    if (m_list.eSubeZorunlu && hasColumn(QStringLiteral("SUBEID")))
        text = branchIdCondition(sessionBranch);
    return text;
}

QString StdListQuery::topLimit(const QString& condition) const
{
    // Any user condition turns the limit off, so a filtered list is never cut short.
    if (!condition.trimmed().isEmpty())
        return {};
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QString limit = FormMaxKayitSayisi.trimmed();
    // An empty limit means no TOP. " 500 " trims to "500" and passes, while "500a" is warned about
    // and dropped.
    if (limit.isEmpty() || digits.match(limit).hasMatch())
        return limit;
    qCWarning(lcForms) << "list limit is no number, the list is not limited:" << limit;
    return {};
}

void StdListQuery::postPendingRow()
{
    const db::DataSetState state = m_list.state();
    // Only an edit or insert in progress is posted. A failed post is shown and filtering still
    // goes on.
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert)
        return;
    try {
        m_list.post();
    } catch (const AppError& e) {
        ShowErrorStop(Translate(QStringLiteral("Kayıt yapılamadı : %s")).replace(QLatin1String("%s"), e.message()));
    }
}

bool StdListQuery::applyConditions(const QString& condition, const QString& branch, const QString& top)
{
    bool opened = false;
    try {
        // The three dataset members hold what it last ran with, so an unchanged filter costs no
        // round trip. CloseOpen applies the new ones.
        if (condition != m_list.eFilterUser || branch != m_list.eFilterSube || top != m_list.eTop) {
            m_list.eFilterUser = condition;
            m_list.eFilterSube = branch;
            m_list.eTop = top;
            m_list.CloseOpen();
            opened = true;
        }
        // A list closed elsewhere, as sortingChanged does, is opened even when no condition
        // changed.
        if (!m_list.isActive()) {
            m_list.open();
            opened = true;
        }
    } catch (const AppError& e) {
        // Opened is true only when openAfterFailure left the list open.
        opened = openAfterFailure(m_list, e);
    }
    return opened;
}

bool StdListQuery::Filitrele()
{
    WaitCursorScope wait;
    postPendingRow();
    const QString condition = userCondition();
    // userCondition runs first because topLimit depends on the condition it returns.
    return applyConditions(condition, branchCondition(), topLimit(condition));
}

bool StdListQuery::gridFilterChanged(const CriteriaGroup& criteria, bool active)
{
    // Only a filter on the guest-name fields asks the setting, so other lists never read it.
    if (active && mentionsGuestName(criteria))
        criteriaOptions.guestNameContains = configOn(FormsSetting::GuestNameContains);
    // An inactive filter empties FGridFilter, so only the date and tab conditions remain.
    FGridFilter = active ? criteriaToSql(criteria, m_list.transactionConnection()->dialect(), criteriaOptions) : QString();
    return Filitrele();
}

// A grid whose sorting was cleared keeps the list's own order: an empty order would drop it from the
// statement and reopen the list for nothing.
bool StdListQuery::sortingChanged(const QVector<GridSortItem>& sorting)
{
    const QString order = orderByOf(sorting);
    if (order.isEmpty())
        return false;
    if (order != m_list.eOrder) {
        // Closing with the new order makes applyConditions open the list again, even with
        // unchanged conditions.
        m_list.close();
        m_list.eOrder = order;
    }
    return Filitrele();
}

bool StdListQuery::tabChanged(const QString& tabText)
{
    // Without a tab field the tab choice adds no condition.
    TabFilitresi = FilitrelemeAlani.isEmpty()
        ? QString()
        : tabCondition(FilitrelemeAlani, tabText, m_list.transactionConnection()->dialect());
    return Filitrele();
}

bool StdListQuery::periodChosen(DatePeriod period)
{
    choosePeriod(period);
    return Filitrele();
}

void StdListQuery::choosePeriod(DatePeriod period)
{
    dateBar.setRange(datePeriodRange(period, Environment::current().today()));
}

void StdListQuery::SetTarihAralik(int code, const DateRange& sessionDefault)
{
    dateBar.setRange(dateRangeOfCode(code, Environment::current().today(), sessionDefault));
}

QStringList StdListQuery::tabStripTexts() const
{
    if (FilitrelemeAlani.isEmpty())
        return {};
    // The fixed lines split on LF or CRLF, with blank lines dropped.
    if (TabSql.trimmed().isEmpty())
        return tabStripFromLines(Tabs.split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts));
    const db::ResultSet result = m_list.transactionConnection()->query(TabSql);
    QStringList values;
    // A result without columns yields no values.
    if (result.hasColumns()) {
        for (const QVector<QVariant>& row : result.rows)
            values << row.value(0).toString();
    }
    return tabStripFromValues(values);
}

QString StdListQuery::RecordNoShow() const
{
    // The insert flag lets the counter reflect a row not yet in the record count.
    return recordCounterText(m_list.recNo(), m_list.recordCount(), m_list.state() == db::DataSetState::Insert);
}

}  // namespace grid
