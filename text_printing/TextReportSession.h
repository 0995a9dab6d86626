#pragma once
// Values of the text reports that outlive one run: the column-header lines the printer repeats on
// every page, and the query dialog's texts of the last report.

#include <QString>

extern QString PageHeader1;
extern QString PageHeader2;
extern QString ReportConditionsText;
extern QString ReportTitleText;
