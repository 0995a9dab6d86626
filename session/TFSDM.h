#pragma once
// The session data module: owns the database connections, the scratch datasets of the SQL
// helpers, the configuration dataset and the session's values.

#include <QObject>

class TNovartaDB;
class TDDSet;

class TFSDM : public QObject {
    Q_OBJECT
public:
    explicit TFSDM(QObject* parent = nullptr);
    ~TFSDM() override;

    // Connections
    TNovartaDB* DB;         // the company database
    TNovartaDB* DBSetup;    // the shared setup database ZUVAZUZADI
    TNovartaDB* DBAutoLog;  // the AUTOLOG database
    TNovartaDB* DBEnt;      // a branch's company database
    TNovartaDB* ADODB;      // the server's "master" catalogue
    TNovartaDB* dbNOVARTA;  // the suite's central server

    // Scratch datasets of the SQL helpers; each helper uses its own.
    TDDSet* q;
    TDDSet* qL;
    TDDSet* qRapor;
    TDDSet* qRaporTarih;
    TDDSet* q2;
    TDDSet* q3;
    TDDSet* q5;
    TDDSet* q6;
    TDDSet* qConfig;  // configuration reads

    // Session values
    QString User;
    QString UserID;
    QString UserG;
    QString UserName;

    void DBBeforeConnect();
    void DBAfterConnect();
    void DBSetupBeforeConnect();
    void DBAutoLogBeforeConnect();

private:
    void prepareDesktopDatabaseFile();

    bool m_createDesktopDatabase = false;
    bool m_connectedOnce = false;
    TNovartaDB* makeConnection(const char* name);
    TDDSet* makeScratch(const char* name);
};

extern TFSDM* FSDM;
