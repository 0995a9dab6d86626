/*
 * Runs the data side of the kitchen order board: it prepares the database, keeps tSip filled with
 * the unsent lines of the chosen station, marks lines as prepared and tells the waiter, and works
 * out recall lists, day totals, waiting times and service speed. prepare, or a later retryPrepare,
 * must get through prepareDatabase before refresh and the 200 ms watch do their work; until then
 * each refresh only retries. m_busy, held through BusyScope, keeps a tick that arrives while a
 * dialog or a network wait runs the event loop from starting the same work again. Read and
 * connection faults in selectStation and refresh become an Outage or ReadError state, announced
 * through databaseStateChanged.
 */
#include "order_board/OrderBoard.h"

#include "order_board/BoardConfig.h"
#include "session/SettingRead.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/schema/SchemaAssurance.h"
#include "order_board/BusyScope.h"
#include "order_board/ChangeProbe.h"
#include "order_board/SoundPlayer.h"
#include "order_board/WaiterNotification.h"
#include "order_board/WaiterOutbox.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/SilentAbort.h"
#include "session/ActivityLog.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <cmath>

using db::DbError;
using db::FieldKind;

namespace {

// boardStatement puts the station's condition where [POSTURU] stands. Both texts list the unsent
// lines of the earliest day in PTARIH whose product has EK5='LCD', ordered by line number; this
// one also keeps tables whose number starts with Z, which kStatement leaves out.
const QString kRovuStatement = QStringLiteral(
    "SELECT ADISYON.TARIH,ADSSATIR.COUNTER,ADISYON.FISNO,ADISYON.MASANO,ADSSATIR.GARSONKODU AS GKODU,G.GADI,"
    "ADSSATIR.SAAT AS  ASAATI,STOK.ADI AS URUNADI,ADET,SIP,ADSSATIR.ACIKLAMA,ADSSATIR.GONDERILDI  FROM FSSTRARV AS "
    "ADSSATIR  INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER  LEFT JOIN GARSON AS G ON "
    "G.GKODU=ADSSATIR.GARSONKODU  INNER JOIN STOK ON STOK.STOKID=ADSSATIR.STOKID WHERE ISNULL(ADSSATIR.GONDERILDI,0)=0 "
    "AND STOK.EK5='LCD' AND [POSTURU] AND TARIH IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER ");

const QString kStatement = QStringLiteral(
    "SELECT ADISYON.TARIH,ADSSATIR.COUNTER,ADISYON.FISNO,ADISYON.MASANO,ADSSATIR.GARSONKODU AS GKODU,G.GADI,"
    "ADSSATIR.SAAT AS  ASAATI,STOK.ADI AS URUNADI,ADET,SIP,ADSSATIR.ACIKLAMA,ADSSATIR.GONDERILDI  FROM FSSTRARV AS "
    "ADSSATIR  INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER  LEFT JOIN GARSON AS G ON "
    "G.GKODU=ADSSATIR.GARSONKODU  INNER JOIN STOK ON STOK.STOKID=ADSSATIR.STOKID WHERE ISNULL(GONDERILDI,0)=0  AND "
    "LEFT(MASANO,1)<>'Z' AND STOK.EK5='LCD' AND [POSTURU] AND  TARIH IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER ");

// The IF runs the ALTER only when no object of that name exists yet, so the step can run at every
// start.
const QString kSaatDefault = QStringLiteral(
    "IF (SELECT count(*) FROM sysobjects WHERE name='DF_FSSTRARV_SAAT')=0 \r\n ALTER TABLE dbo.FSSTRARV ADD CONSTRAINT "
    "DF_FSSTRARV_SAAT DEFAULT GETDATE() FOR SAAT");

// SQL Server's "Column already has a DEFAULT bound to it".
constexpr int kDefaultAlreadyBound = 1781;
// The watch's beat: the embedded engine's data version is read at each, SQL Server's probe once a second.
constexpr int kWatchMs = 200;
constexpr int kSpeedEveryMs = 60000;

// The board's columns, with their labels, widths and alignments; the names follow the query's
// aliases (GKODU, ASAATI, URUNADI), since the fields are bound to the result by name.
void declareFields(TDDSet* t)
{
    using db::FieldDef;
    const int centred = int(Qt::AlignCenter);
    t->addField(
        {.name = "COUNTER", .kind = FieldKind::AutoInc, .displayLabel = "Satır Kayıt No", .readOnly = true, .displayWidth = 102});
    t->addField({.name = "FISNO",
                 .kind = FieldKind::Integer,
                 .displayLabel = "Fiş No",
                 .displayWidth = 122,
                 .alignment = centred,
                 .headerAlignment = centred});
    t->addField({.name = "MASANO",
                 .kind = FieldKind::WideString,
                 .size = 10,
                 .displayLabel = "Masa No",
                 .displayWidth = 115,
                 .alignment = centred,
                 .headerAlignment = centred});
    t->addField(
        {.name = "ASAATI", .kind = FieldKind::DateTime, .displayLabel = "Saat", .displayFormat = "hh:nn", .displayWidth = 121});
    t->addField({.name = "URUNADI", .kind = FieldKind::WideString, .size = 50, .displayLabel = "Ürün Adı", .displayWidth = 200});
    t->addField({.name = "SIP", .kind = FieldKind::Boolean, .displayLabel = "Sipariş", .displayWidth = 66});
    t->addField({.name = "ADET",
                 .kind = FieldKind::Float,
                 .displayLabel = "Adet",
                 .displayWidth = 98,
                 .alignment = centred,
                 .headerAlignment = centred});
    t->addField(
        {.name = "ACIKLAMA", .kind = FieldKind::WideString, .size = 100, .displayLabel = "Açıklama", .displayWidth = 175});
    t->addField({.name = "GKODU", .kind = FieldKind::String, .size = 20, .displayLabel = "Garson Kodu", .displayWidth = 130});
    t->addField({.name = "GONDERILDI", .kind = FieldKind::Boolean, .displayLabel = "Gönderildi", .displayWidth = 63});
    t->addField({.name = "GADI", .kind = FieldKind::String, .size = 20, .displayLabel = "Garson Adı"});
}

// A failed, lost or timed-out connection counts as an outage; every other engine error counts as a
// read error.
bool isConnectionError(const DbError& e)
{
    switch (e.kind()) {
    case db::ErrorKind::ConnectionFailed:
    case db::ErrorKind::ConnectionLost:
    case db::ErrorKind::Timeout: return true;
    default: return false;
    }
}

// Any station other than food or drinks gets 1=1, so the board shows the lines of every station.
QString stationCondition(int station)
{
    switch (station) {
    case OrderBoard::Food: return QStringLiteral("POSTURU=1");
    case OrderBoard::Drinks: return QStringLiteral("POSTURU=2");
    default: return QStringLiteral("1=1");
    }
}

}  // namespace

