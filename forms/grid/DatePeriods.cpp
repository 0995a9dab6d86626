/*
 * Date-period rules for a list's date bar: the menu captions, the range of each period worked out
 * from a day passed in, the form's numeric range codes, and the edits on DateBar's two dates. The
 * range functions depend only on the day they are given; DateBar keeps the two dates the editors
 * show.
 */
#include "forms/grid/DatePeriods.h"

namespace grid {

namespace {

QDate monthStart(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate monthEnd(const QDate& day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

}  // namespace

QString datePeriodCaption(DatePeriod period)
{
    switch (period) {
    case DatePeriod::Today: return QStringLiteral("Bugün");
    case DatePeriod::ThisWeek: return QStringLiteral("Bu Hafta");
    case DatePeriod::ThisMonth: return QStringLiteral("Bu Ay");
    case DatePeriod::LastMonth: return QStringLiteral("Geçen Ay");
    case DatePeriod::ThisYear: return QStringLiteral("Bu Yıl");
    }
    return {};
}

QStringList datePeriodCaptions()
{
    QStringList captions;
    for (DatePeriod period :
         {DatePeriod::Today, DatePeriod::ThisWeek, DatePeriod::ThisMonth, DatePeriod::LastMonth, DatePeriod::ThisYear})
        captions << datePeriodCaption(period);
    return captions;
}

DateRange datePeriodRange(DatePeriod period, const QDate& today)
{
    switch (period) {
    case DatePeriod::Today: return {today, today};
    case DatePeriod::ThisWeek: {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) steps back 2 days
        // and a Sunday steps back 6; the range then ends on the following Sunday.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case DatePeriod::ThisMonth: return {monthStart(today), monthEnd(today)};
    case DatePeriod::LastMonth: {
        // The day before the 1st is the last day of the previous month, so any day in March gives
        // the last of February (28 or 29), and a day in January gives 31 December of the year
        // before.
        const QDate previous = monthStart(today).addDays(-1);
        return {monthStart(previous), previous};
    }
    case DatePeriod::ThisYear: return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    }
    return {today, today};
}

DateRange dateRangeOfCode(int code, const QDate& today, const DateRange& sessionDefault)
{
    switch (code) {
    case 1: return datePeriodRange(DatePeriod::Today, today);
    case 2: return datePeriodRange(DatePeriod::ThisMonth, today);
    case 3: return datePeriodRange(DatePeriod::ThisYear, today);
    case 4: return {today, monthEnd(today)};
    default: return sessionDefault;
    }
}

void DateBar::setRange(const DateRange& range)
{
    first = range.first;
    second = range.second;
}

void DateBar::setFirst(const QDate& date)
{
    first = date;
    // An invalid second date is left as it is; only a valid second date earlier than the new first
    // one is pulled forward.
    if (second.isValid() && first > second)
        second = first;
}

void DateBar::nextDayButton()
{
    second = first.addDays(-1);
}

}  // namespace grid
