/*
 * Supplies the pieces the standard-form UI tests build on. The fixture's constructor clears the
 * login state, the rights cache and both service tables before creating the session's data module,
 * then makes STOKT with three rows keyed 1 to 3. value and run pass SQL to the session database.
 * The two forms only name their table and order key, plus a mandatory field and a label for the
 * stock form.
 */
#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/stdform/StdFormRules.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QDateEdit>
#include <QTest>

StockForm::StockForm()
{
    setObjectName("FStokTest");
    setWindowTitle("Stok Test");
    tDBG->eTableName = "STOKT";
    tDBG->eOrder = "STOKTID";
    ZorunluAlan = "ADI,";
}

void StockForm::setupFields()
{
    tDBG->fieldByName("ADI")->def().displayLabel = "Stok Adı";
}

MovementsForm::MovementsForm(const QString& table)
{
    setObjectName("FHareket");
    setWindowTitle("Hareketler");
    tDBG->eTableName = table;
    tDBG->eOrder = "HAREKETID";
}

void typeDateDigits(QDateEdit* edit, const char* text)
{
    edit->setFocus();
    // Selecting the day section first makes the typed digits fill day, month and year in that
    // order, as in "10122026".
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(edit, text);
}

StdFormUiFixture::StdFormUiFixture()
{
    clearLoginState();
    ClearRightsCache();
    formServices() = {};
    stdFormServices() = {};
    s.session->DataModuleCreate();
    run("CREATE TABLE STOKT (STOKTID INT PRIMARY KEY, KODU NVARCHAR(20), ADI NVARCHAR(50), FIYAT FLOAT)");
    run("INSERT INTO STOKT VALUES (1, 'K1', 'Çay', 10), (2, 'K2', 'Kahve', 25), (3, 'K3', 'Su', 5)");
}

QVariant StdFormUiFixture::value(const QString& sql)
{
    return s.db().query(sql).rows.value(0).value(0);
}

void StdFormUiFixture::run(const QString& sql)
{
    s.db().execute(sql);
}
