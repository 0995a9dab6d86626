#pragma once
// A small report library for a demo database, so that a new user has reports to run: sales by
// product, the waiters' lines per day and the stations' waiting times, under two levels of
// categories. Safe to repeat: a node that is there already is left as it is.

namespace db {
class Connection;
}

namespace reporting {

// On a connection whose local library (the setup database) is reachable; returns the nodes added.
int addDemoReports(db::Connection& connection, int module);

}  // namespace reporting
