#pragma once
// The report action dialog: show on screen, print, mail or design the report, or cancel; besides
// those, fetch the report's current file from the supplier's site or publish it there. The caller
// acts on the modal result.

#include "forms/ui/TFormML.h"

class QPushButton;

class TFRSor : public TFormML {
    Q_OBJECT
public:
    enum Result { ShowOnScreen = 11, Cancel = 12, Design = 13, Print = 14, Mail = 15 };

    explicit TFRSor(QWidget* parent = nullptr);

    // The report's file (its name is used; a folder before it is dropped): the design button's hint
    // and the file the transfers take from and put in "FR3\".
    void setReportFile(const QString& fileName);
    QString reportFile() const { return m_reportFile; }

    QPushButton* btnEkran;
    QPushButton* btnYazdir;
    QPushButton* btnMail;
    QPushButton* btnDizayn;
    QPushButton* btnVazgec;
    QPushButton* btnGuncelle;
    QPushButton* btnUpload;

    // Esc and the title bar's close answer "&Vazgeç", never a choice of output.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString transferEntry() const;
    void updateFromSite();
    void uploadToSite();

    QString m_reportFile;
};

// Registers the dialog by class name for the form services (ShowFormModal).
void RegisterReportActionDialog();
