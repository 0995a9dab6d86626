#pragma once
// The order board's work, apart from its window: the board statement of a station, the refresh
// with its ringing rule and kept focus, and the "prepared" action with the waiter notification.
// A refresh that cannot reach the database keeps the last lines and reports the outage; it never
// shows a dialog, so nothing stacks while the database is away. A database that is away when the
// board comes up is waited for the same way: the show handler's database steps run at the first
// tick that finds it, and the settings are read then.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>

class TDDSet;
class SoundPlayer;
class ChangeProbe;
class WaiterOutbox;
class QTimer;
namespace db {
class DbError;
class Connection;
}  // namespace db

// Settings of the board's look, read from the configuration at show time.
struct BoardSettings {
    int headerFontSize = 14;
    int oddRowFontSize = 14;
    int evenRowFontSize = 14;
    int scrollBarWidth = 50;
    int startStation = 0;
    // Additions of the kitchen's own choosing, each switched in "Siparis", all on by default.
    bool instantRefresh = true;  // new lines within a second
    bool waitingTime = true;     // the waiting column and its colours
    int warnMinutes = 10;
    int alarmMinutes = 20;
    bool keys = true;          // bump bar keys
    bool recall = true;        // "Geri Al"
    bool allDay = true;        // the all-day counts panel
    bool outbox = true;        // messages kept until the hub took them
    bool serviceSpeed = true;  // average and 90th percentile on the title
};

// Waiting times of the lines prepared in the last hour, in minutes.
struct ServiceSpeed {
    int lines = 0;
    double average = 0;
    double percentile90 = 0;
};
ServiceSpeed serviceSpeedOf(QVector<double> minutes);

// A line prepared at this station today, as "Geri Al" offers it.
struct PreparedLine {
    int counter = 0;
    QString tableNo;
    QString product;
    double quantity = 0;
    QDateTime preparedAt;
};

class OrderBoard : public QObject {
    Q_OBJECT
public:
    explicit OrderBoard(SoundPlayer* sound, QObject* parent = nullptr);
    ~OrderBoard() override;

    enum Station { Food = 0, Drinks = 1, All = 2 };
    // Ok; Outage: the database does not answer; ReadError: it answers, but the board statement fails.
    enum class State { Ok, Outage, ReadError };

    // Fields the design layout starts hidden; the grid still lists them, so the cook can show them.
    static const QStringList& hiddenAtStart();

    TDDSet* tSip;
    bool RovuAktif = false;

    static QString statementTemplate(bool rovuAktif);
    QString boardStatement(int station) const;

    // The show handler's work before the window applies the settings: columns, constraint,
    // connection and configuration. With the database away it gives the defaults, reports the
    // outage, and the refresh tries again at each tick (prepared() tells when it succeeded).
    BoardSettings prepare();
    bool isPrepared() const { return m_prepared; }
    // Opens the board for a station; -1 leaves it closed.
    void selectStation(int station);
    int station() const { return m_station; }
    // The timer's refresh. Does nothing while the board is closed or busy.
    void refresh();
    // "Hazırlandı" on the focused line.
    void markPrepared();
    void MuzikCal();

    const BoardSettings& settings() const { return m_settings; }
    // Between the ticks: a cheap check for changes (a requery at once when there are) and the
    // waiter messages that wait for the hub.
    void watch();
    QTimer* watchTimer() const { return m_watch; }
    WaiterOutbox* outbox() const { return m_outbox; }
    // Runs after the flag and the message row are committed, before the hub hears of it.
    std::function<void()> afterStoreHook;

    // "Geri Al": the last lines prepared at this workstation today, newest first.
    QVector<PreparedLine> recallCandidates(int limit = 10);
    // Puts a prepared line back on the board (logged); the waiter is not told a second time.
    bool recall(int counter);
    // Total quantity of each product over the lines on the board, by product name.
    QVector<QPair<QString, double>> allDayCounts() const;
    ServiceSpeed serviceSpeed() const { return m_speed; }
    // Minutes the line at that row has waited since it was ordered; -1 without a time.
    int waitingMinutes(int row) const;
    static QString serviceSpeedStatement(const QDateTime& since, const QString& computer);
    static QString recallStatement(const QDate& day, const QString& computer, int limit);
    // Gives the order lines' SAAT column its server default; a default it already has is kept
    // quietly, any other failure is shown.
    static void ensureSaatDefault(db::Connection& connection);

    State state() const { return m_state; }
    bool databaseDown() const { return m_state == State::Outage; }
    // What the cook may read under the banner: the server's message, or why the start-up failed.
    QString stateDetail() const { return m_detail; }
    void setOutageDetail(const QString& text);
    QDateTime lastGoodRefresh() const { return m_lastGood; }

signals:
    void databaseStateChanged(bool down);
    void refreshed();
    // The show handler's database steps ran late (the database answered after the start).
    void prepared(const BoardSettings& settings);

private:
    bool databaseAnswers();
    BoardSettings prepareDatabase();
    void retryPrepare();
    bool requeryKeepingFocus(int counter);
    void setDatabaseDown(bool down);
    void setState(State state, const QString& detail);
    void reportReadFailure(const db::DbError& error);
    enum class PostResult { Posted, Gone, Failed };
    PostResult postFlag();
    void postFailed(PostResult result);
    void stampPrepared(int counter, db::Connection* connection);
    void prepareWithOutbox(int counter, const QString& message, const QString& waiter);
    void prepareDirect(int counter, const QString& message, const QString& waiter);
    void focusLineAfter();
    void readAdditions(BoardSettings& settings);
    void measureServiceSpeed();
    void reportSoundError(const QString& message);

    SoundPlayer* m_sound;
    int m_station = -1;
    bool m_busy = false;
    bool m_prepared = false;
    State m_state = State::Ok;
    QString m_detail;
    QSet<QString> m_loggedErrors;
    BoardSettings m_settings;
    ChangeProbe* m_probe = nullptr;
    WaiterOutbox* m_outbox;
    QTimer* m_watch;
    ServiceSpeed m_speed;
    bool m_speedStale = true;
    QElapsedTimer m_speedAge;
    bool m_toldNothingSaved = false;
    bool m_soundErrorShown = false;
    QDateTime m_lastGood;
};