// Columns the board hides when it starts; they stay in tSip, since markPrepared and the requeries
// read GKODU and GONDERILDI.
const QStringList& OrderBoard::hiddenAtStart()
{
    static const QStringList fields{QStringLiteral("SIP"), QStringLiteral("GKODU"), QStringLiteral("GONDERILDI")};
    return fields;
}

OrderBoard::OrderBoard(SoundPlayer* sound, QObject* parent) : QObject(parent), m_sound(sound)
{
    tSip = new TDDSet(this);
    tSip->setObjectName(QStringLiteral("tSip"));
    tSip->eTableName = QStringLiteral("ADSSATIR");
    declareFields(tSip);
    // Sound errors are routed to reportSoundError, which shows only the first of them.
    if (m_sound)
        m_sound->onError = [this](const QString& message) { reportSoundError(message); };
    m_outbox = new WaiterOutbox(this);
    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchMs);
    // The watch ticks only after prepareDatabase has started it.
    connect(m_watch, &QTimer::timeout, this, [this] { guarded([this] { watch(); }); });
}

// The probe is owned here by a raw pointer; prepareDatabase deletes the previous one before making
// a new one.
OrderBoard::~OrderBoard()
{
    delete m_probe;
}

QString OrderBoard::statementTemplate(bool rovuAktif)
{
    return rovuAktif ? kRovuStatement : kStatement;
}

