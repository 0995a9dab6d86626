/*
 * Prepares each editor test and gives short helpers for the company and setup databases. The
 * constructor first makes sure a widget application exists. It then clears the login, the rights
 * cache and both hook sets that an earlier test may have left. Only after that does it create the
 * session's data module.
 */
#include "EditorsFixture.h"

#include "data/TNovartaDB.h"
#include "forms/FormRules.h"
#include "forms/stdform/StdFormRules.h"
#include "session/TFSDM.h"
#include "support/WidgetApp.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QAction>
#include <gtest/gtest.h>

void triggerItem(QObject& form, const char* name)
{
    auto* item = form.findChild<QAction*>(QLatin1String(name));
    if (!item)
        ADD_FAILURE() << "no menu item " << name;
    if (item)
        item->trigger();
}

EditorsFixture::EditorsFixture()
{
    ensureWidgetApplication();
    clearLoginState();
    ClearRightsCache();
    formServices() = {};
    stdFormServices() = {};
    s.session->DataModuleCreate();
}

QVariant EditorsFixture::value(const QString& sql)
{
    // Returns the first column of the first row, or an invalid QVariant when the query gives no
    // rows.
    return s.db().query(sql).rows.value(0).value(0);
}

void EditorsFixture::run(const QString& sql)
{
    s.db().execute(sql);
}

QVariant EditorsFixture::setupValue(const QString& sql)
{
    return s.session->DBSetup->query(sql).rows.value(0).value(0);
}

void EditorsFixture::runSetup(const QString& sql)
{
    s.session->DBSetup->execute(sql);
}
