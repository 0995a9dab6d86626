/*
 * Builds the report action dialog. Five buttons end the modal loop with their Result code. Two
 * others leave the dialog open and run a file transfer of the report file after a password or code
 * check. The file name the caller sets supplies the design button's tooltip when the dialog is
 * shown and the remote entry both transfers use.
 */
#include "reporting/ui/TFRSor.h"

#include "forms/ui/opening/FormOpening.h"
#include "messaging/ftp/FileTransfer.h"
#include "platform/SilentAbort.h"
#include "users/PasswordGuards.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>

namespace {

QPushButton* rsorButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Only btnEkran answers Enter; the other buttons never become the default on focus.
    button->setAutoDefault(false);
    button->setMinimumSize(128, 32);
    return button;
}

}  // namespace

TFRSor::TFRSor(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FRSor"));
    setWindowTitle(QStringLiteral("Rapor"));

    btnEkran = rsorButton("btnEkran", QStringLiteral("&Ekranda Göster"), this);
    btnYazdir = rsorButton("btnYazdir", QStringLiteral("&Yazdır"), this);
    btnMail = rsorButton("btnMail", QStringLiteral("E-&Mail"), this);
    btnDizayn = rsorButton("btnDizayn", QStringLiteral("&Dizayn"), this);
    btnVazgec = rsorButton("btnVazgec", QStringLiteral("&Vazgeç"), this);
    btnGuncelle = rsorButton("btnGuncelle", QStringLiteral("Güncelle"), this);
    btnGuncelle->setToolTip(QStringLiteral("FTP den Güncelle"));
    btnUpload = rsorButton("btnUpload", QStringLiteral("&Upload"), this);
    btnEkran->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(btnEkran, 0, 0);
    grid->addWidget(btnYazdir, 0, 1);
    grid->addWidget(btnMail, 0, 2);
    grid->addWidget(btnDizayn, 1, 0);
    grid->addWidget(btnGuncelle, 1, 1);
    grid->addWidget(btnUpload, 1, 2);
    grid->addWidget(btnVazgec, 2, 2);
    grid->setRowMinimumHeight(2, 40);

    // Maps each closing button to its Result code.
    const std::pair<QPushButton*, int> results[] = {
        {btnEkran, ShowOnScreen}, {btnVazgec, Cancel}, {btnDizayn, Design}, {btnYazdir, Print}, {btnMail, Mail}};
    for (const auto& [button, result] : results)
        connect(button, &QPushButton::clicked, this, [this, r = result] { done(r); });
    connect(btnGuncelle, &QPushButton::clicked, this, [this] { guarded([this] { updateFromSite(); }); });
    connect(btnUpload, &QPushButton::clicked, this, [this] { guarded([this] { uploadToSite(); }); });
}

void TFRSor::setReportFile(const QString& fileName)
{
    // Backslashes become slashes so QFileInfo drops a Windows folder, e.g. "C:\rpt\a.fr3" gives
    // "a.fr3".
    m_reportFile = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

void TFRSor::reject()
{
    // Ends with Cancel (12) instead of QDialog's own rejected code (0).
    done(Cancel);
}

void TFRSor::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    // Set at show time so a file set after construction still appears.
    btnDizayn->setToolTip(m_reportFile);
    btnEkran->setFocus();
}

QString TFRSor::transferEntry() const
{
    // For "a.fr3" the entry is "FR3\a.fr3".
    return QStringLiteral("FR3\\") + m_reportFile;
}

void TFRSor::updateFromSite()
{
    // Downloads only when the system password is confirmed; the upload below likewise needs the
    // upload code.
    if (AskSystemPassword())
        DownloadFiles(transferEntry(), QString());
}

void TFRSor::uploadToSite()
{
    if (AskUploadCode())
        UploadFiles(transferEntry(), QString());
}

void RegisterReportActionDialog()
{
    RegisterFormClass<TFRSor>();
}
