/*
 * Sets up each standard-form test with a core application, a cleared login state and rights cache,
 * and an open database; the helpers run SQL or read one cell.
 */
#include "StdFormFixture.h"

#include "data/TNovartaDB.h"
#include "session/SessionSettings.h"
#include "users/LoginState.h"
#include "users/Rights.h"

StdFormFixture::StdFormFixture()
{
    ensureCoreApplication();
    clearLoginState();
    ClearRightsCache();
    s.db().open();
}

void StdFormFixture::run(const QString& sql)
{
    s.db().execute(sql);
}

QVariant StdFormFixture::value(const QString& sql)
{
    return s.db().query(sql).rows.value(0).value(0);
}
