// Tickets and lines as a point of sale writes them. Keys: the ticket counter comes from the suite's
// counter table inside the ticket's transaction, so simulators, boards and other writers on the
// same database never hand out the same ticket twice; the line key is the table's own identity.

#include "tools/pos/PosSimulator.h"

#include "data/Counter.h"
#include "data/db/Connection.h"
#include "platform/Environment.h"
#include "tools/pos/ToolDatabase.h"

#include <QCommandLineParser>
#include <QThread>

namespace {

// Limits of the columns the values go into (MASANO, GARSONKODU).
constexpr int kTableNoLength = 10;
// Both limits are checked while the options are read, so an over-long table number or waiter code
// is refused before anything is written.
constexpr int kWaiterCodeLength = 5;
// A written-at-once order groups up to this many lines on one ticket, as a waiter's order would.
constexpr int kMaxLinesPerTicket = 3;
// The largest number of tables one range may expand to: "1-200" is accepted, "1-201" is refused.
constexpr int kMaxRangeSize = 200;

// Three of the six entries are empty, so about half of the random lines carry no note.
const QStringList kNotes = {
    QString(), QString(), QString(), QStringLiteral("acele"), QStringLiteral("az olsun"), QStringLiteral("servis birlikte")};

QString option(const char* name)
{
    return QString::fromLatin1(name);
}

// Matching is exact and case-sensitive, so "Food" is refused with the ToolError below.
Station stationFrom(const QString& text)
{
    if (text == QLatin1String("food"))
        return Station::Food;
    if (text == QLatin1String("drinks"))
        return Station::Drinks;
    if (text == QLatin1String("all"))
        return Station::All;
    throw ToolError(QStringLiteral("--station must be food, drinks or all, not \"%1\"").arg(text));
}

// The station's condition on STOK.POSTURU, the way the board selects its lines.
QString stationCondition(Station station)
{
    // The codes are compared as text, '1' and '2', the way DemoProduct stores them. "all" still
    // leaves out products with any other POSTURU.
    switch (station) {
    case Station::Food: return QStringLiteral("POSTURU='1'");
    case Station::Drinks: return QStringLiteral("POSTURU='2'");
    case Station::All: break;
    }
    return QStringLiteral("POSTURU IN ('1','2')");
}

double numberFrom(const QString& text, const char* name, double minimum)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < minimum)
        throw ToolError(
            QStringLiteral("--%1 needs a number of at least %2, not \"%3\"").arg(QLatin1String(name)).arg(minimum).arg(text));
    return value;
}

// "7-9" gives 7, 8, 9. An item that is not exactly two integers joined by one dash stays one name,
// so "5", "1-2-3" and "-3" (whose first end is empty) are single names. "9-7" throws.
QStringList rangeOrName(const QString& item)
{
    const QStringList ends = item.split(QLatin1Char('-'));
    bool firstOk = false, lastOk = false;
    const int first = ends.size() == 2 ? ends[0].toInt(&firstOk) : 0;
    const int last = ends.size() == 2 ? ends[1].toInt(&lastOk) : 0;
    if (!firstOk || !lastOk)
        return {item};  // a named table such as "B-Bahçe" stays one name
    if (last < first || last - first >= kMaxRangeSize)
        throw ToolError(QStringLiteral("table range \"%1\" is empty or too large").arg(item));
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << QString::number(n);
    return names;
}

}  // namespace

// Twelve names, "1" to "12".
QStringList defaultTables()
{
    return rangeOrName(QStringLiteral("1-12"));
}

// "1, 2,7-9" gives 1, 2, 7, 8, 9. Items are trimmed and empty ones skipped. Duplicates are kept,
// so "1,1" makes table 1 twice as likely to be drawn. Each name is length-checked after range
// expansion.
QStringList parseTables(const QString& text)
{
    QStringList tables;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        for (const QString& name : rangeOrName(item)) {
            if (name.size() > kTableNoLength)
                throw ToolError(QStringLiteral("table number \"%1\" is longer than %2 characters").arg(name).arg(kTableNoLength));
            tables << name;
        }
    }
    if (tables.isEmpty())
        throw ToolError(QStringLiteral("--tables names no table"));
    return tables;
}

