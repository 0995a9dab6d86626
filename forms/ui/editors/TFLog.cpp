/*
 * Shows the LOGLISTESI table newest first as a read-only list, and adds a multi-line memo for an
 * entry's content on the record page. The memo is made once, after the base class has built the
 * record editors, and is refilled from the current row each time the row changes. The two menu
 * commands read the current row's ISLEM, TABLOADI and ICERIK1 through current(), which gives an
 * empty string on an empty list, and each asks for a password before it acts.
 */
#include "forms/ui/editors/TFLog.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/stdform/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "session/LogRestore.h"
#include "users/PasswordGuards.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>


TFLog::TFLog(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FLog"));
    setWindowTitle(QStringLiteral("Log Listesi"));
    tDBG->eTableName = QStringLiteral("LOGLISTESI");
    tDBG->eOrder = QStringLiteral("LOGID DESC");
    // The log is the record of what users did: it is read, never edited.
    tDBG->eAllowedUpdateKinds = 0;
    addEditorItem(bbislem, this, "btnGeriAl", QStringLiteral("Silinen Kayıdı Geri Al"), [this] { restoreDeletedRecord(); });
    addEditorItem(bbislem, this, "btnRaporTasarim", QStringLiteral("SQL Rapor Tasarıma Gönder"), [this] { sendToReportDesigner(); });
}

void TFLog::buildRecordEditors()
{
    TFStdDev::buildRecordEditors();
    // Later builds return here, so the memo is made only once, and only while the dataset is open.
    if (m_content || !tDBG->isActive())
        return;
    // The base class's single-line editor of ICERIK1 is hidden so that the content appears only in
    // the memo.
    if (auto* line = findChild<QLineEdit*>(QStringLiteral("ICERIK1")))
        LC->setRowVisible(line, false);
    m_content = new QPlainTextEdit(this);
    m_content->setObjectName(QStringLiteral("mmICERIK1"));
    m_content->setReadOnly(true);
    LC->addRow(new QLabel(QStringLiteral("İçerik"), this), m_content);
    // Keeps the memo in step with whichever row the list or the navigation moves to.
    connect(tDBG, &db::DataSet::currentRowChanged, this, [this] { showContent(); });
    showContent();
}

void TFLog::showContent()
{
    if (m_content)
        m_content->setPlainText(current("ICERIK1"));
}

QString TFLog::current(const char* column) const
{
    return tDBG->isEmpty() ? QString() : tDBG->fieldByName(QLatin1String(column))->asString();
}

void TFLog::restoreDeletedRecord()
{
    if (tDBG->isEmpty() || !AskSystemPassword())
        return;
    // Requeries the list only when the restore reports success.
    if (RestoreDeletedRecord(current("ISLEM"), current("TABLOADI"), current("ICERIK1")))
        AFilitre();
}

void TFLog::sendToReportDesigner()
{
    const QString sql = DesignerQueryText(current("ISLEM"), current("ICERIK1"));
    // An empty statement stops here before any password prompt.
    if (sql.isEmpty() || !AskOperationPassword(QStringLiteral("Rapor Tasarıma Giriş Şifresi")))
        return;
    callService(stdFormServices().openLegacyReportDesigner, QStringLiteral("Rapor Tasarım"), static_cast<QObject*>(this), sql);
}

void TFLog::setupFields()
{
    showEditorColumns(*tDBG, {{"LOGID", "Log ID"},
                              {"TARIH", "Tarih"},
                              {"SAAT", "Saat"},
                              {"KULLANICI", "Kullanıcı"},
                              {"ISLEM", "İşlem"},
                              {"TABLOADI", "Dosya"},
                              {"ICERIK1", "İçerik"},
                              {"KAYITNO", "Kayıt No"},
                              {"DEGISIKLIK", "Değişiklik"}});
}
