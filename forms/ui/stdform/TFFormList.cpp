#include "forms/ui/stdform/TFFormList.h"

#include "data/SqlHelpers.h"
#include "data/TDDSet.h"
#include "forms/stdform/DescendantRules.h"
#include "platform/SilentAbort.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"

#include <QAction>
#include <QMenu>

TFFormList::TFFormList(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FFormList"));
    setWindowTitle(QStringLiteral("Form Listesi"));
    // Older databases have a narrower TABSQL; on others the statement fails and nothing changes.
    if (FSDM)
        RunSQLQuiet(formListAlterSql());
    tDBG->eTableName = QStringLiteral("FORMLAR");
    tDBG->eOrder = QStringLiteral("FORMADI");
    tDBG->onNewRecord = [](db::DataSet& row) { formListNewRow(row, ListRecordCount); };
    DETAYTABLO = QStringLiteral("FORMDETAY");
    DETAYKEY = QStringLiteral("FORMADI");
    MASTERKEY = QStringLiteral("FORMADI");
    KayitSayfasiAktif = true;
    QAction* clear = bbislem->addAction(QStringLiteral("Tasarlanan Alanları Temizle"));
    clear->setObjectName(QStringLiteral("btnDetayTemizle"));
    connect(clear, &QAction::triggered, this, [this] { guarded([this] { clearDetails(); }); });
    bbislem->menuAction()->setVisible(true);
}

void TFFormList::clearDetails()
{
    if (!TDBD->isActive())
        setActivePage(2);
    clearFormDetails(*TDBD);
}
