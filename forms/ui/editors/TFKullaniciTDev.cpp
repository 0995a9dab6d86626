/*
 * Edits the USER table behind the system password. New rows get their defaults, posts are checked
 * and deletes are confirmed through the user-definition helpers. The menu's password item opens
 * the password window for the current row's code.
 */
#include "forms/ui/editors/TFKullaniciTDev.h"

#include "data/SessionLink.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/stdform/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "forms/ui/login/TFSifreD.h"
#include "users/PasswordGuards.h"
#include "users/RightsEditing.h"
#include "users/UserDefinitions.h"

TFKullaniciTDev::TFKullaniciTDev(QWidget* parent) : TFStdDev(parent)
{
    RequireSystemPassword();
    setProperty(kAsksSystemPassword, true);
    setObjectName(QStringLiteral("FKullaniciTDev"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımları"));
    tDBG->eTableName = QStringLiteral("USER");
    tDBG->eOrder = QStringLiteral("KODU");
    tDBG->onNewRecord = [](db::DataSet& row) { startNewUserRow(row); };
    tDBG->beforePost = [](db::DataSet& row) { checkUserRow(row); };
    // The delete is confirmed on the list's connection, with the code of the row about to go.
    tDBG->beforeDelete = [this](db::DataSet& row) {
        ConfirmUserDelete(*tDBG->connection(), row.fieldByName(QStringLiteral("KODU"))->asString());
    };
    addEditorItem(bbislem, this, "btnSifreBelirle", QStringLiteral("Şifre Belirle"), [this] { setPassword(); });
}

void TFKullaniciTDev::prepareDataSets()
{
    // A connection already set is kept; only a list without one takes the session's.
    if (!tDBG->connection())
        tDBG->setConnection(sessionConnection());
    // prepareUserDefinitions runs once the connection is settled.
    prepareUserDefinitions();
}

void TFKullaniciTDev::setupFields()
{
    showEditorColumns(*tDBG, {{"KODU", "Kullanıcı Kodu"},
                              {"ADI", "Adı"},
                              {"YGRUBU", "Grup"},
                              {"GRUBU", "Grup Kodu"},
                              {"YETKISI", "Yetki Seviyesi"},
                              {"SUBEID", "Şube"},
                              {"DIL", "Dil"},
                              {"PASIF", "Pasif"}});
}

void TFKullaniciTDev::setPassword()
{
    // When maySetPasswordOf refuses the current row, no window opens.
    if (!maySetPasswordOf(*tDBG))
        return;
    TFSifreD::runFor(tDBG->fieldByName(QStringLiteral("KODU"))->asString());
}
