/*
 * Four global strings kept across runs: two page headers, conditions text and title.
 */
#include "text_printing/TextReportSession.h"

QString PageHeader1;
QString PageHeader2;
QString ReportConditionsText;
QString ReportTitleText;
