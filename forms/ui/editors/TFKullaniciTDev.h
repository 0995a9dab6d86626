#pragma once
// "Kullanıcı Tanımları": the users and rights groups of USER (a group is a row with YGRUBU set; a
// user's group code names one). Behind the system password, as the rights editor is: a user here
// could otherwise raise his own level. Passwords are set only through the password window, which
// stores them encoded and never shows them; the list has no password column.

#include "forms/ui/stdform/TFStdDev.h"

class TFKullaniciTDev : public TFStdDev {
    Q_OBJECT
public:
    explicit TFKullaniciTDev(QWidget* parent = nullptr);

    // "Şifre Belirle" on the current user row.
    void setPassword();

protected:
    void prepareDataSets() override;
    void setupFields() override;
};
