/*
 * Sets up the form list editor on top of TFStdDev. The list reads FORMLAR ordered by FORMADI. The
 * detail page shows FORMDETAY rows linked to the list row on FORMADI. New rows are filled by
 * formListNewRow using the session's list record count, and an item in the operations menu clears
 * the current form's designed fields.
 */
#include "forms/ui/stdform/TFFormList.h"

#include "data/SqlHelpers.h"
#include "data/TDDSet.h"
#include "forms/stdform/DescendantRules.h"
#include "forms/stdform/EditorColumns.h"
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
    // These must be set before the first show, since showEvent opens the list from eTableName and
    // eOrder.
    tDBG->eTableName = QStringLiteral("FORMLAR");
    tDBG->eOrder = QStringLiteral("FORMADI");
    tDBG->onNewRecord = [](db::DataSet& row) { formListNewRow(row, sessionSettings().ListRecordCount); };
    // Set before the settings row is read, so applyFormValues keeps these detail keys instead of
    // the stored ones.
    DETAYTABLO = QStringLiteral("FORMDETAY");
    DETAYKEY = QStringLiteral("FORMADI");
    MASTERKEY = QStringLiteral("FORMADI");
    // The record page is on, so RecordShow moves to it even when no editors were built.
    KayitSayfasiAktif = true;
    QAction* clear = bbislem->addAction(QStringLiteral("Tasarlanan Alanları Temizle"));
    clear->setObjectName(QStringLiteral("btnDetayTemizle"));
    connect(clear, &QAction::triggered, this, [this] { guarded([this] { clearDetails(); }); });
    bbislem->menuAction()->setVisible(true);
}

void TFFormList::clearDetails()
{
    // The detail set is opened through page 2, where PCChange calls openDetail and links it to the
    // current list row by FORMADI. This way only that form's FORMDETAY rows are open before they
    // are cleared.
    if (!TDBD->isActive())
        setActivePage(2);
    clearFormDetails(*TDBD);
}

// Every setting of a form's row, by a name its user reads.
void TFFormList::setupFields()
{
    // setupFields runs from fieldsOpened after every open of the list, so these captions come back
    // on each reopen; each pair gives a FORMLAR column and the caption it is shown under.
    showEditorColumns(*tDBG, {{"FORMADI", "Form Adı"},
                              {"CAPTION", "Başlık"},
                              {"CLASSNAME", "Sınıf"},
                              {"ETABLENAME", "Tablo"},
                              {"EFILTER", "Filtre"},
                              {"EORDER", "Sıralama"},
                              {"ZORUNLUALAN", "Zorunlu Alanlar"},
                              {"KAYITSAYFASIAKTIF", "Kayıt Sayfası"},
                              {"LGIRIS", "Listeden Giriş"},
                              {"DGIRIS", "Detaydan Giriş"},
                              {"MAXKAYIT", "En Çok Kayıt"},
                              {"TARIHALANI", "Tarih Alanı"},
                              {"TARIHARALIGI", "Tarih Aralığı"},
                              {"TABALAN", "Sekme Alanı"},
                              {"DETAYTABLO", "Detay Tablo"},
                              {"DETAYKEY", "Detay Anahtar"},
                              {"MASTERKEY", "Ana Anahtar"},
                              {"LBASLIK", "Liste Başlığı"},
                              {"KBASLIK", "Kayıt Başlığı"},
                              {"DBASLIK", "Detay Başlığı"},
                              {"ECOLUMNS", "Kolonlar"},
                              {"TABGENISLIK", "Sekme Genişliği"},
                              {"TABSQL", "Sekme SQL"},
                              {"TABS", "Sekmeler"},
                              {"TASARIMAKTIF", "Tasarım Aktif"},
                              {"WSTATE", "Pencere Durumu"},
                              {"WIDTH", "Genişlik"},
                              {"HEIGHT", "Yükseklik"},
                              {"FLEFT", "Sol"},
                              {"FTOP", "Üst"},
                              {"ETIKETLER", "Etiketler"}});
}
