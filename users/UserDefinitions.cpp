/*
 * Prepares USER for the user definitions list and applies its row rules: late columns are added, a
 * new row gets its defaults, a code is required, and checks run before a password is set.
 */
#include "users/UserDefinitions.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/schema/SchemaAssurance.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "users/PasswordGuards.h"
#include "users/RightsLevel.h"

namespace {
const QString kUserTable = QStringLiteral("USER");
}

void prepareUserDefinitions()
{
    AddColumnIfMissing(kUserTable, QStringLiteral("PASIF"), QStringLiteral("BIT"));
    AddColumnIfMissing(kUserTable, QStringLiteral("SIFRESIFRELI"), QStringLiteral("BIT"));
}

void startNewUserRow(db::DataSet& row)
{
    row.fieldByName(QStringLiteral("YETKISI"))->setValue(7);
    row.fieldByName(QStringLiteral("YGRUBU"))->setValue(false);
    // Module columns the table lacks are skipped through findField, so an older table still takes
    // the row.
    for (const char* module : {"ONBURO", "STOK", "SANTRAL", "POS", "MUHASEBE", "VORSA", "PERSONEL", "RAPORLAR", "SATINALMA",
                               "DUVRA", "PELVAR"})
        if (db::Field* field = row.findField(QLatin1String(module)))
            field->setValue(1);
}

void checkUserRow(db::DataSet& row)
{
    if (row.fieldByName(QStringLiteral("KODU"))->asString().trimmed().isEmpty())
        ShowError(Translate(QStringLiteral("Kullanıcı Kodunu Giriniz")));
}

bool maySetPasswordOf(const db::DataSet& row)
{
    // An empty list answers false with no message.
    if (row.isEmpty())
        return false;
    // Checked before the system password, so a group row asks for nothing.
    if (row.findField(QStringLiteral("YGRUBU"))->asBoolean()) {
        ShowMsg(Translate(QStringLiteral("Gruplar sisteme giriş yapmaz; şifre yalnız kullanıcılara verilir.")));
        return false;
    }
    // The refusal has already been shown by AskSystemPassword.
    if (!AskSystemPassword())
        return false;
    // Another user's password is the top of the ladder's, whatever the level is named for.
    if (!hasLevel(7)) {
        ShowMsg(Translate(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
        return false;
    }
    return true;
}
