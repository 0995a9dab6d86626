#include "forms/ui/editors/TFConfig.h"

#include "data/SqlHelpers.h"
#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/stdform/EditorColumns.h"
#include "platform/ProgramIdentity.h"
#include "session/ConfigCache.h"
#include "users/PasswordGuards.h"

#include <QLabel>
#include <QStatusBar>

TFConfig::TFConfig(QWidget* parent) : TFStdDev(parent)
{
    // Whichever road opens it (the menu, a form's button or shortcut, a program's own call), the
    // system password comes first; without it the window is not made.
    RequireSystemPassword();
    setProperty(kAsksSystemPassword, true);
    setObjectName(QStringLiteral("FConfig"));
    setWindowTitle(QStringLiteral("Konfigürasyon Tablosu"));
    tDBG->eTableName = QStringLiteral("CONFIG");
    tDBG->eOrder = QStringLiteral("SECTIONSTR,KEYNAME");
    tDBG->onNewRecord = [](db::DataSet& row) {
        row.fieldByName(QStringLiteral("PROGNAME"))->setValue(programIdentity().ProgramCode);
    };
    // A value read before the edit sits in the cache and would keep answering until the program
    // restarts: the entry of the edited key goes (under its old name too, when the key was renamed),
    // so that the next read takes the posted row.
    tDBG->beforePost = [this](db::DataSet& row) { forgetCachedValue(row, true); };
    tDBG->afterPost = [this](db::DataSet& row) { forgetCachedValue(row, false); };
    tDBG->beforeDelete = [this](db::DataSet& row) { forgetCachedValue(row, true); };
    LDB = new QLabel(this);
    LDB->setObjectName(QStringLiteral("LDB"));
    SBar->addPermanentWidget(LDB);
}

void TFConfig::forgetCachedValue(const db::DataSet& row, bool oldKey)
{
    const auto text = [&](const char* name) {
        const db::Field* field = row.fieldByName(QLatin1String(name));
        return oldKey ? field->oldValue().toString() : field->asString();
    };
    ConfigCacheRemove(text("SECTIONSTR"), text("KEYNAME"));
}

void TFConfig::setupFields()
{
    showEditorColumns(*tDBG, {{"CONFIGID", "Config ID", false},
                              {"PROGNAME", "Program Adı", false},
                              {"SECTIONSTR", "Bölüm"},
                              {"KEYNAME", "Parametre Adı"},
                              {"VALUESTR", "Değeri"}});
}

void TFConfig::showEvent(QShowEvent* event)
{
    TFStdDev::showEvent(event);
    LDB->setText(DatabaseNameOf(tDBG->connection()));
}

void TFConfig::FormClose()
{
    TFStdDev::FormClose();
    ConfigCacheClear();
}
