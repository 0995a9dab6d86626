#pragma once
// "Login": user code, password, language and, on SQL Server, the company to work in. Closing it
// without a successful login ends the program.

#include "forms/ui/TFormML.h"
#include "users/LoginService.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class TFLogin2 : public TFormML {
    Q_OBJECT
public:
    explicit TFLogin2(QWidget* parent = nullptr);

    QLabel* LKodu;
    QLabel* LSifre;
    QLabel* LDil;
    QLabel* LSirket;
    QLineEdit* EKodu;
    QLineEdit* ESifre;
    QComboBox* CDil;
    QComboBox* CSirket;
    QPushButton* BtnTamam;
    QPushButton* BtnVazgec;

    LoginService& service() { return m_service; }

    void BtnTamamClick();
    void BtnVazgecClick();
    void EKoduExit();

    // Shows the login modally; true when somebody logged in. The session's modules are translated
    // into the chosen language afterwards.
    static bool run();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillLanguages();
    void fillCompanies();
    void useChosenCompany();

    LoginService m_service;
    QFormLayout* m_fields;
    bool m_prepared = false;
    bool m_closing = false;
};
