#pragma once
// Smaller rules of the standard list form: file names of its exports and layouts, the resize rule,
// the configured button shortcuts, the removal of its design, and the hooks to windows other
// parts of the program provide.

#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QObject;

// --- files

// export folder + first 25 characters of the caption ("/" and "\" as "_") + "_" + y + "_" + m +
// "_" + d + a random number below 100 + ".xlsx" or ".xls".
QString spreadsheetFileName(const QString& exportFolder, const QString& caption, const QDate& day, int random, bool xlsx);
// "Excel" / "XLSX Formatinda Olsun": anything but "0" (the empty default included) is ".xlsx".
bool spreadsheetAsXlsx(const QString& setting);

// "Tnm/[user/]<form>.tnm", the older layout file beside TnmFile2 ("<form>2.tnm").
QString TnmFileOf(const QString& tnmFile2);

// --- window

// "Standart Ekran Boyutu %70 den kucukse buyut": a normal window goes to (10, 100), at least 70 %
// of the main window's size, and no taller than the main window less 110.
QRect grownGeometry(const QRect& current, const QSize& mainWindow);

// "Sistem" / "Standart Form " + caption + " Kısayolu" (the caption without its "&").
QString shortcutSettingKey(const QString& buttonCaption);
// The caption as the key names it: without "&" and the spaces around it.
QString shortcutCaption(const QString& buttonCaption);
// The hint with " (" + shortcut + ")" appended when a shortcut is set.
QString hintWithShortcut(const QString& hint, const QString& shortcut);

// Ctrl+Insert on the record page posts and opens a new row, except on the document forms, which
// keep their own rule for a new document.
bool ctrlInsertPostsAndInserts(const QString& formName);

// A lookup box whose list comes from the session's constants dataset offers F3.
bool isConstantsLookup(const QString& listDataSetName);
// "TABLE.FIELD": the section of the constants a lookup box chooses from.
QString constantsSectionOf(const QString& dataSetName, const QString& dataField);

// --- design

// "Form Tasarımını Sil": after the system password and a confirmation, the form's FORMDETAY and
// FORMLAR rows go; on a second confirmation also the column layout. False when refused.
bool AFormSil(const QString& formName, const QString& layoutFile);

// --- windows of other parts; an unset hook means the window is not in this program
struct StdFormServices {
    std::function<void(QObject* form)> selectDesignedReport;                              // "Yazdır"
    std::function<void(QObject* form, const QString& sql)> openLegacyReportDesigner;      // "Rapor Tasarım"
    std::function<void(const QString& folder, const QString& fileFilter)> openDocuments;  // "Belgeler"
    std::function<void()> openPhoneBook;                                                  // Ctrl+Shift+F11
    std::function<void()> startExternalTool;                                              // Ctrl+Shift+F12
    std::function<void(const QString& filter)> openFormListEditor;                        // "Form Tasarımı"
    std::function<void(const QString& filter)> openConfigEditor;                          // "Form Çalışma Parametreleri"
    std::function<void(const QString& filter)> openLogViewer;                             // "Kayıt Geçmişi"
    std::function<int(const QString& filter)> selectConstant;  // F3: the constants list, 99 once one was chosen
};
StdFormServices& stdFormServices();

// Runs the hook, or tells the user that the window is not part of this program.
template <typename Hook, typename... Args>
void callService(const Hook& hook, const QString& what, Args&&... args);
void showNotAvailable(const QString& what);

template <typename Hook, typename... Args>
void callService(const Hook& hook, const QString& what, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
    else
        showNotAvailable(what);
}
