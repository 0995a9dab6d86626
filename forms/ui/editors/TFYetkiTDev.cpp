#include "forms/ui/editors/TFYetkiTDev.h"

#include "data/SessionLink.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/stdform/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "forms/ui/editors/LookupBox.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "users/Rights.h"
#include "users/RightsEditing.h"
#include "users/PasswordGuards.h"

#include <QLabel>

TFYetkiTDev::TFYetkiTDev(QWidget* parent) : TFStdDev(parent)
{
    // Whichever road opens it (the menu, a form's button or shortcut, a program's own call), the
    // system password comes first; without it the window is not made.
    RequireSystemPassword();
    setProperty(kAsksSystemPassword, true);
    setObjectName(QStringLiteral("FYetkiTDev"));
    setWindowTitle(QStringLiteral("Yetki Tanımlama"));
    tDBG->eTableName = QStringLiteral("USERD");
    tDBG->eOrder = QStringLiteral("KODU");
    tDBG->onNewRecord = [this](db::DataSet& row) {
        if (!m_form.isEmpty())
            row.fieldByName(QStringLiteral("FORM"))->setValue(m_form);
    };
    // A row for no form answers nobody's rights test.
    tDBG->beforePost = [](db::DataSet& row) {
        if (row.fieldByName(QStringLiteral("FORM"))->asString().trimmed().isEmpty())
            RefuseWithoutForm();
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
    if (m_form.isEmpty())
        RefuseWithoutForm();
    if (!ConfirmMsg(Translate(QStringLiteral("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"))))
        return;
    AddUsersToRights(*tDBG->connection(), m_form);
    AFilitre();
}

void TFYetkiTDev::addGroups()
{
    if (m_form.isEmpty())
        RefuseWithoutForm();
    if (!ConfirmMsg(Translate(QStringLiteral("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?"))))
        return;
    AddGroupsToRights(*tDBG->connection(), m_form);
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

// Each opening of the list is for the form its opener named last (a form's rights command sets it,
// the menu clears it), so an editor already open follows the new opening, heading and rows alike.
void TFYetkiTDev::setupFields()
{
    if (!m_listCaptionRead) {
        m_listCaption = CTSG;  // the settings row's, read before the first opening
        m_listCaptionRead = true;
    }
    m_form = formServices().currentFormCaption;
    showHeading();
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
    // Opened for no form, the form of a new row is chosen among those that have rights, or typed.
    attachLookupBox(LC, QStringLiteral("FORM"), [this] {
        return codeNameRows(tDBG->connection(),
                            QStringLiteral("SELECT DISTINCT FORM, FORM FROM USERD WHERE FORM IS NOT NULL AND FORM<>'' ORDER BY FORM"));
    });
}

void TFYetkiTDev::showHeading()
{
    CTSG = m_form.isEmpty() ? m_listCaption : m_form + QLatin1Char(' ') + Translate(QStringLiteral("Yetkileri"), false);
    if (currentPage() == 0)
        mnuFormCaption->setText(CTSG.isEmpty() ? windowTitle() : CTSG);
}

void TFYetkiTDev::FormClose()
{
    TFStdDev::FormClose();
    ClearRightsCache();
}
