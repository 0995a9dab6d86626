#pragma once
// The program's main window as the session and the login reach it: the status line, the idle timer,
// the labels naming who logged in and since when, and a passing notice in its lower right corner.
// The session and the login lie below every window, so the program installs its main window here;
// with nothing installed (the board, tools, tests) each call does nothing.

#include <QString>

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // A status bar panel: 0 for passing messages, 1 for the session line.
    virtual void showStatus(const QString& text, int panel) = 0;
    // The idle timer that brings the login back after a long pause; a window without one ignores it.
    virtual void setIdleTimerEnabled(bool enabled) = 0;
    // "Kullanıcı : ..." and "Login Saati : ..." (LBLGirisKullanici, LBLLoginSaati).
    virtual void setLoginLabels(const QString& userText, const QString& timeText) = 0;
    // A notice with a title at the window's lower right corner, gone after the given seconds.
    virtual void showNotice(const QString& title, const QString& text, int seconds) = 0;

    // nullptr when no main window is installed.
    static MainWindowLink* current();
    // The window installs itself; nullptr removes it.
    static void install(MainWindowLink* window);
};

// Writes the text into the main window's status line panel, when there is such a window.
void ShowStatus(const QString& text, int panel = 0);
