/*
 * Shows a report's filter frame in a dialog, either as a plain OK and cancel editor of the
 * caller's settings or as a launcher with an output choice. ShowFilterForm prepares the dialog's
 * own frame from the caller's TfrmFilter, selects the definition's default output and runs the
 * dialog. It copies the edited settings back only on accept. In launcher mode, "Raporla" and
 * "Tasarla" work on the dialog's frame through FFilter. Tasarla closes the dialog and then runs
 * the report again from its stored form on a later event-loop pass.
 */
#include "reporting/ui/TFReportingToolFilter.h"

#include "platform/SilentAbort.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/RunReport.h"
#include "reporting/ui/TFReportingToolMain.h"
#include "reporting/ui/TFReportingToolPreview.h"
#include "reporting/ui/TfrmFilter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace reporting {

namespace {

// The radio items in their places (three columns) and the report type each stands for.
struct FormatItem {
    // UTF-8 caption; the '&' marks the keyboard mnemonic.
    const char* caption;
    // Used as the button's id in reportFormats, so checkedId() gives the report type directly.
    int type;
};
const FormatItem kFormats[] = {
    {"&1- Liste (Grid)", tnvrRTGrid},
    {"&4- Dinamik (Lazer)", tnvrRTDynLaser},
    {"&2- Liste (Önizle)", tnvrRTGridPre},
    {"&5- Özel Tasarım", tnvrRTCustom},
    {"&3- Dinamik (Text)", tnvrRTDynDotMatrix},
    {"&6- Excel'e Gönder", tnvrRTExcel},
    // The pivot is a report's default output too, so it can be chosen here as well.
    {"&7- Çapraz", tnvrRTPivot},
};

}  // namespace

TFReportingToolFilter::TFReportingToolFilter(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("TFReportingToolFilter"));
    setWindowTitle(QStringLiteral("Raporu Yenile"));
    auto* layout = new QVBoxLayout(this);
    frmFilter1 = new TfrmFilter(this);
    frmFilter1->setObjectName(QStringLiteral("frmFilter1"));
    layout->addWidget(frmFilter1, 1);

    pnlOkCancel = new QWidget(this);
    auto* okLayout = new QHBoxLayout(pnlOkCancel);
    okLayout->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), pnlOkCancel);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), pnlOkCancel);
    okLayout->addWidget(ok);
    okLayout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(pnlOkCancel);

    pnlReportFormats = new QWidget(this);
    pnlReportFormats->setObjectName(QStringLiteral("pnlReportFormats"));
    auto* formats = new QHBoxLayout(pnlReportFormats);
    rgReportFormat = new QGroupBox(QStringLiteral("Çıktı Şekli"), pnlReportFormats);
    auto* radios = new QGridLayout(rgReportFormat);
    reportFormats = new QButtonGroup(this);
    // Placed row by row, three to a row: index i goes to row i/3, column i%3. For example, entry 4
    // ("Dinamik (Text)") lands in row 1, column 1, and entry 6 ("Çapraz") starts row 2 alone.
    for (int i = 0; i < int(std::size(kFormats)); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kFormats[i].caption), rgReportFormat);
        reportFormats->addButton(radio, kFormats[i].type);
        radios->addWidget(radio, i / 3, i % 3);
    }
    formats->addWidget(rgReportFormat, 1);
    auto* buttons = new QVBoxLayout;
    btnTasarla = new QPushButton(QStringLiteral("&Tasarla"), pnlReportFormats);
    btnRaporla = new QPushButton(QStringLiteral("&Raporla"), pnlReportFormats);
    btnRaporla->setDefault(true);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), pnlReportFormats);
    buttons->addWidget(btnTasarla);
    buttons->addWidget(btnRaporla);
    buttons->addWidget(btnKapat);
    formats->addLayout(buttons);
    layout->addWidget(pnlReportFormats);
    connect(btnRaporla, &QPushButton::clicked, this, [this] { guarded([this] { raporla(); }); });
    connect(btnTasarla, &QPushButton::clicked, this, [this] { guarded([this] { tasarla(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 480);
}

int TFReportingToolFilter::chosenType() const
{
    // QButtonGroup::checkedId() is -1 when no radio is checked, which is clamped to 0 here.
    return std::max(reportFormats->checkedId(), 0);
}

void TFReportingToolFilter::chooseType(int type)
{
    // button() gives null for an id with no entry in kFormats, so such a type leaves the current
    // choice as it is.
    if (QAbstractButton* radio = reportFormats->button(type))
        radio->setChecked(true);
}

bool TFReportingToolFilter::ShowFilterForm(TfrmFilter& AFilter, bool AShowReportFormat, QWidget* parent)
{
    auto* dialog = new TFReportingToolFilter(parent);
    // The dialog must outlive exec() so that frmFilter1's settings can still be copied back;
    // deleteLater below frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // Starting reports, it stays open while the previews it opens are used.
    if (AShowReportFormat)
        dialog->setWindowModality(Qt::WindowModal);
    // Only one of the two button panels is shown, depending on the mode.
    dialog->pnlReportFormats->setVisible(AShowReportFormat);
    dialog->pnlOkCancel->setVisible(!AShowReportFormat);
    dialog->frmFilter1->PrepareFilter(AFilter.designer());
    dialog->frmFilter1->AssingSettings(AFilter);
    // Raporla and Tasarla read the settings as edited in this dialog, not the caller's untouched
    // copy.
    dialog->FFilter = dialog->frmFilter1;
    if (AFilter.designer()) {
        const int type = AFilter.designer()->DefaultReportType();
        // A default type above tnvrRTPivot falls back to the grid radio.
        dialog->chooseType(type <= tnvrRTPivot ? type : tnvrRTGrid);
    }
    const bool ok = dialog->exec() == QDialog::Accepted;
    if (ok)
        AFilter.AssingSettings(*dialog->frmFilter1);
    // Deferred so that nothing still running from the dialog's own event handling touches a
    // deleted object.
    dialog->deleteLater();
    return ok;
}

void TFReportingToolFilter::raporla()
{
    TNvrReportDesigner* definition = FFilter ? FFilter->designer() : nullptr;
    if (!definition)
        return;
    // The definition carries the chosen type into the preview as well as the explicit argument.
    definition->SelectedReportType = TNvrReportTypes(chosenType());
    // The preview stands on its own: the dialog blocks only the window it was opened from.
    TFReportingToolPreview::ShowReport(definition, FFilter, chosenType(), true, nullptr);
}

void TFReportingToolFilter::tasarla()
{
    TNvrReportDesigner* definition = FFilter ? FFilter->designer() : nullptr;
    if (!definition)
        return;
    TFReportingToolMain::DesignReport(definition, kLocalLibrary);
    // Copied out before reject(), so the queued call below needs nothing from this dialog, which
    // ShowFilterForm deletes once exec() returns.
    const QString guid = guidText(definition->ReportId());
    db::Connection* statement = definition->Cnn();
    db::Connection* list = definition->CnnList();
    QWidget* owner = parentWidget();
    // Ends exec() in ShowFilterForm with false, so the caller does not take back this dialog's
    // settings.
    reject();
    // The definition may have changed: the report starts again from its stored form.
    QTimer::singleShot(0, qApp, [guid, statement, list, owner] { guarded([&] { RunReport(guid, statement, list, owner); }); });
}

}  // namespace reporting
