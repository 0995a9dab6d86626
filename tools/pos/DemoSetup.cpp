// The demo folder: settings first (only keys that are missing), then the embedded database the way
// the session creates it, then the demo rows, matched by name so that repeating adds nothing.

#include "tools/pos/DemoSetup.h"

#include "data/Counter.h"
#include "data/TNovartaDB.h"
#include "data/schema/DesktopDatabase.h"
#include "order_board/OrderBoard.h"
#include "order_board/StartUp.h"
#include "platform/Environment.h"
#include "session/ConnectionParams.h"
#include "platform/IniFile.h"
#include "session/LocalParams.h"
#include "platform/ProgramIdentity.h"
#include "reporting/library/DemoReports.h"
#include "tools/pos/PosSimulator.h"
#include "tools/pos/ToolDatabase.h"

namespace {

const QString kDatabaseSection = QStringLiteral("Database");
const QString kModeKey = QStringLiteral("SQL Server 2000");
const QString kFileKey = QStringLiteral("Veri Tabanı Dosyası");

struct DemoOrder {
    QString table;
    int waiter;                              // index into demoWaiters()
    QVector<QPair<QString, QString>> items;  // product name, note
};

const QVector<DemoOrder>& demoOrders()
{
    static const QVector<DemoOrder> orders = {
        {QStringLiteral("3"), 0, {{QStringLiteral("Mercimek Çorbası"), {}}, {QStringLiteral("Ayran"), {}}}},
        {QStringLiteral("7"),
         1,
         {{QStringLiteral("Adana Kebap"), QStringLiteral("acısız")}, {QStringLiteral("Şalgam Suyu"), {}}}},
        {QStringLiteral("12"),
         0,
         {{QStringLiteral("Karnıyarık"), {}}, {QStringLiteral("Türk Kahvesi"), QStringLiteral("orta şekerli")}}},
    };
    return orders;
}

// Writes the keys the board reads for the embedded database, only where the file has none.
// False when the file already points at a SQL Server.
bool writeDemoSettings()
{
    const IniFile ini(paramFilePath(mainParamFileBase()));
    const std::optional<QString> mode = ini.value(kDatabaseSection, kModeKey);
    if (mode && *mode == QLatin1String("1"))
        return false;
    if (!mode && !WriteDatabaseIni(kDatabaseSection, kModeKey, QStringLiteral("0")))
        throw ToolError(QStringLiteral("cannot write %1").arg(ini.path()));
    if (!ini.value(programIdentity().ProgramIniSection, kFileKey)
        && !WriteDatabaseIni(programIdentity().ProgramIniSection, kFileKey, DefaultDesktopDatabase()))
        throw ToolError(QStringLiteral("cannot write %1").arg(ini.path()));
    return true;
}

void openDemoDatabase(TNovartaDB& c)
{
    configureConnection(c, QString());
    desktopDatabaseMissing(c);  // makes the file's folder, which SQLite will not
    c.open();
    createDesktopDatabase(c);  // every statement of it is safe to repeat
    attachSetupDatabase(c);
}

bool exists(db::Connection& c, const QString& sql, const QVariant& key)
{
    return !c.query(sql, {{QStringLiteral("K"), key}}).rows.isEmpty();
}

int addMenu(db::Connection& c)
{
    int added = 0;
    for (const DemoProduct& p : demoMenu()) {
        const db::Params values{{QStringLiteral("K"), p.name}, {QStringLiteral("T"), p.station}, {QStringLiteral("P"), p.price}};
        if (exists(c, QStringLiteral("SELECT STOKID FROM STOK WHERE ADI=:K"), p.name)) {
            // A product edited since keeps its name; the board marks and station are put back.
            c.execute(QStringLiteral("UPDATE STOK SET EK5='LCD', POSTURU=:T, SATISFIYATI=:P WHERE ADI=:K"), values);
            continue;
        }
        db::Params insert = values;
        insert.append({QStringLiteral("I"), drawCounter(c, QStringLiteral("STOK"), QStringLiteral("STOKID"))});
        c.execute(
            QStringLiteral("INSERT INTO STOK (STOKID, ADI, EK5, POSTURU, SATISFIYATI, AKTIF) VALUES (:I, :K, 'LCD', :T, :P, 1)"),
            insert);
        ++added;
    }
    return added;
}

int addWaiters(db::Connection& c)
{
    int added = 0;
    for (const DemoWaiter& w : demoWaiters()) {
        if (exists(c, QStringLiteral("SELECT GKODU FROM GARSON WHERE GKODU=:K"), w.code))
            continue;
        c.execute(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, SIGNALID, POS, ELPOS) VALUES (:K, :N, :S, 1, 1)"),
                  {{QStringLiteral("K"), w.code}, {QStringLiteral("N"), w.name}, {QStringLiteral("S"), w.signalId}});
        ++added;
    }
    return added;
}