// Example: for Drinks, the chosen template gets POSTURU=2 in place of [POSTURU]; for any unknown
// station it gets 1=1.
QString OrderBoard::boardStatement(int station) const
{
    QString sql = statementTemplate(RovuAktif);
    return sql.replace(QStringLiteral("[POSTURU]"), stationCondition(station));
}

void OrderBoard::ensureSaatDefault(db::Connection& connection)
{
    // Only dialects that add column defaults get the named SAAT default.
    if (!connection.dialect().addsColumnDefaults())
        return;  // the embedded database gives SAAT no server default
    try {
        connection.execute(kSaatDefault);
    } catch (const DbError& e) {
        // A default that the column already has under another name is what this step wants.
        if (e.engineCode() != kDefaultAlreadyBound)
            ShowMsg(e.message());
    }
}

// The first database step: one that does not answer here is not asked again before the next tick,
// so a server that is away costs one login time-out per tick, not one per setting.
bool OrderBoard::databaseAnswers()
{
    try {
        // A failure here sets the outage state with the engine's message, and the caller skips
        // every setting read and schema step.
        FSDM->DB->open();
        return true;
    } catch (const DbError& e) {
        setState(State::Outage, QStringLiteral("Veritabanına bağlanılamadı: ") + e.message());
        return false;
    }
}

// Runs the schema steps, then reads the settings, makes a fresh probe on the board's connection
// and starts the watch. m_prepared is set only after every step, so an exception part way through
// leaves it false and the next refresh tries again.
BoardSettings OrderBoard::prepareDatabase()
{
    AddColumnIfMissing(QStringLiteral("FSSTRARV"), QStringLiteral("GONDERILDI"), QStringLiteral("BIT"));
    AddColumnIfMissing(QStringLiteral("FSSTRARV"), QStringLiteral("SAAT"), QStringLiteral("DATETIME DEFAULT GETDATE()"));
    ensureSaatDefault(*FSDM->DB);
    EnsureBoardView();
    tSip->setConnection(FSDM->DB);
    // Read before anything builds a statement, since boardStatement picks its template by
    // RovuAktif.
    RovuAktif = configOn(BoardSetting::RovuActive);
    BoardSettings settings;
    settings.headerFontSize = configInt(BoardSetting::HeaderFontSize);
    settings.oddRowFontSize = configInt(BoardSetting::OddRowFontSize);
    settings.evenRowFontSize = configInt(BoardSetting::EvenRowFontSize);
    settings.scrollBarWidth = configInt(BoardSetting::ScrollBarWidth);
    settings.startStation = configInt(BoardSetting::StartStation);
    readAdditions(settings);
    // The preparation columns and their index are added only when recall or service speed needs
    // them; stampPrepared skips its update under the same test.
    if (settings.recall || settings.serviceSpeed) {
        AddColumnIfMissing(QStringLiteral("FSSTRARV"), QStringLiteral("HAZIRSAAT"), QStringLiteral("DATETIME"));
        AddColumnIfMissing(QStringLiteral("FSSTRARV"), QStringLiteral("HAZIRPC"), QStringLiteral("NVARCHAR(15)"));
        // The service speed and the recall list read the lines prepared since a time: without an
        // index each "Hazırlandı" would read every line ever sold.
        AddIndexIfMissing(QStringLiteral("IX_FSSTRARV_HAZIRSAAT"), QStringLiteral("FSSTRARV (HAZIRSAAT)"));
    }
    // The outbox columns are added only when the outbox is on.
    if (settings.outbox)
        WaiterOutbox::ensureColumns();
    // The new probe has no starting point, so its first call answers false.
    delete m_probe;
    m_probe = new ChangeProbe(FSDM->DB);
    m_settings = settings;
    m_prepared = true;
    m_watch->start();
    return settings;
}

