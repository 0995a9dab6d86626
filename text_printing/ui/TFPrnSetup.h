#pragma once
// "Ekran ve Yazici Ayarlari": screen and printer settings of this workstation and the standard
// output type of the session.

#include "forms/ui/TFSimple.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

class TFPrnSetup : public TFSimple {
    Q_OBJECT
public:
    explicit TFPrnSetup(QWidget* parent = nullptr);

    QLineEdit* EkranFontAdi;
    QComboBox* EkranFontBuyuklugu;
    QLineEdit* WinFontAdi;
    QLineEdit* WinFontBuyuklugu;
    QComboBox* WinSatirSayisi;
    QComboBox* DosSatirSayisi;
    QLineEdit* DosKoyuKomut;
    QLineEdit* DosDarKomut;
    QButtonGroup* CiktiTuru;

    void load();
    void save();

private:
    void chooseFont(QLineEdit* name, QWidget* size);
};
