/*
 * Reads the device's options once in the constructor and builds a form from them: a Group becomes
 * a bold heading, and every other option an editor widget picked by editorFor and kept in
 * m_editors under the option's index. A Button option acts at once when clicked. Every other edit
 * stays in its widget until apply, which reads it back through editedValue and sends only values
 * that differ from those read at construction. When reading fails, the constructor warns and
 * returns with no widgets, and loaded reports false.
 */
#include "utilities/ui/ScannerOptionsDialog.h"

#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// With a unit the text reads e.g. "300 dpi"; the combo item's data keeps the bare value, which is
// what editedValue returns.
QString choiceText(const QVariant& value, const QString& unit)
{
    return unit.isEmpty() ? value.toString() : value.toString() + QLatin1Char(' ') + unit;
}

}  // namespace

ScannerOptionsDialog::ScannerOptionsDialog(Scanner& scanner, int device, QWidget* parent)
    : QDialog(parent), m_scanner(scanner), m_device(device)
{
    setObjectName(QStringLiteral("ScannerOptions"));
    setWindowTitle(QStringLiteral("Tarayıcı Ayarları"));
    QString error;
    m_options = scanner.options(device, &error);
    m_loaded = error.isEmpty();
    if (!m_loaded) {
        ShowWarning(error);
        return;
    }
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    for (const ScanOption& option : std::as_const(m_options)) {
        if (option.kind == ScanOption::Kind::Group) {
            auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(option.title.toHtmlEscaped()), page);
            form->addRow(heading);
            continue;
        }
        QWidget* editor = editorFor(option);
        editor->setParent(page);
        editor->setToolTip(option.description);
        // An inactive or unsettable option is shown but disabled, and apply skips it too.
        editor->setEnabled(option.active && option.settable);
        m_editors.insert(option.index, editor);
        // A button carries its title itself, so its row label stays blank.
        form->addRow(option.kind == ScanOption::Kind::Button ? QString() : option.title, editor);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(scroll, 1);
    column->addWidget(buttons);
    resize(600, 600);
}

QWidget* ScannerOptionsDialog::editorFor(const ScanOption& option)
{
    if (option.kind == ScanOption::Kind::Button) {
        auto* button = new QPushButton(option.title);
        // The lambda keeps its own copy of the option and sends the press immediately with an
        // invalid QVariant, independent of apply and of OK or Cancel.
        connect(button, &QPushButton::clicked, this, [this, option] {
            if (const QString error = m_scanner.setOption(m_device, option, {}); !error.isEmpty())
                ShowWarning(error);
        });
        return button;
    }
    if (option.kind == ScanOption::Kind::Bool) {
        auto* box = new QCheckBox;
        box->setChecked(option.value.toBool());
        return box;
    }
    // Choices are tested before Int and Fixed, so a listed number gets a combo box, not a spin
    // box.
    if (!option.choices.isEmpty()) {
        auto* list = new QComboBox;
        // A long choice elides instead of widening the page past the window.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(16);
        for (const QVariant& choice : option.choices)
            list->addItem(choiceText(choice, option.unit), choice);
        // A current value missing from the choices gives indexOf -1, so the first item is
        // selected; apply then sees it as changed and sends it.
        list->setCurrentIndex(std::max(0, int(option.choices.indexOf(option.value))));
        return list;
    }
    if (option.kind == ScanOption::Kind::Int) {
        auto* spin = new QSpinBox;
        // Without a range any int is allowed; a step of 0 means 1.
        spin->setRange(option.ranged ? int(option.minimum) : INT_MIN, option.ranged ? int(option.maximum) : INT_MAX);
        spin->setSingleStep(option.step > 0 ? int(option.step) : 1);
        spin->setSuffix(option.unit.isEmpty() ? QString() : QLatin1Char(' ') + option.unit);
        spin->setValue(option.value.toInt());
        return spin;
    }
    if (option.kind == ScanOption::Kind::Fixed) {
        auto* spin = new QDoubleSpinBox;
        spin->setDecimals(2);
        spin->setRange(option.ranged ? option.minimum : -32768.0, option.ranged ? option.maximum : 32767.0);
        spin->setSingleStep(option.step > 0 ? option.step : 1.0);
        spin->setSuffix(option.unit.isEmpty() ? QString() : QLatin1Char(' ') + option.unit);
        spin->setValue(option.value.toDouble());
        return spin;
    }
    auto* text = new QLineEdit(option.value.toString());
    return text;
}

QVariant ScannerOptionsDialog::editedValue(const ScanOption& option) const
{
    // No editor for the index, or a button's, makes every cast fail, and the result is an invalid
    // QVariant, which apply skips.
    QWidget* editor = m_editors.value(option.index);
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        return box->isChecked();
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentData();
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return spin->value();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        return spin->value();
    if (auto* text = qobject_cast<QLineEdit*>(editor))
        return text->text();
    return {};
}

QString ScannerOptionsDialog::apply()
{
    QStringList refusals;
    for (const ScanOption& option : std::as_const(m_options)) {
        if (option.kind == ScanOption::Kind::Group || option.kind == ScanOption::Kind::Button || !option.active
            || !option.settable)
            continue;
        const QVariant value = editedValue(option);
        // Unchanged values are not resent, so OK without edits writes nothing; a refusal is
        // collected and the loop goes on with the rest.
        if (!value.isValid() || value == option.value)
            continue;
        if (const QString error = m_scanner.setOption(m_device, option, value); !error.isEmpty())
            refusals << error;
    }
    return refusals.join(QLatin1Char('\n'));
}