void OrderBoard::readAdditions(BoardSettings& settings)
{
    // Any text but "0" turns an addition on.
    const auto on = [](BoardSetting id) { return config(id) != QLatin1String("0"); };
    settings.instantRefresh = on(BoardSetting::InstantRefresh);
    settings.waitingTime = on(BoardSetting::WaitingTime);
    settings.warnMinutes = configInt(BoardSetting::WarnMinutes);
    settings.alarmMinutes = configInt(BoardSetting::AlarmMinutes);
    settings.keys = on(BoardSetting::Keys);
    settings.recall = on(BoardSetting::Recall);
    settings.allDay = on(BoardSetting::AllDay);
    settings.outbox = on(BoardSetting::Outbox);
    settings.serviceSpeed = on(BoardSetting::ServiceSpeed);
}

// When the database does not answer, default settings come back and the board is not prepared; a
// later refresh retries and emits prepared with the real settings.
BoardSettings OrderBoard::prepare()
{
    tSip->setConnection(FSDM->DB);
    if (databaseAnswers())
        return prepareDatabase();
    return BoardSettings{};
}

void OrderBoard::retryPrepare()
{
    if (!databaseAnswers())
        return;
    const BoardSettings settings = prepareDatabase();
    emit prepared(settings);
}

void OrderBoard::setOutageDetail(const QString& text)
{
    // An empty text changes nothing.
    if (!text.isEmpty())
        setState(State::Outage, text);
}

void OrderBoard::selectStation(int station)
{
    m_station = station;
    tSip->close();
    // A negative station leaves the list closed, and refresh then does nothing until a station is
    // chosen.
    if (station < 0)
        return;
    tSip->setCommandText(boardStatement(station));
    try {
        tSip->open();
        // m_lastGood keeps the time of the last successful read.
        m_lastGood = Environment::current().now();
        setDatabaseDown(false);
    } catch (const DbError& e) {
        // Opened again by the next refresh once the database answers.
        reportReadFailure(e);
    }
}

bool OrderBoard::requeryKeepingFocus(int counter)
{
    // Controls stay off while the list is reread; the catch turns them back on before reporting,
    // so a failure does not leave the grid frozen.
    tSip->disableControls();
    try {
        if (tSip->isActive())
            tSip->requery();
        else
            tSip->open();
    } catch (const DbError& e) {
        tSip->enableControls();
        reportReadFailure(e);
        return false;
    }
    // A zero counter skips locate, leaving the cursor where the requery put it.
    if (counter)
        tSip->locate(QStringLiteral("COUNTER"), {counter});
    tSip->enableControls();
    m_lastGood = Environment::current().now();
    setDatabaseDown(false);
    return true;
}

// A refresh while busy is dropped. Before preparation it only retries. A closed list with state Ok
// stays closed, since no station is open; a list closed after a fault is opened again with the
// station's statement. Example: 12 lines before and 13 after plays the sound; the sound only
// follows a larger count, so one line leaving while another arrives is not heard.
void OrderBoard::refresh()
{
    if (m_busy)
        return;
    if (!m_prepared) {
        BusyScope busy(m_busy);
        retryPrepare();
        return;
    }
    if (m_station < 0 || (!tSip->isActive() && m_state == State::Ok))
        return;
    {
        BusyScope busy(m_busy);
        if (!tSip->isActive())
            tSip->setCommandText(boardStatement(m_station));
        const int oldCount = tSip->recordCount();
        // The current line's number, so the cursor returns to the same line after the requery.
        const int counter = tSip->isEmpty() ? 0 : tSip->fieldByName(QStringLiteral("COUNTER"))->asInteger();
        if (!requeryKeepingFocus(counter))
            return;
        if (tSip->recordCount() > oldCount)
            MuzikCal();
        measureServiceSpeed();
    }
    // Emitted only after a successful requery, outside the busy scope, so listeners may start
    // board work of their own.
    emit refreshed();
}