// Options without a default (folder, connection, tables, waiter) read as empty strings when not
// given. The other options' defaults are text, parsed by simulatorOptionsFrom.
void addSimulatorOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {option("folder"), QStringLiteral("Program folder whose Database.Ini is read (default: current directory)."),
         QStringLiteral("dir")},
        {option("connection"), QStringLiteral("Connection string used instead of the folder's Database.Ini."),
         QStringLiteral("text")},
        {option("lines"), QStringLiteral("Number of order lines to write (default 5)."), QStringLiteral("n"),
         QStringLiteral("5")},
        {option("station"), QStringLiteral("food, drinks or all (default all)."), QStringLiteral("station"),
         QStringLiteral("all")},
        {option("rate"), QStringLiteral("Lines per minute, evenly spaced; 0 writes all at once (default 0)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {option("tables"), QStringLiteral("Table numbers to use, e.g. 1,2,7-9 (default 1-12)."), QStringLiteral("list")},
        {option("waiter"), QStringLiteral("Waiter code on every line (default: the waiters of GARSON in turn)."),
         QStringLiteral("code")},
    });
}

// A --tables that is given but empty is refused by parseTables rather than falling back to 1-12. A
// --waiter that is empty after trimming means the waiters of GARSON in turn.
SimulatorOptions simulatorOptionsFrom(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        throw ToolError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    SimulatorOptions options;
    options.folder = parser.value(option("folder"));
    options.connection = parser.value(option("connection"));
    const double lines = numberFrom(parser.value(option("lines")), "lines", 1);
    if (lines != int(lines))
        throw ToolError(QStringLiteral("--lines needs a whole number"));
    options.lines = int(lines);
    options.station = stationFrom(parser.value(option("station")));
    options.rate = numberFrom(parser.value(option("rate")), "rate", 0);
    options.tables = parser.isSet(option("tables")) ? parseTables(parser.value(option("tables"))) : defaultTables();
    options.waiter = parser.value(option("waiter")).trimmed();
    if (options.waiter.size() > kWaiterCodeLength)
        throw ToolError(
            QStringLiteral("waiter code \"%1\" is longer than %2 characters").arg(options.waiter).arg(kWaiterCodeLength));
    return options;
}

// For example: ticket 41 (no 7) table 3 waiter G1: Ayran x2 (acele). An empty waiter shows as "-",
// and whole quantities print without decimals.
QString PlacedTicket::describe() const
{
    QStringList items;
    for (const OrderLine& line : lines)
        items << line.product.name + QStringLiteral(" x") + QString::number(line.quantity)
                + (line.note.isEmpty() ? QString() : QStringLiteral(" (") + line.note + QLatin1Char(')'));
    return QStringLiteral("ticket %1 (no %2) table %3 waiter %4: %5")
        .arg(QString::number(fisCounter), QString::number(fisNo), table, waiter.isEmpty() ? QStringLiteral("-") : waiter,
             items.join(QStringLiteral(", ")));
}

// wait defaults to blocking the thread for the given milliseconds. The generator is securely
// seeded, so separate runs produce different orders.
PosSimulator::PosSimulator(db::Connection& connection)
    : wait([](int ms) { QThread::msleep(ms); }), m_connection(connection), m_random(QRandomGenerator::securelySeeded())
{
}

// Only products marked EK5='LCD' are offered, ordered by STOKID so that the same database gives
// the same menu order.
QVector<Product> PosSimulator::products(Station station) const
{
    QVector<Product> menu;
    const db::ResultSet r = m_connection.query(
        QStringLiteral("SELECT STOKID, ADI FROM STOK WHERE EK5='LCD' AND %1 ORDER BY STOKID").arg(stationCondition(station)));
    for (const auto& row : r.rows)
        menu.append({row[0].toInt(), row[1].toString()});
    return menu;
}

QStringList PosSimulator::waiterCodes() const
{
    QStringList codes;
    for (const auto& row : m_connection.query(QStringLiteral("SELECT GKODU FROM GARSON ORDER BY GKODU")).rows)
        codes << row[0].toString();
    return codes;
}

void PosSimulator::requireBusinessDate() const
{
    const db::ResultSet r = m_connection.query(QStringLiteral("SELECT COUNT(*) FROM PTARIH WHERE TARIH IS NOT NULL"));
    if (r.rows.isEmpty() || r.rows[0][0].toInt() == 0)
        throw ToolError(QStringLiteral("PTARIH holds no business date: run novarta-demo-setup, or set the program date"));
}

