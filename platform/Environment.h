#pragma once
// The machine and user the program runs for: clock, regional formats, computer name, user name and
// program folder. Everything reads them here, so tests can replace them and stay repeatable.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

class Environment {
public:
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    QString computerName;  // host name before the first ".", upper-cased, at most 15 characters
    QString userName;
    QString programFolder;                                   // the executable's folder unless replaced
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");  // regional short date
    QString timeFormat = QStringLiteral("HH:mm:ss");         // regional long time
    QChar decimalSeparator = QLatin1Char(',');

    QDateTime now() const { return clock(); }
    QDate today() const { return clock().date(); }

    static Environment fromSystem();
    // The regional formats of a locale. A machine with no region set (the C locale) keeps the
    // defaults above: its short date spells the month in English ("17 Dec 2026").
    void useRegionalFormats(const QLocale& locale);
    // Makes the C library keep the local time zone it read once. Without TZ set, every local
    // date-time conversion reads /etc/localtime again, and the board converts the time of every
    // line at each refresh. Call before any date-time work.
    static void keepTimeZoneLoaded();
    static QString computerNameFromHost(const QString& hostName);

    // The environment in force. Tests install their own with ScopedEnvironment.
    static Environment& current();
    static void install(const Environment& env);
};

// Replaces the environment for one scope and puts the previous one back.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const Environment& env);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    Environment m_previous;
};