void OrderBoard::MuzikCal()
{
    if (m_sound)
        m_sound->play(programDataFile(QStringLiteral("siparis.wav")));
}

void OrderBoard::reportSoundError(const QString& message)
{
    // Only the first sound error is shown.
    if (m_soundErrorShown)
        return;
    m_soundErrorShown = true;
    ShowMsg(message);
}

void OrderBoard::setDatabaseDown(bool down)
{
    if (down)
        setState(State::Outage, m_detail);
    else
        setState(State::Ok, {});
}

void OrderBoard::setState(State state, const QString& detail)
{
    // A repeat of the same state and detail emits nothing.
    if (state == m_state && detail == m_detail)
        return;
    m_state = state;
    m_detail = detail;
    // Leaving the outage lets the next failed Hazırlandı show its message again.
    if (state != State::Outage)
        m_toldNothingSaved = false;
    emit databaseStateChanged(state == State::Outage);
}

// A database that does not answer is an outage; one that answers with an error (a column renamed
// under the board, a view gone) is a different fault with a cause to read and to log.
void OrderBoard::reportReadFailure(const DbError& error)
{
    if (isConnectionError(error)) {
        setState(State::Outage, QStringLiteral("Veritabanına bağlanılamadı: ") + error.message());
        return;
    }
    setState(State::ReadError, error.message());
    // Each distinct message is logged once, so a fault that repeats at every refresh enters the
    // log a single time.
    if (!m_loggedErrors.contains(error.message())) {
        m_loggedErrors.insert(error.message());
        LogError(QStringLiteral("Sipariş listesi okunamadı: ") + error.message());
    }
}

OrderBoard::PostResult OrderBoard::postFlag()
{
    try {
        // Setting GONDERILDI and posting is what takes the line off the board at the next requery.
        tSip->edit();
        tSip->fieldByName(QStringLiteral("GONDERILDI"))->setValue(true);
        tSip->post();
        return PostResult::Posted;
    } catch (const DbError& e) {
        tSip->cancel();
        // RecordChanged means the row is no longer as it was read, which is taken as prepared at
        // another station; any other error is a failure.
        return e.kind() == db::ErrorKind::RecordChanged ? PostResult::Gone : PostResult::Failed;
    }
}

void OrderBoard::postFailed(PostResult result)
{
    if (result == PostResult::Gone) {
        // Another station prepared it: it leaves this board at the requery, nothing is sent twice.
        requeryKeepingFocus(0);
        return;
    }
    // The board goes into outage, and the message is shown once until the state leaves the outage.
    setDatabaseDown(true);
    if (!m_toldNothingSaved) {
        m_toldNothingSaved = true;
        ShowMsg(QStringLiteral("Veritabanına bağlanılamıyor: \"Hazırlandı\" kaydedilmedi. Bağlantı gelince tekrar basın."));
    }
}

// The time and the workstation of "Hazırlandı": speed of service and "Geri Al" read them.
void OrderBoard::stampPrepared(int counter, db::Connection* connection)
{
    if (!m_settings.recall && !m_settings.serviceSpeed)
        return;
    // Example: counter 4711 gets HAZIRSAAT set to now and HAZIRPC set to this computer's name.
    connection->execute(QStringLiteral("UPDATE FSSTRARV SET HAZIRSAAT=") + SQLDateTime(Environment::current().now())
                        + QStringLiteral(",HAZIRPC=") + QuotedSQL(Environment::current().computerName)
                        + QStringLiteral(" WHERE COUNTER=") + QString::number(counter));
}