// The business date stays as it is once set (it moves with the night report, not with the demo).
void ensureBusinessDate(db::Connection& c)
{
    if (!c.query(QStringLiteral("SELECT TARIH FROM PTARIH WHERE TARIH IS NOT NULL")).rows.isEmpty())
        return;
    c.execute(QStringLiteral("DELETE FROM PTARIH"));
    c.execute(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (:D)"),
              {{QStringLiteral("D"), QDateTime(Environment::current().today(), QTime(0, 0))}});
}

// Lines the board shows on its "all" station, with its own statement.
int openBoardLines(db::Connection& c)
{
    const QString sql = OrderBoard::statementTemplate(false).replace(QStringLiteral("[POSTURU]"), QStringLiteral("1=1"));
    return int(c.query(sql).rows.size());
}

Product productNamed(const QVector<Product>& menu, const QString& name)
{
    for (const Product& p : menu)
        if (p.name == name)
            return p;
    throw ToolError(QStringLiteral("demo product %1 is missing from STOK").arg(name));
}

int addOpenLines(db::Connection& c)
{
    PosSimulator pos(c);
    const QVector<Product> menu = pos.products(Station::All);
    int added = 0;
    for (const DemoOrder& order : demoOrders()) {
        QVector<OrderLine> lines;
        for (const auto& [name, note] : order.items)
            lines.append({productNamed(menu, name), 1, note});
        pos.placeTicket(order.table, demoWaiters()[order.waiter].code, lines);
        added += int(lines.size());
    }
    return added;
}

}  // namespace

const QVector<DemoProduct>& demoMenu()
{
    static const QVector<DemoProduct> menu = {
        {QStringLiteral("Mercimek Çorbası"), QStringLiteral("1"), 90},
        {QStringLiteral("Adana Kebap"), QStringLiteral("1"), 320},
        {QStringLiteral("Izgara Köfte"), QStringLiteral("1"), 280},
        {QStringLiteral("Karnıyarık"), QStringLiteral("1"), 240},
        {QStringLiteral("Ayran"), QStringLiteral("2"), 35},
        {QStringLiteral("Türk Kahvesi"), QStringLiteral("2"), 60},
        {QStringLiteral("Çay"), QStringLiteral("2"), 20},
        {QStringLiteral("Şalgam Suyu"), QStringLiteral("2"), 40},
    };
    return menu;
}

const QVector<DemoWaiter>& demoWaiters()
{
    static const QVector<DemoWaiter> waiters = {
        {QStringLiteral("G1"), QStringLiteral("Ali Yılmaz"), QStringLiteral("demo-ali")},
        {QStringLiteral("G2"), QStringLiteral("Ayşe Demir"), QStringLiteral("demo-ayse")},
    };
    return waiters;
}

DemoReport prepareDemoFolder(bool withOpenLines)
{
    DemoReport report;
    setOrderBoardIdentity();  // the settings section of the board's own program
    if (!writeDemoSettings()) {
        report.serverLeftAlone = true;
        return report;
    }
    TNovartaDB database;
    openDemoDatabase(database);
    report.databaseFile = db::sqliteFileOf(database.connectionString());
    runInTransaction(database, [&] {
        report.productsAdded = addMenu(database);
        report.waitersAdded = addWaiters(database);
        ensureBusinessDate(database);
        report.reportsAdded = reporting::addDemoReports(database, programIdentity().ModuleNo);
    });
    if (withOpenLines && openBoardLines(database) == 0)
        report.linesAdded = addOpenLines(database);
    return report;
}
