#pragma once
// Rules of the form-opening services that need no window: the name a form is known by, the text of
// its tab, which right each way of opening asks, how a caller's filter joins the list's own, and
// the session's branch condition.

#include <QString>

// "TFSabitler" -> "FSABITLER": the class name upper-cased without its first letter.
QString formNameOf(const QString& className);

// The tab text of a caption: whole, or the part before the first "-" followed by at most 20
// characters from that "-" on.
QString formTabText(const QString& caption);

// " (SUBEID=0<branch> OR SUBEID IS NULL OR SUBEID=0) " for a session with a branch, else " 1=1 ".
QString branchFilterFor(const QString& sessionSubeId);
// SubeFilterSQL from the session's branch.
void rebuildSubeFilterSQL();

// The list's own condition with the caller's added: "own AND filter", or the filter alone.
QString joinedFilter(const QString& own, const QString& filter);

// The login windows are opened before anyone has rights; they are always admitted.
bool isLoginFormName(const QString& formName);

enum class FormKind {
    StdList,        // the standard list and record form family
    Simple,         // the simple dialog family
    MultiLanguage,  // any other window of the suite's base form
    Other           // a window of no suite family
};

enum class RightNeeded { None, List, Update, UpdateOrSelect };

// OpenForm: a standard list in mode 0 needs the list right, in any other mode update or select;
// every other form the update right.
RightNeeded openFormRight(FormKind kind, int mode, bool loginForm);
// ShowFormModal: windows outside the suite's families are admitted; others need update on a page
// other than the first and list on the first.
RightNeeded showFormModalRight(FormKind kind, int page);
// OpenFormForSelection: list for a standard list, update for the others.
RightNeeded selectionRight(FormKind kind);

// The session user's group against the form caption.
bool rightGranted(RightNeeded right, const QString& formCaption);
QString sessionUserGroup();

// Forms opened without the modal request open free-standing with a tab ("MDI Sistem Std Olarak Aktif").
bool tabbedFormsOn();

// The warning of a record opened by mode 1 that is not there; the list's SQL stays out of it.
QString recordNotFoundText(const QString& formCaption);

// What a selection ends with: 99 once a record was chosen, else the modal result.
inline constexpr int kRecordChosen = 99;
int selectionResult(int modalResult, bool chosen);

// Records a form's caption in the captions file when "Form Adı Kaydet Modu" is on.
void recordOpenedCaption(const QString& caption);
