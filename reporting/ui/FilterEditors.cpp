/*
 * Builds the value editors of a filter row and reads and writes their values as QVariant, where an
 * invalid QVariant means no value for every kind. Each editor is tagged with its kind in a dynamic
 * property, and the value functions check that tag first. This way the date editor, which is a
 * plain QLineEdit, is read and written as a date and not as text.
 */
#include "reporting/ui/FilterEditors.h"

#include "reporting/filter/DefaultValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QCalendarWidget>
#include <QStyle>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace reporting {

namespace {

const char* const kKindProperty = "filterEditorKind";
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Text that is not a complete, real date in dd.MM.yyyy gives an invalid QDate, which the callers
// treat as no value.
QDate filterDateOf(const QLineEdit* edit)
{
    return QDate::fromString(edit->text(), kDateFormat);
}

// A date typed as digits into "__.__.____" (it may stay empty), with a calendar behind its button;
// a date that is not complete shows red and counts as no value.
QWidget* filterDateEditor(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The mask's dots stay in the text even when nothing is typed, so emptiness is judged by
    // whether any digit has been typed, not by empty text.
    edit->setInputMask(QStringLiteral("99.99.9999;_"));
    QAction* pick = edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    pick->setToolTip(QStringLiteral("Takvim"));
    QObject::connect(pick, &QAction::triggered, edit, [edit] {
        // A new popup calendar is made on each press and deletes itself when closed. It opens on
        // the typed date, or on today when that date is not valid.
        auto* calendar = new QCalendarWidget(edit);
        calendar->setWindowFlag(Qt::Popup);
        calendar->setAttribute(Qt::WA_DeleteOnClose);
        const QDate shown = filterDateOf(edit);
        calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
        QObject::connect(calendar, &QCalendarWidget::clicked, edit, [edit, calendar](const QDate& date) {
            edit->setText(date.toString(kDateFormat));
            calendar->close();
        });
        // Places the calendar just below the line edit, in global coordinates because it is a
        // popup window.
        calendar->move(edit->mapToGlobal(QPoint(0, edit->height())));
        calendar->show();
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        // Red only when some digit was typed but the text is not yet a valid date, so an empty
        // editor stays unpainted.
        const bool typed = edit->text().contains(QRegularExpression(QStringLiteral("\\d")));
        edit->setStyleSheet(typed && !filterDateOf(edit).isValid() ? QStringLiteral("QLineEdit { background: #ffd6d6; }")
                                                                   : QString());
    });
    return edit;
}

QWidget* filterNumberEditor(bool integer, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The validator anchors the whole text. An integer takes an optional minus and up to 18
    // digits. A number takes up to 15 digits, then optionally a dot or comma and up to 6 more
    // digits, so "-12,5" is accepted.
    const QString pattern = integer ? QStringLiteral("-?\\d{0,18}") : QStringLiteral("-?\\d{0,15}([.,]\\d{0,6})?");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QWidget* filterLookupEditor(const QVector<FilterLookupItem>& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // The blank first entry carries an invalid QVariant and stands for no value.
    // setFilterEditorValue falls back to it.
    box->addItem(QString(), QVariant());
    for (const FilterLookupItem& item : items)
        box->addItem(item.text, item.key);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

}  // namespace

QWidget* makeFilterEditor(FilterEditorKind kind, const QVector<FilterLookupItem>& lookup, QWidget* parent)
{
    QWidget* editor = nullptr;
    switch (kind) {
    case FilterEditorKind::Date: editor = filterDateEditor(parent); break;
    case FilterEditorKind::Check: {
        auto* box = new QCheckBox(parent);
        // Starts partly checked, which filterEditorValue reads as no value.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        editor = box;
        break;
    }
    case FilterEditorKind::Number:
    case FilterEditorKind::Integer: editor = filterNumberEditor(kind == FilterEditorKind::Integer, parent); break;
    case FilterEditorKind::Lookup: editor = filterLookupEditor(lookup, parent); break;
    case FilterEditorKind::Text: editor = new QLineEdit(parent); break;
    }
    // The kind is recorded after construction for every editor, and filterEditorKindOf reads it
    // back. An untagged widget reads as 0, which is Text.
    editor->setProperty(kKindProperty, int(kind));
    return editor;
}

FilterEditorKind filterEditorKindOf(const QWidget* editor)
{
    return FilterEditorKind(editor->property(kKindProperty).toInt());
}

QVariant filterEditorValue(const QWidget* editor)
{
    if (!editor)
        return {};
    if (filterEditorKindOf(editor) == FilterEditorKind::Date) {
        // Only filterDateEditor makes Date editors, and it always makes a QLineEdit.
        const QDate date = filterDateOf(static_cast<const QLineEdit*>(editor));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(editor))
        return box->checkState() == Qt::PartiallyChecked ? QVariant() : QVariant(box->isChecked());
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentData();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text().isEmpty() ? QVariant() : QVariant(line->text());
    return {};
}

void setFilterEditorValue(QWidget* editor, const QVariant& value)
{
    if (filterEditorKindOf(editor) == FilterEditorKind::Date) {
        // A string is parsed in the editor's own dd.MM.yyyy format. Any other value is handed to
        // defaultValueAsDate, and a date that is not valid empties the editor.
        const QDate d = value.typeId() == QMetaType::QString ? QDate::fromString(value.toString(), kDateFormat)
                                                             : defaultValueAsDate(value);
        static_cast<QLineEdit*>(editor)->setText(d.isValid() ? d.toString(kDateFormat) : QString());
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        box->setCheckState(!value.isValid() ? Qt::PartiallyChecked : value.toBool() ? Qt::Checked : Qt::Unchecked);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An invalid value selects the blank entry. A key not in the list makes findData return
        // -1, which also falls back to entry 0.
        const int at = value.isValid() ? combo->findData(value) : 0;
        combo->setCurrentIndex(at >= 0 ? at : 0);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A date given to a text editor is shown in the same dd.MM.yyyy format the date editor
        // uses.
        line->setText(value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                         : value.toString());
    }
}

void setFilterEditorReadOnly(QWidget* editor, bool on)
{
    // A line edit stays enabled but read-only, so its value can still be read and selected. The
    // other editors are disabled instead.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setReadOnly(on);
    else if (editor)
        editor->setEnabled(!on);
}

}  // namespace reporting
