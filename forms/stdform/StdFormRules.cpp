/*
 * Pure string and geometry rules of the standard list form, plus the two places that reach the
 * user or the database. Export names are built from caption, day and a random number, and layout
 * names are derived from the newer layout file's name. Button shortcuts share one setting key per
 * caption without its "&". Design removal asks, deletes, and asks again. The service hooks live in
 * one session part, so a hook set by another part of the program is seen by every form of that
 * session.
 */
#include "forms/stdform/StdFormRules.h"

#include "session/SessionState.h"

#include "forms/FormsConfig.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "forms/grid/GridLayoutStore.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "users/PasswordGuards.h"

#include <algorithm>

QString spreadsheetFileName(const QString& exportFolder, const QString& caption, const QDate& day, int random, bool xlsx)
{
    // A caption shorter than 25 characters is kept whole, and the slashes are replaced so that a
    // caption cannot add folder levels. The folder is joined as given, so it must end in its
    // separator.
    QString name = caption.left(25);
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Month and day are not padded, and the random number follows the day with no separator, so
    // day 5 with random 42 reads "_542".
    return exportFolder + name + QStringLiteral("_%1_%2_%3%4").arg(day.year()).arg(day.month()).arg(day.day()).arg(random)
        + (xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
}

bool spreadsheetAsXlsx(const QString& setting)
{
    // Exact comparison: "00" or " 0" also gives ".xlsx".
    return setting != QLatin1String("0");
}

QString TnmFileOf(const QString& tnmFile2)
{
    QString file = tnmFile2;
    // Only the last five characters are replaced, so "Fcari2.tnm" becomes "Fcari.tnm". Any other
    // name, including an upper-case ".TNM", comes back unchanged.
    if (file.endsWith(QLatin1String("2.tnm")))
        file.replace(file.size() - 5, 5, QStringLiteral(".tnm"));
    return file;
}

QRect grownGeometry(const QRect& current, const QSize& mainWindow)
{
    // Example: main window 1000×800 and current window 500×700 give width max(500, 700) = 700 and
    // height min(max(700, 560), 690) = 690. The height cap can shrink a taller window, but the
    // width has no upper cap.
    const int width = std::max(current.width(), int(mainWindow.width() * 0.7));
    const int height = std::min(std::max(current.height(), int(mainWindow.height() * 0.7)), mainWindow.height() - 110);
    return QRect(10, 100, width, height);
}

QString shortcutCaption(const QString& buttonCaption)
{
    // "&Kaydet " gives "Kaydet". The copy is needed because remove changes the string in place.
    return QString(buttonCaption).remove(QLatin1Char('&')).trimmed();
}

QString shortcutSettingKey(const QString& buttonCaption)
{
    // The key is built from the cleaned caption, so "&Kaydet" and "Kaydet " share one setting.
    return settingEntry(FormsSetting::ButtonShortcut).keyText(shortcutCaption(buttonCaption));
}

QString hintWithShortcut(const QString& hint, const QString& shortcut)
{
    // Example: "Kaydet" with "F2" gives "Kaydet (F2)".
    return shortcut.isEmpty() ? hint : hint + QStringLiteral(" (") + shortcut + QLatin1Char(')');
}

bool AFormSil(const QString& formName, const QString& layoutFile)
{
    // Removing a form's design is as weighty as opening it: the same system password guards both.
    if (!AskSystemPassword())
        return false;
    if (!ConfirmMsg(QStringLiteral("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?")))
        return false;
    // The name is upper-cased and quoted once and serves both deletes. The detail rows go before
    // the form's own row.
    const QString name = QuotedSQL(formName.toUpper());
    RunSQL(QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI=") + name);
    RunSQL(QStringLiteral("DELETE FROM FORMLAR WHERE FORMADI=") + name);
    if (ConfirmMsg(QStringLiteral("Kolon Tasarımları da Silinsin mi ?")))
        grid::GridLayoutStore(layoutFile).remove();
    ShowMsg(QStringLiteral("Lütfen Formu Kapatıp Tekrar Açınız"));
    return true;
}

bool ctrlInsertPostsAndInserts(const QString& formName)
{
    // Built once; the form name is upper-cased before the lookup, so its case does not matter.
    static const QStringList documentForms{QStringLiteral("FADISYON"), QStringLiteral("FMUHFISI"),
                                           QStringLiteral("FSTOKFIS"), QStringLiteral("FFATURAT"),
                                           QStringLiteral("FSIPARIS"), QStringLiteral("FURETIMTALEP")};
    return !documentForms.contains(formName.toUpper());
}

bool isConstantsLookup(const QString& listDataSetName)
{
    // Substring match ignoring case: any name containing "tsabitler" counts.
    return listDataSetName.contains(QLatin1String("TSABITLER"), Qt::CaseInsensitive);
}

QString constantsSectionOf(const QString& dataSetName, const QString& dataField)
{
    return dataSetName + QLatin1Char('.') + dataField;
}

StdFormServices& stdFormServices()
{
    return sessionPart<StdFormServices>();
}

void showNotAvailable(const QString& what)
{
    ShowMsg(Translate(what) + QStringLiteral(" : ") + Translate(QStringLiteral("Bu programda kullanılamıyor.")));
}