void OrderBoard::markPrepared()
{
    // A busy board, a closed list or an empty one prepares nothing.
    if (m_busy || !tSip->isActive() || tSip->isEmpty())
        return;
    BusyScope busy(m_busy);
    const int counter = tSip->fieldByName(QStringLiteral("COUNTER"))->asInteger();
    // Example: table 12 and product Çay give "[12] nolu masa için [Çay] Hazırlandı.".
    const QString message = QLatin1Char('[') + tSip->fieldByName(QStringLiteral("MASANO"))->asString()
        + QStringLiteral("] nolu masa için [") + tSip->fieldByName(QStringLiteral("URUNADI"))->asString()
        + QStringLiteral("] Hazırlandı.");
    const QString waiter = tSip->fieldByName(QStringLiteral("GKODU"))->asString();
    if (m_settings.outbox)
        prepareWithOutbox(counter, message, waiter);
    else
        prepareDirect(counter, message, waiter);
    measureServiceSpeed();
}

void OrderBoard::prepareDirect(int counter, const QString& message, const QString& waiter)
{
    // Without the outbox the flag is posted alone; the time stamp and the message follow outside
    // any transaction.
    if (const PostResult result = postFlag(); result != PostResult::Posted) {
        postFailed(result);
        return;
    }
    try {
        stampPrepared(counter, tSip->connection());
    } catch (const DbError&) {
        // Only the figures miss this line; the flag is what matters.
    }
    // m_speedStale makes the next measureServiceSpeed count this line at once.
    m_speedStale = true;
    // The line's ticket number is looked up for the waiter's message.
    const int ticket = SQLLookupInt(QStringLiteral("SELECT FISCOUNTER FROM ADSSATIR WHERE COUNTER=0") + QString::number(counter));
    NotifyWaiter(ticket, message, waiter);
    // The cursor moves to the next line before the requery takes the prepared one away.
    focusLineAfter();
}

// The flag, the time stamp and the message row go in together or not at all; the hub hears of the
// message only after the commit, and from the outbox, which sends it again until it is taken.
void OrderBoard::prepareWithOutbox(int counter, const QString& message, const QString& waiter)
{
    // Every write on the line's own connection: a second connection's write would wait for this
    // transaction's lock, in the same thread, until the busy time-out.
    db::Connection* db = tSip->connection();
    // A transaction that cannot start counts as a failed post, and nothing has been written yet.
    try {
        db->beginTrans();
    } catch (const DbError&) {
        postFailed(PostResult::Failed);
        return;
    }
    // Errors from the rollback are swallowed, so the original failure is the one reported.
    const auto rollback = [db] {
        try {
            db->rollbackTrans();
        } catch (const DbError&) {
        }
    };
    if (const PostResult result = postFlag(); result != PostResult::Posted) {
        rollback();
        postFailed(result);
        return;
    }
    try {
        stampPrepared(counter, db);
        const int ticket = SQLLookupInt(QStringLiteral("SELECT FISCOUNTER FROM ADSSATIR WHERE COUNTER=0")
                                        + QString::number(counter));
        // A line already told of gets no second message row.
        if (!WaiterOutbox::alreadyTold(counter))
            WaiterOutbox::store(ticket, message, waiter, counter, db);
        db->commitTrans();
    } catch (const DbError&) {
        rollback();
        // After the rollback the line is unsent again, and the requery brings it back to the
        // board.
        requeryKeepingFocus(counter);  // the line is open again on the board
        postFailed(PostResult::Failed);
        return;
    } catch (const SilentAbort&) {
        rollback();
        requeryKeepingFocus(counter);
        // A silent abort also rolls back and restores the line, and then goes on to the caller.
        throw;
    }
    m_speedStale = true;
    // afterStoreHook runs after the commit and before the line leaves the board.
    if (afterStoreHook)
        afterStoreHook();
    // The line leaves the board first; a hub that is away is told after that.
    focusLineAfter();
    m_outbox->deliver(true);
}

