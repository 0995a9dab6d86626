#pragma once
// The order board's work, apart from its window: the board statement of a station, the refresh
// with its ringing rule and kept focus, and the "prepared" action with the waiter notification.
// A refresh that cannot reach the database keeps the last lines and reports the outage; it never
// shows a dialog, so nothing stacks while the database is away.

#include <QDateTime>
#include <QObject>

class TDDSet;
class SoundPlayer;

// Settings of the board's look, read from the configuration at show time.
struct BoardSettings {
    int headerFontSize = 14;
    int oddRowFontSize = 14;
    int evenRowFontSize = 14;
    int scrollBarWidth = 50;
    int startStation = 0;
};

class OrderBoard : public QObject {
    Q_OBJECT
public:
    explicit OrderBoard(SoundPlayer* sound, QObject* parent = nullptr);

    enum Station { Food = 0, Drinks = 1, All = 2 };

    TDDSet* tSip;
    bool RovuAktif = false;

    static QString statementTemplate(bool rovuAktif);
    QString boardStatement(int station) const;

    // The show handler's work before the window applies the settings: columns, constraint,
    // connection and configuration.
    BoardSettings prepare();
    // Opens the board for a station; -1 leaves it closed.
    void selectStation(int station);
    int station() const { return m_station; }
    // The timer's refresh. Does nothing while the board is closed or busy.
    void refresh();
    // "Hazırlandı" on the focused line.
    void markPrepared();
    void MuzikCal();

    bool databaseDown() const { return m_databaseDown; }
    QDateTime lastGoodRefresh() const { return m_lastGood; }

signals:
    void databaseStateChanged(bool down);
    void refreshed();

private:
    void ensureSaatDefault();
    bool requeryKeepingFocus(int counter);
    void setDatabaseDown(bool down);
    bool postPreparedFlag();
    void reportSoundError(const QString& message);

    SoundPlayer* m_sound;
    int m_station = -1;
    bool m_busy = false;
    bool m_databaseDown = false;
    bool m_toldNothingSaved = false;
    bool m_soundErrorShown = false;
    QDateTime m_lastGood;
};

// Reads a configured size; a value that is no number gives the default.
int boardNumber(const QString& text, int def);
