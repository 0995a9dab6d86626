/*
 * Sets up the constants list on top of TFStdDev. It reads OPTIONS ordered by NAME on the setup
 * database, makes sure that table's columns exist, and before each post lets sabitlerBeforePost
 * fill the row with the current constants section and the current time.
 */
#include "forms/ui/stdform/TFSabitler.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/stdform/DescendantRules.h"
#include "platform/Environment.h"
#include "session/TFSDM.h"

TFSabitler::TFSabitler(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FSabitler"));
    setWindowTitle(QStringLiteral("Sabitler"));
    tDBG->eTableName = QStringLiteral("OPTIONS");
    tDBG->eOrder = QStringLiteral("NAME");
    tDBG->beforePost = [](db::DataSet& row) {
        // The section is read at each post, so a row is posted under the section that the last
        // constantsLookup put into formHandOver.
        sabitlerBeforePost(row, formHandOver().CurrentConstantsSection, Environment::current().now());
    };
}

void TFSabitler::prepareDataSets()
{
    // Without FSDM, no connection is set and the columns are not checked.
    if (!FSDM)
        return;
    tDBG->setConnection(FSDM->DBSetup);
    ensureOptionsColumns(*FSDM->DBSetup);
}

void TFSabitler::setupFields()
{
    const struct {
        const char* name;
        const char* label;
        bool listed;  // the list shows the name and the value; the rest is filled before posting
    } labels[] = {{"NAME", "Adı", true}, {"VALUE", "Değeri", true}, {"ACTIVE", "Aktif", false}, {"SECTION", "Bölüm", false}};
    // Every field is hidden first, so only fields named in the table can show; a name with no
    // matching field is skipped.
    for (int i = 0; i < tDBG->fieldCount(); ++i)
        tDBG->field(i)->def().visible = false;
    for (const auto& l : labels)
        if (db::Field* f = tDBG->findField(QLatin1String(l.name))) {
            f->def().displayLabel = QString::fromUtf8(l.label);
            f->def().visible = l.listed;
        }
}
