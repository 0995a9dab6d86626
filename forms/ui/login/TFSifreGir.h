#pragma once
// "Şifre Giriş": asks for the system or an operation password.

#include "forms/ui/TFormML.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TFSifreGir : public TFormML {
    Q_OBJECT
public:
    explicit TFSifreGir(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* ESifre;
    QPushButton* BtnTamam;
    QPushButton* BtnVazgec;

    bool SifreGirildi = false;
    QString Sifre;

    // Shown modally with the caption; the typed text, or nothing when cancelled.
    static std::optional<QString> ask(const QString& caption);
};

// Makes this window the password prompt of the rights service.
void installPasswordWindow();
