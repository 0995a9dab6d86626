#pragma once
// The suite's connection component: a connection carrying the session values that every table
// dataset on it needs when it posts or deletes.

#include "data/db/Connection.h"

class TNovartaDB : public db::Connection {
    Q_OBJECT
public:
    explicit TNovartaDB(QObject* parent = nullptr);

    QString eUserCode;  // user text for log rows; empty switches change logging off
    QString eUserLang;  // user's language code
    QString eSUBEID;    // branch id as text; empty when none
    int eUserID = 0;    // USER.USERID; 0 switches audit stamping off

    // Begins a transaction unless one is already open.
    void StartTrans();
};
