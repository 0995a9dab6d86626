/*
 * Answers rights tests for a (group, form caption) pair from a cache whose key ignores case. On a
 * miss, load reads the caption's USERD row and its " MENU" row, through the named connection or
 * else the session database. It turns each row's flags into a digit text and fills an absent row
 * with the default text of the login's rights level. A failed read or a missing connection caches
 * nothing and the test answers no; ClearRightsCache forces fresh reads.
 */
#include "users/Rights.h"

#include "session/SessionState.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/UsersLog.h"

#include <QHash>
#include <QPointer>

Q_LOGGING_CATEGORY(lcUsers, "novarta.users", QtWarningMsg)

namespace {

const QString kMenuSuffix = QStringLiteral(" MENU");

// The rights texts of one (group, form): its own and its menu's, kept apart so that a form whose
// caption happens to end in " Menu" is never taken for another form's menu.
struct CachedRights {
    QString form;
    QString menu;
};

struct RightsMemory {
    QHash<QString, CachedRights> rights;
    // QPointer empties itself when the named connection is destroyed, and reading then falls back
    // to the session's database.
    QPointer<db::Connection> connection;  // the connection a caller named instead of the session's
};

QHash<QString, CachedRights>& cache()
{
    return sessionPart<RightsMemory>().rights;
}

QPointer<db::Connection>& explicitConnection()
{
    return sessionPart<RightsMemory>().connection;
}

db::Connection* rightsConnection()
{
    if (explicitConnection())
        return explicitConnection();
    // With no named connection and no session object, load caches nothing and every test answers
    // no.
    return FSDM ? FSDM->DB : nullptr;
}

// The row of (group, caption), or nothing; a database that cannot answer grants nothing and caches
// nothing, so the next test asks again.
std::optional<QString> readRights(db::Connection& connection, const QString& group, const QString& caption)
{
    const db::ResultSet result = connection.query(rightsQuery(group, caption));
    if (result.rows.isEmpty())
        return std::nullopt;
    QVector<bool> flags;
    // A column grants only when it is valid and its number is non-zero, so NULL or 0 leaves its
    // code out.
    for (const QVariant& value : result.rows.first())
        flags << (value.isValid() && value.toInt() != 0);
    return rightsTextOf(flags);
}

void load(const QString& group, const QString& caption)
{
    db::Connection* connection = rightsConnection();
    if (!connection)
        return;
    const QString menuCaption = caption + kMenuSuffix;
    try {
        const auto form = readRights(*connection, group, caption);
        const auto menu = readRights(*connection, group, menuCaption);
        // Both texts are stored together, and a missing row falls back per part: a form with its
        // own row but no menu row gets the level's menu defaults. A throw from either read stores
        // neither.
        cache().insert(
            rightsCacheKey(group, caption),
            {form.value_or(defaultFormRights(loginState().UserLevel)), menu.value_or(defaultMenuRights(loginState().UserLevel))});
    } catch (const std::exception& e) {
        qCWarning(lcUsers).noquote() << "rights of" << group << "for" << caption << "could not be read:" << e.what();
    }
}

}  // namespace

QString rightsTextOf(const QVector<bool>& flags)
{
    QString text;
    // The code of flag i is i + 1 written out: flags (true, false, true) give "13", and a granted
    // tenth column adds "10".
    for (int i = 0; i < flags.size(); ++i)
        if (flags[i])
            text += QString::number(i + 1);
    return text;
}

QString defaultFormRights(int level)
{
    // Worked through: level 1 gives "1", level 2 "1256789", level 3 "12567893", and level 4 and
    // above "125678934"; code "10" is never a default.
    if (level <= 0)
        return QString();
    QString text = QStringLiteral("1");
    if (level >= 2)
        text += QStringLiteral("256789");
    if (level >= 3)
        text += QStringLiteral("3");
    if (level >= 4)
        text += QStringLiteral("4");
    return text;
}

QString defaultMenuRights(int level)
{
    return level > 0 ? QStringLiteral("123456789") : QString();
}

QString rightsCacheKey(const QString& groupCode, const QString& formCaption)
{
    // Example: group "g1" and caption "Stok" give "G1-STOK".
    return (groupCode + QLatin1Char('-') + formCaption).toUpper();
}

// The form column's name comes from the login state, trimmed, and is spliced in unquoted; group
// and caption go in as quoted literals.
QString rightsQuery(const QString& groupCode, const QString& formCaption)
{
    // Both sides upper-cased: menu rows are stored as " Menu" and asked for as " MENU", and a
    // server's collation may be case-sensitive.
    return QStringLiteral("SELECT LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY,GORUNTULE FROM USERD WHERE KODU = ")
        + QuotedSQL(groupCode) + QStringLiteral(" AND UPPER(") + loginState().RightsFormColumn.trimmed()
        + QStringLiteral(") = UPPER(") + QuotedSQL(formCaption) + QLatin1Char(')');
}

void setRightsConnection(db::Connection* connection)
{
    explicitConnection() = connection;
}

namespace {

// A group that could not be read answers no.
const CachedRights* rightsOf(const QString& groupCode, const QString& formCaption)
{
    const QString key = rightsCacheKey(groupCode, formCaption);
    // Only an absent key triggers a load, so a cached answer, granting or not, is not read again
    // until ClearRightsCache.
    if (!cache().contains(key))
        load(groupCode, formCaption);
    const auto found = cache().constFind(key);
    return found != cache().constEnd() ? &*found : nullptr;
}

bool holds(const QString& rights, const QString& code)
{
    // An empty code answers no, where a bare contains test would find it in any text.
    return !code.isEmpty() && rights.contains(code);
}

}  // namespace

bool HasRight(const QString& groupCode, const QString& formCaption, const QString& code)
{
    const CachedRights* rights = rightsOf(groupCode, formCaption);
    return rights && holds(rights->form, code);
}

bool HasMenuRight(const QString& groupCode, const QString& formCaption, const QString& code)
{
    const CachedRights* rights = rightsOf(groupCode, formCaption);
    return rights && holds(rights->menu, code);
}

bool CanList(const QString& groupCode, const QString& formCaption)
{
    return HasRight(groupCode, formCaption, QStringLiteral("1"));
}

bool CanUpdate(const QString& groupCode, const QString& formCaption)
{
    return HasRight(groupCode, formCaption, QStringLiteral("3"));
}

bool CanSelect(const QString& groupCode, const QString& formCaption)
{
    return HasRight(groupCode, formCaption, QStringLiteral("5"));
}

void ClearRightsCache()
{
    cache().clear();
}

QString rightsRefusalText(const QString& groupCode, const QString& formCaption, bool modalSpelling)
{
    // A configured message replaces both spellings.
    if (!sessionSettings().NoRightMessage.isEmpty())
        return sessionSettings().NoRightMessage;
    return modalSpelling
        ? groupCode + QStringLiteral(" Kodlu Grup veya Kullanicinin ") + formCaption + QStringLiteral(" Formunu Acma Yetkisi Yok")
        : groupCode + QStringLiteral(" Kodlu Grup veya Kullanıcının ") + formCaption
            + QStringLiteral(" Formunu Açma Yetkisi Yok");
}
