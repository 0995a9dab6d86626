#pragma once
// Non-visual rules of the suite's windows: which keys open the editors, which forms are freed on
// close, the rights editor's filter, message formatting and the growth of the message box. Also the
// hooks through which a window reaches services that other parts of the program provide.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QObject;

enum class FormShortcut { None, DictionaryEditor, RightsEditor };

// Ctrl+Alt+L and Ctrl+Alt+Y, on key release, with exactly Ctrl and Alt held.
FormShortcut shortcutFor(int key, bool ctrl, bool alt, bool shift, bool meta);

// "(FORM='caption' OR FORM='caption Menu')" with inner quotes doubled.
QString rightsEditorFilter(const QString& caption);

// A window is freed on close unless it or one of its ancestors is the standard list form.
bool freedOnClose(const QStringList& classAncestry);

// The message with %s, %d, %f ... filled from the arguments in order ("%%" is a percent sign).
QString FormatMsg(const QString& message, const QVariantList& args);

// Services of other parts, set when they exist; an unset hook means "not available".
struct FormServices {
    std::function<void(QObject* form)> openDictionaryEditor;  // the dictionary editor for a form
    std::function<bool()> askSystemPassword;
    std::function<void(const QString& filter)> openRightsEditor;
    std::function<void(QObject* form)> removeFormTab;  // the open-forms tab strip
    std::function<void()> clearFormTabSelection;       // a form of the strip lost the focus
    std::function<bool()> rightsCheckingOn;
    std::function<int()> userLevel;
    std::function<QRect()> mainWindowGeometry;  // what the standard forms are sized against
    QString rightsFormColumn = QStringLiteral("FORM");  // USERD column holding the form caption
    QString currentFormCaption;                         // set by the rights shortcut
};
FormServices& formServices();

// Sizes of the message box, in pixels. The box grows with its text: wider for long lines (never
// past the screen), taller by one line height per line, and capped at the screen's height, where
// the text scrolls instead. Buttons, pictures and the left panel keep their proportion to the box.
struct MessageBoxLayout {
    int formWidth = 424, formHeight = 120;
    int formLeft = 0;
    int buttonWidth = 75, buttonHeight = 25;
    int leftPanelWidth = 60;
    int pictureWidth = 36, pictureHeight = 36;
    int innerLeft = 60, innerWidth = 364;  // the inner scroll box
    int labelLeft = 8, labelTop = 16, labelWidth = 0, labelHeight = 0;
    int innerVerticalRange = 0, innerHorizontalRange = 0, outerHorizontalRange = 0;
};
MessageBoxLayout growMessageBox(MessageBoxLayout box, int lines, int lineHeight, int screenWidth, int screenHeight);

// Lines of a message as the label shows them.
int messageLineCount(const QString& text);

// The file of form captions that "Form Adı Kaydet Modu" collects: adds the caption once.
void recordFormCaption(const QString& fileName, const QString& caption);
