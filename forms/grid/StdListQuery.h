#pragma once
// The query side of the standard list form: every filter the user sets (grid filter, date bar, tab
// strip, branch choice) and the grid's sorting become the list dataset's user filter, branch
// filter, order and TOP count, and the dataset is reopened only when one of them changed, so the
// server does the work. The form's windows feed it and show its counter text.

#include "forms/grid/Criteria.h"
#include "forms/grid/CriteriaSql.h"
#include "forms/grid/DatePeriods.h"
#include "forms/grid/GridLayout.h"

#include <QString>
#include <QStringList>

class TDDSet;

namespace grid {

class StdListQuery {
public:
    explicit StdListQuery(TDDSet& list) : m_list(list) {}
    virtual ~StdListQuery() = default;

    TDDSet& list() const { return m_list; }

    // Form settings (from its FORMLAR row or set by a descendant).
    QString FormMaxKayitSayisi;
    bool TarihFiltresiAktif = false;
    QString TarihFilitrelemeAlani;
    QString FilitrelemeAlani;
    QString TabSql;        // the query whose first column fills the tab strip
    QString Tabs;          // or the strip's fixed lines
    int TabGenisligi = 0;  // the strip's width

    // Run-time state.
    QString FGridFilter;
    QString TarihFilitresi;
    QString TabFilitresi;
    DateBar dateBar;
    bool branchEditShown = false;
    QString branchChoice;                // the codes chosen in "Şubeler", comma-separated
    QString sessionBranch;               // the session's branch code list
    CriteriaSqlOptions criteriaOptions;  // the guest-name rule is read from the configuration

    // Builds the conditions and reopens the list when they changed. True when the list was
    // (re)opened by this call.
    virtual bool Filitrele();

    // The grid's filter changed: an empty or inactive filter clears it. A filter on the guest-name
    // fields reads "Rezervasyon" / "Misafir adi filtresinde otomatik iceren aramasi kullan" first.
    bool gridFilterChanged(const CriteriaGroup& criteria, bool active = true);
    // The grid's sorting changed.
    bool sortingChanged(const QVector<GridSortItem>& sorting);
    // A tab of the strip was chosen.
    bool tabChanged(const QString& tabText);
    // A period of the date bar's list was chosen; today from the platform clock.
    bool periodChosen(DatePeriod period);
    // The same, without filtering: the caller filters when it is ready.
    void choosePeriod(DatePeriod period);
    // The form's initial range code.
    void SetTarihAralik(int code, const DateRange& sessionDefault = {});

    // The user condition and branch condition Filitrele would set now.
    QString userCondition();
    QString branchCondition() const;
    // Whether a branch choice can narrow this list at all.
    bool hasBranchColumns() const;

    // The tab strip's texts: none without a tab field; else "&0 HEPSI" followed by the tab query's
    // first column numbered from 1, or by the fixed lines.
    QStringList tabStripTexts() const;

    // The record counter: "%s / %s".
    QString RecordNoShow() const;

private:
    bool hasColumn(const QString& column) const;
    QString branchConditionFor(const QString& codes) const;
    QString topLimit(const QString& condition) const;
    void postPendingRow();
    bool applyConditions(const QString& condition, const QString& branch, const QString& top);

    TDDSet& m_list;
};

}  // namespace grid
