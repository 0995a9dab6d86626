#pragma once
// "Şifre Değiştirme": the user's password change.

#include "forms/ui/TFormML.h"

class QLineEdit;
class QPushButton;

class TFSifreD : public TFormML {
    Q_OBJECT
public:
    explicit TFSifreD(QWidget* parent = nullptr);

    QLineEdit* EKodu;
    QLineEdit* EEski;
    QLineEdit* EYeni;
    QLineEdit* EYeniTekrar;
    QPushButton* BtnDegistir;

    void BtnDegistirClick();
    bool changed() const { return m_changed; }

    // Shown modally for the session user; true when a new password was saved.
    static bool run();
    // For the given user (the user definitions set a new user's first password this way).
    static bool runFor(const QString& userCode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_changed = false;
};
