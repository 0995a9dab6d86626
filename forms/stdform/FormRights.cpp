/*
 * Works out the rights of a standard list form and, from them, which of its commands are enabled.
 * Yetkilendirme asks the rights store once per command code and per menu item. enabledActions and
 * gridEditing then combine those rights with the dataset's allowed update kinds and the form's
 * current state. Neither of them reads the store itself.
 */
#include "forms/stdform/FormRights.h"

#include "data/TDDSet.h"
#include "users/Rights.h"

FormRights Yetkilendirme(const QString& userGroup, const QString& formCaption, int menuItemCount, bool checkingOn)
{
    FormRights r;
    // All items start allowed, so with checking off the vector still has one entry per menu item.
    r.menuItems.fill(true, menuItemCount);
    if (!checkingOn)
        return r;
    const auto has = [&](const char* code) { return HasRight(userGroup, formCaption, QLatin1String(code)); };
    r.YetkiEkle = has("2");
    r.YetkiYenile = has("3");
    r.YetkiSil = has("4");
    r.YetkiSec = has("5");
    r.YetkiCogalt = has("6");
    r.YetkiYazdir = has("7");
    r.YetkiListele = has("8");
    r.YetkiDetay = has("9");
    for (int i = 0; i < menuItemCount; ++i)
        r.menuItems[i] = HasMenuRight(userGroup, formCaption, i > 8 ? QStringLiteral("9") : QString::number(i + 1));
    return r;
}

ActionEnabled enabledActions(const ActionContext& c)
{
    const bool mayInsert = c.allowedUpdateKinds & ukInsert;
    const bool mayModify = c.allowedUpdateKinds & ukModify;
    const bool mayDelete = c.allowedUpdateKinds & ukDelete;
    const bool recordGrid = c.page == StdPage::Record && c.recordGridShown;
    ActionEnabled e;
    // On the record page with its grid shown, insert, delete and duplicate depend only on the
    // dataset's allowed kinds. Delete and duplicate there need the modify kind, and none of the
    // three needs the user's rights.
    e.AEkle = (c.rights.YetkiEkle && mayInsert && c.page == StdPage::List) || (mayInsert && recordGrid);
    e.AYenile = c.rights.YetkiYenile && c.hasRow && mayModify && c.browsing;
    e.ASil = (c.rights.YetkiSil && c.hasRow && mayDelete && c.browsing) || (mayModify && recordGrid);
    e.ASec = c.rights.YetkiSec && c.hasRow && c.browsing;
    e.ACogalt = (c.rights.YetkiCogalt && c.hasRow && mayInsert && c.browsing) || (mayModify && recordGrid);
    // Save follows the update right. It is enabled while editing, or on the record page under
    // batch locking even while browsing.
    e.AKaydet = c.rights.YetkiYenile && (c.editing || (c.batchLocking && c.page == StdPage::Record));
    e.ADetay = c.rights.YetkiDetay && c.page != StdPage::Detail;
    return e;
}

GridEditing gridEditing(const GridEditingContext& c)
{
    // Grid editing is allowed by the form's flag alone, or always when there is no record page to
    // edit in.
    const bool inGrid = c.allowedByForm || !c.hasRecordPage;
    GridEditing e;
    // Auto-edit opens editing only; inserting in the grid still needs the form's flag or no record
    // page.
    e.edit = (inGrid || c.autoEditChosen) && c.rights.YetkiYenile && (c.allowedUpdateKinds & ukModify);
    e.insert = inGrid && c.rights.YetkiEkle && (c.allowedUpdateKinds & ukInsert);
    return e;
}
