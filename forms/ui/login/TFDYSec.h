#pragma once
// "Database Operations": the embedded database files (the desktop database of old) and a SQL
// Server's databases; the choice goes to Database.Ini, and a new database can be made on either.

#include "forms/ui/TFormML.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class TFDYSec : public TFormML {
    Q_OBJECT
public:
    // atStartUp: chosen while the session's connection is being made; nothing may use it then,
    // and the login follows once it is open.
    explicit TFDYSec(bool atStartUp, QWidget* parent = nullptr);

    QTabWidget* Pages;
    // Embedded page
    QListWidget* LFiles;
    QLineEdit* ENewFile;
    QPushButton* BtnNewFile;
    // SQL Server page
    QLineEdit* EServer;
    QLineEdit* EUser;
    QLineEdit* EPassword;
    QPushButton* BtnShowDBs;
    QListWidget* LDatabases;
    QGroupBox* GNewDatabase;
    QLabel* LNewName;
    QLineEdit* ENewDatabase;
    QPushButton* BtnCreate;
    QPushButton* BtnSec;
    QPushButton* BtnVazgec;

    void BtnSecClick();
    void BtnShowDBsClick();
    void BtnCreateClick();
    void BtnNewFileClick();
    void LNewNameClick();
    bool chosen() const { return m_chosen; }

    // The chooser the program installs for a start-up without settings.
    static bool chooseAtStartUp();
    // The window opened from a running program: the session switches to the choice, and the user
    // goes on only when he still passes the login there. True when a database was chosen.
    static bool chooseAfterStartUp();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* embeddedPage();
    QWidget* serverPage();
    bool listDatabases();
    void finishChoice(bool created);
    std::function<void()> enterActionOf(QObject* field);
    bool m_atStartUp;
    bool m_chosen = false;
    bool m_listed = false;
};
