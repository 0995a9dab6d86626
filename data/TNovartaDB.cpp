/*
 * Sets timeouts on construction and begins transactions only when none is open.
 */
#include "data/TNovartaDB.h"

TNovartaDB::TNovartaDB(QObject* parent) : db::Connection(parent)
{
    setCommandTimeout(300);
    setConnectionTimeout(45);
}

void TNovartaDB::StartTrans()
{
    if (!inTransaction())
        beginTrans();
}
