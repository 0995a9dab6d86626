#include "forms/ui/editors/TFYetkiTDev.h"

#include "data/SessionLink.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/ui/editors/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "forms/ui/editors/LookupBox.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "users/Rights.h"
#include "users/RightsEditing.h"

#include <QLabel>

TFYetkiTDev::TFYetkiTDev(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FYetkiTDev"));
    setWindowTitle(QStringLiteral("Yetki Tanımlama"));
    tDBG->eTableName = QStringLiteral("USERD");
    tDBG->eOrder = QStringLiteral("KODU");
    tDBG->onNewRecord = [](db::DataSet& row) {
        row.fieldByName(QStringLiteral("FORM"))->setValue(formServices().currentFormCaption);
    };
    // The editing user's own next check reads the rows just written; other stations at their next login.
    tDBG->afterPost = [](db::DataSet&) { ClearRightsCache(); };
    tDBG->afterDelete = [](db::DataSet&) { ClearRightsCache(); };
    m_lookups = std::make_unique<ListLookups>(
        *tDBG, QVector<ListLookup>{{QStringLiteral("ADI"), QStringLiteral("KODU"), QStringLiteral("USER"), QStringLiteral("KODU"),
                                    QStringLiteral("ADI"), {}}});
    m_lookups->filterThrough(*listGrid()->filterRow());
    addEditorItem(bbislem, this, "btnKullanicilariEkle", QStringLiteral("Kullanıcıları Ekle"), [this] { addUsers(); });
    addEditorItem(bbislem, this, "btnGruplariEkle", QStringLiteral("Grupları Ekle"), [this] { addGroups(); });
    addEditorItem(bbislem, this, "btnTumYetkiVer", QStringLiteral("Kullanıcıya Tüm Yetkileri Ver"), [this] { setAllRights(true); });
    addEditorItem(bbislem, this, "btnTumYetkiAl", QStringLiteral("Kullanıcıdan Tüm Yetkileri Al"), [this] { setAllRights(false); });
}

void TFYetkiTDev::addUsers()
{
    if (!ConfirmMsg(Translate(QStringLiteral("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"))))
        return;
    AddUsersToRights(*tDBG->connection(), formServices().currentFormCaption);
    AFilitre();
}

void TFYetkiTDev::addGroups()
{
    if (!ConfirmMsg(Translate(QStringLiteral("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?"))))
        return;
    AddGroupsToRights(*tDBG->connection(), formServices().currentFormCaption);
    AFilitre();
}

void TFYetkiTDev::setAllRights(bool granted)
{
    SetAllRightsOfRow(*tDBG, granted);
}

void TFYetkiTDev::prepareDataSets()
{
    if (!tDBG->connection())
        tDBG->setConnection(sessionConnection());
    m_lookups->prepare();
}

void TFYetkiTDev::setupFields()
{
    m_lookups->opened();
    showEditorColumns(*tDBG, {{"USERDID", "ID", false},
                              {"USERID", "Kullanıcı ID", false},
                              {"FGRUBU", "Form Grubu", false},
                              {"KODU", "Grup Kodu"},
                              {"ADI", "Grup Adı"},
                              {"FORM", "Form Adı"},
                              {"LISTE", "Liste"},
                              {"EKLE", "Ekle"},
                              {"YENILE", "Yenile"},
                              {"SIL", "Sil"},
                              {"SEC", "Seç"},
                              {"COGALT", "Çoğalt"},
                              {"YAZDIR", "Yazdır"},
                              {"DETAY", "Detay"},
                              {"RAPOR", "Listele"},
                              {"GORUNTULE", "Görüntüle", false}});
}

void TFYetkiTDev::buildRecordEditors()
{
    TFStdDev::buildRecordEditors();
    attachLookupBox(LC, QStringLiteral("KODU"), [this] {
        return codeNameRows(tDBG->connection(), QStringLiteral("SELECT KODU, ADI FROM [USER] ORDER BY KODU"));
    });
}

void TFYetkiTDev::showEvent(QShowEvent* event)
{
    TFStdDev::showEvent(event);
    // After the base has read the form's settings row, whose list caption would win otherwise.
    if (formServices().currentFormCaption.isEmpty())
        return;
    CTSG = formServices().currentFormCaption + QLatin1Char(' ') + Translate(QStringLiteral("Yetkileri"), false);
    if (currentPage() == 0)
        mnuFormCaption->setText(CTSG);
}

void TFYetkiTDev::FormClose()
{
    TFStdDev::FormClose();
    ClearRightsCache();
}
