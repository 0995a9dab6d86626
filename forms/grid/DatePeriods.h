#pragma once
// The date bar of a list: its two dates, the period list and the form's initial range code. Today
// is handed in (from the platform clock), so every rule can be checked for any day.

#include <QDate>
#include <QString>
#include <QStringList>

namespace grid {

struct DateRange {
    QDate first;
    QDate second;

    friend bool operator==(const DateRange&, const DateRange&) = default;
};

enum class DatePeriod { Today, ThisWeek, ThisMonth, LastMonth, ThisYear };

// "Bugün", "Bu Hafta", "Bu Ay", "Geçen Ay", "Bu Yıl", in menu order.
QString datePeriodCaption(DatePeriod period);
QStringList datePeriodCaptions();

// Weeks start on Monday.
DateRange datePeriodRange(DatePeriod period, const QDate& today);

// The form's date range code: 1 today, 2 this month, 3 this year, 4 today to the month's end;
// any other code the session's default pair.
DateRange dateRangeOfCode(int code, const QDate& today, const DateRange& sessionDefault);

// The two date editors of the bar and the moves its buttons and menu items make.
struct DateBar {
    bool shown = false;
    QDate first;
    QDate second;

    bool hasDates() const { return shown && first.isValid() && second.isValid(); }
    void setRange(const DateRange& range);
    // A first date past the second takes the second along.
    void setFirst(const QDate& date);
    void setSecond(const QDate& date) { second = date; }
    // "Sonraki Gün": the second date becomes the day before the first, as the form always did.
    void nextDayButton();
    void copyFirstToSecond() { second = first; }
    void copySecondToFirst() { first = second; }
};

}  // namespace grid
