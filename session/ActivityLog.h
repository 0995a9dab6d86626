#pragma once
// The activity log: short entries in the company database's LOG table, entries for statements of
// the setup connection that ran longer than the threshold, and the trace of the main connection's
// transactions into the setup database. Every writer catches its own failure and shows it as
// information: logging never stops the user's action. A silent abort (the action is over already,
// its message shown) passes through.

#include <QString>

class TFSDM;

// One short entry. Apostrophes and double quotes are dropped from the content, which is cut to 100
// characters; the operation is cut to 25.
void WriteLog(const QString& table, const QString& record, const QString& operation, const QString& content);

// Long-statement entries, fed by the setup connection's statement events.
void LongStatementStarted(const QString& sql);
void LongStatementCompleted(TFSDM& session, const QString& sql, qint64 elapsedMs);
// Strictly longer than the threshold.
bool IsLongStatement(qint64 elapsedMs, int thresholdSeconds);

// Transaction trace, fed by the main connection's events.
void TraceTransactionBegun(TFSDM& session);
void TraceStatement(TFSDM& session, const QString& sql);
void TraceTransactionEnded(TFSDM& session, bool committed);

// A statement as the trace may store it: connection-string passwords and the values of password
// columns (any column whose name contains "SIFRE" or "PASSWORD") set by UPDATE or INSERT become "***".
QString MaskSecrets(const QString& sql);