PlacedTicket PosSimulator::placeTicket(const QString& table, const QString& waiter, const QVector<OrderLine>& lines)
{
    // Checked before the transaction, so without a business date nothing is written and no counter
    // is drawn.
    requireBusinessDate();
    PlacedTicket ticket{0, 0, table, waiter, lines};
    const QDateTime now = Environment::current().now();
    // Milliseconds are dropped, so the ticket and all its lines share one whole-second stamp.
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    // FISNO is the highest existing FISNO plus one, computed inside the INSERT itself. TARIH is
    // the MIN of PTARIH's dates.
    runInTransaction(m_connection, [&] {
        ticket.fisCounter = drawCounter(m_connection, QStringLiteral("FISARSIV"), QStringLiteral("FISCOUNTER"));
        // The ticket takes the business date as PTARIH stores it, so the board's date test matches.
        m_connection.execute(
            QStringLiteral("INSERT INTO FISARSIV (FISCOUNTER, MASANO, TARIH, ASAATI, FISNO, GARSONKODU) "
                           "SELECT :F, :M, MIN(TARIH), :S, (SELECT ISNULL(MAX(FISNO),0)+1 FROM FISARSIV), :G FROM PTARIH"),
            {{QStringLiteral("F"), ticket.fisCounter},
             {QStringLiteral("M"), table},
             {QStringLiteral("S"), stamp},
             {QStringLiteral("G"), waiter}});
        // An empty lines vector writes only the ticket row. Each TUTAR is quantity times
        // STOK.SATISFIYATI, or 0 when the product has no row: 2 at 35 gives 70. GONDERILDI starts
        // as NULL.
        for (const OrderLine& line : lines)
            m_connection.execute(
                // The amount as the till prices it: the quantity at the product's sale price.
                QStringLiteral("INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, TUTAR, ACIKLAMA, GARSONKODU, SAAT, GONDERILDI) "
                               "VALUES (:F, :P, :A, :A * ISNULL((SELECT SATISFIYATI FROM STOK WHERE STOKID = :P), 0), :N, :G, :S, NULL)"),
                {{QStringLiteral("F"), ticket.fisCounter},
                 {QStringLiteral("P"), line.product.id},
                 {QStringLiteral("A"), line.quantity},
                 {QStringLiteral("N"), line.note},
                 {QStringLiteral("G"), waiter},
                 {QStringLiteral("S"), stamp}});
        // FISNO was chosen by the database, so it is read back through the drawn counter.
        ticket.fisNo = m_connection
                           .query(QStringLiteral("SELECT FISNO FROM FISARSIV WHERE FISCOUNTER=:F"),
                                  {{QStringLiteral("F"), ticket.fisCounter}})
                           .rows.value(0)
                           .value(0)
                           .toInt();
    });
    // The callback, when set, runs only once the transaction block has returned.
    if (placed)
        placed(ticket);
    return ticket;
}

// menu must not be empty. The quantity is 1 or 2, since bounded(1, 3) excludes 3, and the note is
// drawn uniformly from kNotes.
QVector<OrderLine> PosSimulator::randomLines(const QVector<Product>& menu, int count)
{
    QVector<OrderLine> lines;
    for (int i = 0; i < count; ++i)
        lines.append({menu[m_random.bounded(int(menu.size()))], double(m_random.bounded(1, 3)),
                      kNotes[m_random.bounded(int(kNotes.size()))]});
    return lines;
}

// Returns the number of lines written. This always equals options.lines, since no ticket takes
// more lines than remain.
int PosSimulator::run(const SimulatorOptions& options)
{
    const QVector<Product> menu = products(options.station);
    if (menu.isEmpty())
        throw ToolError(QStringLiteral("STOK has no board products (EK5 'LCD') for this station: run novarta-demo-setup"));
    requireBusinessDate();
    // Empty tables fall back to 1-12. Waiters rotate by ticket index, while tables are drawn at
    // random.
    const QStringList tables = options.tables.isEmpty() ? defaultTables() : options.tables;
    QStringList waiters = options.waiter.isEmpty() ? waiterCodes() : QStringList{options.waiter};
    if (waiters.isEmpty())
        waiters << QString();  // lines without a waiter still show; the board leaves the name empty

    // A rate of 30 gives 60000/30 = 2000 ms between tickets. Very high rates that would round
    // below 1 ms are held at 1, and rate 0 means no pause at all.
    const int pauseMs = options.rate > 0 ? qMax(1, qRound(60000.0 / options.rate)) : 0;
    int written = 0;
    for (int ticketNo = 0; written < options.lines; ++ticketNo) {
        // There is no pause before the first ticket, so n lines at a steady rate take n-1 pauses.
        if (written > 0 && pauseMs > 0)
            wait(pauseMs);
        // At a steady pace each line arrives on its own; at once, lines come in waiter-sized orders.
        const int size = pauseMs > 0 ? 1 : qMin(options.lines - written, m_random.bounded(1, kMaxLinesPerTicket + 1));
        placeTicket(tables[m_random.bounded(int(tables.size()))], waiters[ticketNo % waiters.size()], randomLines(menu, size));
        written += size;
    }
    return written;
}
