// Rules of the suite's windows that need no widgets.
#include "forms/FormRules.h"

#include "session/SessionState.h"

#include "data/SqlLiterals.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

FormShortcut shortcutFor(int key, bool ctrl, bool alt, bool shift, bool meta)
{
    if (!ctrl || !alt || shift || meta)
        return FormShortcut::None;
    if (key == 'L')
        return FormShortcut::DictionaryEditor;
    if (key == 'Y')
        return FormShortcut::RightsEditor;
    return FormShortcut::None;
}

QString rightsEditorFilter(const QString& caption)
{
    // The rights rows are matched under both the bare caption and the caption with " Menu" added.
    // For example, caption Stok gives (FORM='Stok' OR FORM='Stok Menu').
    return QStringLiteral("(FORM=") + QuotedSQL(caption) + QStringLiteral(" OR FORM=")
        + QuotedSQL(caption + QStringLiteral(" Menu")) + QStringLiteral(")");
}

bool freedOnClose(const QStringList& classAncestry)
{
    // The match is exact and case-sensitive on each class name in the list.
    return !classAncestry.contains(QStringLiteral("TFStdDev"));
}

QString FormatMsg(const QString& message, const QVariantList& args)
{
    // A placeholder is either "%%" or "%" followed by an optional "-", width and ".precision" and
    // one conversion letter, in either letter case. Width and precision are matched but not
    // applied: the argument goes in as its toString text.
    static const QRegularExpression placeholder(QStringLiteral("%(%|-?\\d*(?:\\.\\d+)?[sdfgnmuxe])"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString result;
    int last = 0, next = 0;
    for (auto it = placeholder.globalMatch(message); it.hasNext();) {
        const auto m = it.next();
        result += message.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        // "%%" uses up no argument. A placeholder past the last argument stays as written, so
        // FormatMsg("%s of %d", {3}) gives "3 of %d".
        if (m.captured(1) == QLatin1String("%"))
            result += QLatin1Char('%');
        else
            result += next < args.size() ? args[next++].toString() : m.captured(0);
    }
    return result + message.mid(last);
}

FormServices& formServices()
{
    return sessionPart<FormServices>();
}

namespace {
// Truncated ratio, guarded against a zero divisor.
int ratio(int whole, int part)
{
    // A part that is zero or negative gives a ratio of 1, so the scaled size becomes the whole
    // box.
    return part > 0 ? whole / part : 1;
}
int scaled(int whole, int r)
{
    // A ratio of zero, which happens when the part was larger than the whole, leaves the whole
    // size.
    return r > 0 ? whole / r : whole;
}
}  // namespace

MessageBoxLayout growMessageBox(MessageBoxLayout box, int lines, int lineHeight, int screenWidth, int screenHeight)
{
    // Proportions are taken before the box is resized. With the default width of 424 and 75-pixel
    // buttons the ratio is 424/75 = 5, so a box grown to 600 gets buttons 600/5 = 120 wide.
    const int buttonW = ratio(box.formWidth, box.buttonWidth), buttonH = ratio(box.formHeight, box.buttonHeight);
    const int panelW = ratio(box.formWidth, box.leftPanelWidth);
    const int pictureW = ratio(box.formWidth, box.pictureWidth), pictureH = ratio(box.formHeight, box.pictureHeight);

    // This is the width the label needs plus a 50-pixel margin. It replaces the form width only
    // when it is above 450, so narrow messages keep their width. A box that would then run past
    // the screen's right edge gets the screen width less 100.
    const int w = box.innerLeft + box.labelWidth + box.labelLeft + 50;
    if (w > 450)
        box.formWidth = w;
    if (box.formLeft + box.formWidth > screenWidth)
        box.formWidth = screenWidth - 100;

    box.labelHeight = lines * lineHeight;
    // The +2 is added once, not per line. Three lines of height 13 grow the default 120 to 120 +
    // 39 + 2 = 161.
    box.formHeight += lines * lineHeight + 2;
    box.innerVerticalRange = 0;
    if (screenHeight < box.formHeight) {
        box.formHeight = screenHeight;
        box.innerVerticalRange = box.labelHeight;
    }
    box.innerWidth = box.formWidth - box.innerLeft;
    // Otherwise the horizontal range keeps the value passed in.
    if (box.innerWidth < box.labelLeft + box.labelWidth)
        box.innerHorizontalRange = box.labelWidth;
    if (box.labelTop <= 16)
        box.labelTop = 17;

    box.buttonWidth = scaled(box.formWidth, buttonW);
    box.buttonHeight = scaled(box.formHeight, buttonH);
    box.pictureWidth = scaled(box.formWidth, pictureW);
    box.pictureHeight = scaled(box.formHeight, pictureH);
    box.leftPanelWidth = scaled(box.formWidth, panelW);
    box.outerHorizontalRange = box.leftPanelWidth + box.labelWidth;
    return box;
}

int messageLineCount(const QString& text)
{
    QString unified = text;
    // "\r\n" is unified first so that it counts once, then a lone "\r" also counts as a break.
    // "a\r\nb\rc" gives 3.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.count(QLatin1Char('\n')) + 1;
}

void recordFormCaption(const QString& fileName, const QString& caption)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Lines are compared after trimming, so a trailing space or "\r" does not cause a
        // duplicate. When the file cannot be opened for reading, the append below is attempted
        // anyway.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        file.close();
        for (const QString& line : lines)
            if (line.trimmed() == caption)
                return;
    }
    // When the file cannot be opened for appending, the caption is not recorded and no error is
    // reported.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    file.write((caption + QLatin1Char('\n')).toUtf8());
}
