#pragma once
// "Raporu Yenile": the filter frame of a report in a dialog, with OK and cancel, or with the output
// choice and "Tasarla", "Raporla" and "Kapat" when the report is started from it.

#include "forms/ui/TFormML.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QWidget;

namespace reporting {

class TfrmFilter;

class TFReportingToolFilter : public TFormML {
    Q_OBJECT
public:
    explicit TFReportingToolFilter(QWidget* parent = nullptr);

    // Shows the dialog on AFilter's definition with AFilter's settings; on OK the settings go back
    // into AFilter. With AShowReportFormat the dialog starts reports and never ends with OK.
    static bool ShowFilterForm(TfrmFilter& AFilter, bool AShowReportFormat, QWidget* parent = nullptr);

    TfrmFilter* frmFilter1;
    TfrmFilter* FFilter = nullptr;
    QWidget* pnlOkCancel;
    QWidget* pnlReportFormats;
    QGroupBox* rgReportFormat;
    QButtonGroup* reportFormats;
    QPushButton* btnTasarla;
    QPushButton* btnRaporla;
    QPushButton* btnKapat;

    int chosenType() const;
    void chooseType(int type);

private:
    void raporla();
    void tasarla();
};

}  // namespace reporting
