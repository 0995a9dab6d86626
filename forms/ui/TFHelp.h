#pragma once
// The help window: the help text of a form and the user's own notes, from files named after it in
// the "Help" folder beside the program.

#include "forms/ui/TFormML.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

class TFHelp : public TFormML {
    Q_OBJECT
public:
    explicit TFHelp(QWidget* parent = nullptr);

    // The one help window, created on first use, showing the named help file.
    static TFHelp* showFor(const QString& helpFile);

    QLabel* LDosya;  // the help file name
    QTabWidget* pages;
    QTextEdit* HelpText;
    QTextEdit* KullaniciText;
    QPushButton* BtnKapat;

    void KaydetClick();
    void Yazlabilir1Click();
    void BtnKapatClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString helpPath() const;
    void saveTexts();
};
