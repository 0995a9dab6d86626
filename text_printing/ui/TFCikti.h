#pragma once
// "Rapor Çiktisi": a text report on screen in a fixed-pitch font, with the function keys to save,
// open, change the font, print through the graphical printer or as raw text, mail and set up.

#include "forms/ui/TFormML.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;

class TFCikti : public TFormML {
    Q_OBJECT
public:
    explicit TFCikti(QWidget* parent = nullptr);

    QPlainTextEdit* M;
    QLineEdit* ESS;  // lines per page of the graphical print
    QLineEdit* EFB;  // font size of the graphical print
    QToolBar* ToolBar;
    QStatusBar* StatusBar;
    QString Header1;  // the column headers the generator left for the raw print
    QString Header2;

    void setLines(const QStringList& lines);
    QStringList lines() const;
    // Screen font, lines and size from the workstation settings.
    void applySettings();

    void Kaydet();                   // F1
    void FontDegistir();             // F2
    void Ac();                       // F3
    void GrafikYazdir();             // F4
    void TextYazdir();               // F5
    void ExcelBilgi();               // F6
    void MailGonder();               // F7: the report as an attached file
    void Ayarlar();                  // F8

    // The output window of the generator: modal, freed afterwards.
    static void showReport(const QString& caption, const QStringList& lines, const QString& header1, const QString& header2);
    // The window on screen now, for the settings dialog to refresh.
    static TFCikti* current();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addKey(const QString& text, const QString& hint, int key, void (TFCikti::*slot)());
    void setPrintActionsEnabled(bool enabled);

    QList<QAction*> m_keys;
    QList<QAction*> m_printActions;
};
