#pragma once
// The point of sale as the board sees it: tickets and order lines written into the shared tables,
// at once or at a steady pace, for one station's products or both.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QCommandLineParser;
namespace db {
class Connection;
}

enum class Station { Food, Drinks, All };

struct SimulatorOptions {
    QString folder;      // program folder whose Database.Ini is read; empty: the current directory
    QString connection;  // a connection string used instead of the folder's settings
    int lines = 5;
    Station station = Station::All;
    double rate = 0;     // lines per minute; 0 writes all lines at once
    QStringList tables;  // table numbers to choose from
    QString waiter;      // empty: the waiters of GARSON in turn
};

// Options of novarta-pos-simulator, and reading them back after parsing. Throws ToolError on a
// value that makes no sense.
void addSimulatorOptions(QCommandLineParser& parser);
SimulatorOptions simulatorOptionsFrom(const QCommandLineParser& parser);
// "1,2,7-9,Bahçe" → 1 2 7 8 9 Bahçe. Throws ToolError on a name too long for a table number.
QStringList parseTables(const QString& text);
QStringList defaultTables();

struct Product {
    int id = 0;
    QString name;
};

struct OrderLine {
    Product product;
    double quantity = 1;
    QString note;
};

struct PlacedTicket {
    int fisCounter = 0;
    int fisNo = 0;
    QString table;
    QString waiter;
    QVector<OrderLine> lines;
    QString describe() const;  // one line for the console
};

class PosSimulator {
public:
    explicit PosSimulator(db::Connection& connection);

    // Products the board shows (EK5 'LCD') of a station.
    QVector<Product> products(Station station) const;
    QStringList waiterCodes() const;

    // Writes one ticket of the business date with its lines in one transaction. Throws ToolError
    // when there is no business date, db::DbError when the database refuses.
    PlacedTicket placeTicket(const QString& table, const QString& waiter, const QVector<OrderLine>& lines);

    // Writes options.lines lines as tickets; returns the number of lines written.
    int run(const SimulatorOptions& options);

    // Called with the pause between two lines when a rate is set; replaced by tests.
    std::function<void(int ms)> wait;
    // Called after each ticket is committed.
    std::function<void(const PlacedTicket&)> placed;

private:
    QVector<OrderLine> randomLines(const QVector<Product>& menu, int count);
    void requireBusinessDate() const;

    db::Connection& m_connection;
    QRandomGenerator m_random;
};