void OrderBoard::focusLineAfter()
{
    // Moving to the next line before the requery puts the cursor on the line that followed the
    // prepared one.
    tSip->next();
    requeryKeepingFocus(tSip->fieldByName(QStringLiteral("COUNTER"))->asInteger());
}

void OrderBoard::watch()
{
    if (m_busy || !m_prepared)
        return;
    // The outbox is delivered at each tick in which the board is not busy, even when instant
    // refresh is off.
    if (m_settings.outbox) {
        BusyScope busy(m_busy);
        m_outbox->deliver();
    }
    // The probe runs only with instant refresh on, no fault in the state and the list open.
    if (!m_settings.instantRefresh || !m_probe || m_state != State::Ok || !tSip->isActive())
        return;
    bool changed = false;
    try {
        changed = m_probe->changed();
    } catch (const DbError&) {
        return;  // the five-second refresh tells the outage
    }
    // A change leads to a full refresh at once, without waiting for the five-second timer.
    if (changed)
        refresh();
}

QString OrderBoard::recallStatement(const QDate& day, const QString& computer, int limit)
{
    // The latest lines this computer marked prepared since midnight of the given day, newest
    // first, at most limit of them.
    return QStringLiteral("SELECT TOP ") + QString::number(limit)
        + QStringLiteral(
               " ADSSATIR.COUNTER,ADISYON.MASANO,STOK.ADI AS URUNADI,ADSSATIR.ADET,ADSSATIR.HAZIRSAAT FROM FSSTRARV AS "
               "ADSSATIR INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER INNER JOIN STOK ON "
               "STOK.STOKID=ADSSATIR.STOKID WHERE ADSSATIR.GONDERILDI=1 AND ADSSATIR.HAZIRPC=")
        + QuotedSQL(computer) + QStringLiteral(" AND ADSSATIR.HAZIRSAAT>=") + SQLDateTime(QDateTime(day, QTime(0, 0)))
        + QStringLiteral(" ORDER BY ADSSATIR.HAZIRSAAT DESC,ADSSATIR.COUNTER DESC");
}

QVector<PreparedLine> OrderBoard::recallCandidates(int limit)
{
    const Environment& env = Environment::current();
    QVector<PreparedLine> lines;
    const db::ResultSet r = FSDM->DB->query(recallStatement(env.today(), env.computerName, limit));
    for (const QVector<QVariant>& row : r.rows)
        lines << PreparedLine{row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toDouble(), row[4].toDateTime()};
    return lines;
}

bool OrderBoard::recall(int counter)
{
    if (m_busy)
        return false;
    PreparedLine line;
    // Only a line among this computer's 100 latest of today can be recalled; any other counter
    // returns false with nothing changed.
    for (const PreparedLine& candidate : recallCandidates(100))
        if (candidate.counter == counter)
            line = candidate;
    if (!line.counter)
        return false;
    {
        BusyScope busy(m_busy);
        // Clearing the stamps as well takes the line out of the recall list and the service speed.
        FSDM->DB->execute(QStringLiteral("UPDATE FSSTRARV SET GONDERILDI=0,HAZIRSAAT=NULL,HAZIRPC=NULL WHERE COUNTER=")
                          + QString::number(counter));
        WriteLog(QStringLiteral("FSSTRARV"), QString::number(counter), QStringLiteral("Geri Al"),
                 QStringLiteral("[") + line.tableNo + QStringLiteral("] ") + line.product + QStringLiteral(" geri alındı"));
        requeryKeepingFocus(counter);
    }
    emit refreshed();
    return true;
}

