#pragma once
// Which commands of a standard list form the user's rights group may use, and which are enabled at
// a given moment (rights, the dataset's allowed changes, its state and the page shown).

#include <QString>
#include <QVector>

struct FormRights {
    bool YetkiEkle = true;
    bool YetkiYenile = true;
    bool YetkiSil = true;
    bool YetkiSec = true;
    bool YetkiCogalt = true;
    bool YetkiYazdir = true;
    bool YetkiListele = true;
    bool YetkiDetay = true;
    QVector<bool> menuItems;  // the form's own menu items, in order
};

// With rights checking off every command is allowed. Otherwise codes "2" to "9" of the caption
// decide the eight commands, and menu item i of caption + " MENU" needs code i + 1 ("9" past 8).
FormRights Yetkilendirme(const QString& userGroup, const QString& formCaption, int menuItemCount, bool checkingOn);

enum class StdPage { List = 0, Record = 1, Detail = 2 };

// The moment the enabling rules look at.
struct ActionContext {
    FormRights rights;
    int allowedUpdateKinds = 0x7;  // TEUpdateKind flags of the list dataset
    bool hasRow = false;
    bool browsing = false;
    bool editing = false;  // editing or inserting
    bool batchLocking = false;
    StdPage page = StdPage::List;
    bool recordGridShown = false;
};

struct ActionEnabled {
    bool AEkle = false;
    bool AYenile = false;
    bool ASil = false;
    bool ASec = false;
    bool ACogalt = false;
    bool AKaydet = false;
    bool ADetay = false;
};

ActionEnabled enabledActions(const ActionContext& c);

// Editing in the list (or detail) grid itself: where the form's row allows it ("LGIRIS" / "DGIRIS"
// = 1), where the user chose "Listeden Oto Edit", or where the form has no record page to edit in;
// and never past the user's rights or the dataset's allowed changes.
struct GridEditing {
    bool edit = false;
    bool insert = false;
};
struct GridEditingContext {
    bool allowedByForm = false;  // LGIRIS or DGIRIS
    bool autoEditChosen = false;
    bool hasRecordPage = true;
    FormRights rights;
    int allowedUpdateKinds = 0x7;
};
GridEditing gridEditing(const GridEditingContext& c);