QVector<QPair<QString, double>> OrderBoard::allDayCounts() const
{
    // Quantities are summed per product name over every loaded line: two Çay lines of 2 and 3 give
    // Çay 5.
    QMap<QString, double> totals;
    if (!tSip->isActive())
        return {};
    // In the cook's alphabet: "Çay" after "Ayran", not after "Türk Kahvesi".
    const int product = tSip->fieldByName(QStringLiteral("URUNADI"))->index();
    const int quantity = tSip->fieldByName(QStringLiteral("ADET"))->index();
    for (int row = 0; row < tSip->recordCount(); ++row)
        totals[tSip->valueAt(row, product).toString()] += tSip->valueAt(row, quantity).toDouble();
    QVector<QPair<QString, double>> counts;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        counts << qMakePair(it.key(), it.value());
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::sort(counts.begin(), counts.end(), [&](const auto& a, const auto& b) { return turkish.compare(a.first, b.first) < 0; });
    return counts;
}

int OrderBoard::waitingMinutes(int row) const
{
    if (!tSip->isActive() || row < 0 || row >= tSip->recordCount())
        return -1;
    const QDateTime ordered = tSip->valueAt(row, tSip->fieldByName(QStringLiteral("ASAATI"))->index()).toDateTime();
    if (!ordered.isValid())
        return -1;
    // Whole minutes, rounded down and never negative: ordered 10:00:00 and now 10:07:59 gives 7;
    // an order time after now gives 0.
    return int(std::max<qint64>(0, ordered.secsTo(Environment::current().now()) / 60));
}

QString OrderBoard::serviceSpeedStatement(const QDateTime& since, const QString& computer)
{
    // Lines this computer prepared since the given time, each with its order time and its
    // preparation time.
    return QStringLiteral("SELECT SAAT,HAZIRSAAT FROM FSSTRARV WHERE HAZIRSAAT>=") + SQLDateTime(since)
        + QStringLiteral(" AND HAZIRPC=") + QuotedSQL(computer);
}

void OrderBoard::measureServiceSpeed()
{
    // Once a minute is enough for an hour's figure, and the statement reads every line prepared in
    // that hour; a line just prepared counts at once.
    if (!m_settings.serviceSpeed || (!m_speedStale && m_speedAge.isValid() && m_speedAge.elapsed() < kSpeedEveryMs))
        return;
    m_speedStale = false;
    m_speedAge.start();
    const Environment& env = Environment::current();
    QVector<double> minutes;
    try {
        // The window is the last hour, measured back from now.
        const db::ResultSet r = FSDM->DB->query(serviceSpeedStatement(env.now().addSecs(-3600), env.computerName));
        for (const QVector<QVariant>& row : r.rows) {
            const QDateTime ordered = row[0].toDateTime();
            const QDateTime prepared = row[1].toDateTime();
            if (ordered.isValid() && prepared.isValid())
                minutes << std::max<qint64>(0, ordered.secsTo(prepared)) / 60.0;
        }
    } catch (const DbError&) {
        return;  // figures wait for the next tick
    }
    m_speed = serviceSpeedOf(minutes);
}

// Sorts the waits, averages them and takes the 90th percentile by nearest rank; an empty list
// gives zero lines and leaves the other figures as ServiceSpeed starts them.
ServiceSpeed serviceSpeedOf(QVector<double> minutes)
{
    ServiceSpeed speed;
    speed.lines = int(minutes.size());
    if (minutes.isEmpty())
        return speed;
    std::sort(minutes.begin(), minutes.end());
    double sum = 0;
    for (double m : minutes)
        sum += m;
    speed.average = sum / double(minutes.size());
    // Nearest rank: the smallest waiting time that nine lines in ten did not exceed.
    const auto rank = std::size_t(std::ceil(0.9 * double(minutes.size())));
    // Example: ten waits give rank ceil(9) = 9, the ninth smallest at index 8; one wait gives rank
    // 1, index 0.
    speed.percentile90 = minutes[qsizetype(std::max<std::size_t>(rank, 1) - 1)];
    return speed;
}
