/*
 * Keeps a form of editors in step with the design model's selection, in both directions. refresh
 * copies the first selected object's values and its resolved style into the widgets with m_filling
 * set, so the change signals those widgets emit while being filled are dropped by setPart,
 * takeLook, takeObject and the text and highlight handlers. A user's change goes through
 * takeObject or takeLook to the model's editSelection or editSelectionLook, which apply it to the
 * whole selection. Texts and highlight conditions are compiled first; when one fails, the error
 * shows in m_error, the cursor goes to its position and the model is left as it was. Colours are
 * kept as the names shown on their buttons.
 */
#include "reporting/ui/designer/ObjectPropertyPanel.h"

#include "reporting/designer/DesignModel.h"
#include "reporting/designer/DesignNames.h"
#include "reporting/designer/ExpressionCheck.h"
#include "reporting/ui/designer/ExpressionEditorDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace reporting::ui {

namespace {

// A caption and the flag it stands for; the flag becomes a combo item's data or is tested against
// an object's frame bits.
struct PanelChoice {
    const char* caption;
    int flag;
};
const PanelChoice kPanelHorizontal[] = {{"Sol", Qt::AlignLeft}, {"Orta", Qt::AlignHCenter}, {"Sağ", Qt::AlignRight}, {"İki yana", Qt::AlignJustify}};
const PanelChoice kPanelVertical[] = {{"Üst", Qt::AlignTop}, {"Orta", Qt::AlignVCenter}, {"Alt", Qt::AlignBottom}};
// Entry i belongs to checkbox m_frame[i]: the constructor sets and refresh shows
// kPanelFrames[i].flag through that box.
const PanelChoice kPanelFrames[] = {{"Sol", print::FrameLeft}, {"Üst", print::FrameTop}, {"Sağ", print::FrameRight}, {"Alt", print::FrameBottom}};

// One item per choice, with the flag as item data, so that refresh can find the item for a value
// with findData.
template <size_t N>
QComboBox* panelCombo(const PanelChoice (&choices)[N], QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const PanelChoice& c : choices)
        box->addItem(QString::fromUtf8(c.caption), c.flag);
    return box;
}

// Shows a colour's name as the button text and the colour as its background, with white text when
// the lightness is under 110 and black otherwise; an invalid colour shows "Yok" with no style.
// colourButton and takeHighlight read the text back as a colour, so it must stay a colour name.
void panelShowColour(QPushButton* button, const QColor& colour)
{
    button->setText(colour.isValid() ? colour.name() : QStringLiteral("Yok"));
    button->setStyleSheet(colour.isValid() ? QStringLiteral("background: %1; color: %2;")
                                                 .arg(colour.name(), colour.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black"))
                                           : QString());
}

}  // namespace

// Builds the rows in order and connects each editor to its handler; the closing refresh fills them
// from the current selection, or disables the panel when nothing is selected.
ObjectPropertyPanel::ObjectPropertyPanel(designer::DesignModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_name = new QLabel(this);
    form->addRow(QStringLiteral("Nesne"), m_name);
    const char* placeNames[] = {"Sol (mm)", "Üst (mm)", "Genişlik (mm)", "Yükseklik (mm)"};
    for (int part = 0; part < 4; ++part) {
        // Each box gets its part index, 0 to 3 for left, top, width and height, which setPart
        // switches on.
        m_place[part] = millimetres(QString::fromUtf8(placeNames[part]), part);
        form->addRow(QString::fromUtf8(placeNames[part]), m_place[part]);
    }

    auto* textRow = new QHBoxLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("objectText"));
    auto* editor = new QToolButton(this);
    editor->setText(QStringLiteral("…"));
    editor->setToolTip(QStringLiteral("İfade düzenleyici"));
    textRow->addWidget(m_text, 1);
    textRow->addWidget(editor);
    form->addRow(QStringLiteral("Metin"), textRow);
    // editingFinished fires on Return or on losing focus, so the text is checked once per edit
    // rather than once per keystroke.
    connect(m_text, &QLineEdit::editingFinished, this, &ObjectPropertyPanel::takeText);
    connect(editor, &QToolButton::clicked, this, &ObjectPropertyPanel::editText);

    m_font = new QFontComboBox(this);
    // The names of the fonts would make the panel as wide as the longest of them.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(10);
    form->addRow(QStringLiteral("Yazı tipi"), m_font);
    // Font, size and style flags go through takeLook and change the selection's style, not the
    // object's own fields.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        takeLook(QStringLiteral("Yazı tipi"), [&](print::PageStyle& s) { s.family = f.family(); });
    });
    m_size = new QDoubleSpinBox(this);
    m_size->setRange(4, 96);
    m_size->setDecimals(1);
    form->addRow(QStringLiteral("Boyut"), m_size);
    auto* fontRow = new QHBoxLayout;
    m_bold = new QCheckBox(QStringLiteral("Kalın"), this);
    m_italic = new QCheckBox(QStringLiteral("İtalik"), this);
    m_underline = new QCheckBox(QStringLiteral("Altı çizili"), this);
    fontRow->addWidget(m_bold);
    fontRow->addWidget(m_italic);
    fontRow->addWidget(m_underline);
    fontRow->addStretch();
    form->addRow(QString(), fontRow);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        takeLook(QStringLiteral("Yazı boyu"), [&](print::PageStyle& s) { s.pointSize = v; });
    });
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) { takeLook(QStringLiteral("Kalın"), [&](print::PageStyle& s) { s.bold = on; }); });
    connect(m_italic, &QCheckBox::toggled, this, [this](bool on) { takeLook(QStringLiteral("İtalik"), [&](print::PageStyle& s) { s.italic = on; }); });
    connect(m_underline, &QCheckBox::toggled, this, [this](bool on) {
        takeLook(QStringLiteral("Altı çizili"), [&](print::PageStyle& s) { s.underline = on; });
    });
    // No colour for the text is stored as black, while no fill is stored as an invalid colour.
    m_colour = colourButton(QStringLiteral("Yazı rengi"), [this](const QColor& c) {
        takeLook(QStringLiteral("Yazı rengi"), [&](print::PageStyle& s) { s.color = c.isValid() ? c : QColor(Qt::black); });
    });
    m_fill = colourButton(QStringLiteral("Zemin"), [this](const QColor& c) { takeLook(QStringLiteral("Zemin"), [&](print::PageStyle& s) { s.fill = c; }); });
    form->addRow(QStringLiteral("Yazı rengi"), m_colour);
    form->addRow(QStringLiteral("Zemin"), m_fill);

    auto* alignRow = new QHBoxLayout;
    m_horizontal = panelCombo(kPanelHorizontal, this);
    m_vertical = panelCombo(kPanelVertical, this);
    alignRow->addWidget(m_horizontal);
    alignRow->addWidget(m_vertical);
    form->addRow(QStringLiteral("Hizalama"), alignRow);
    // The item data of both combos are ORed: "Orta" (Qt::AlignHCenter, 0x4) with "Alt"
    // (Qt::AlignBottom, 0x40) gives 0x44. activated fires only on a user's choice, so the
    // setCurrentIndex calls in refresh do not write back.
    auto takeAlign = [this] {
        const int align = m_horizontal->currentData().toInt() | m_vertical->currentData().toInt();
        takeObject(QStringLiteral("Hizalama"), [align](ReportObject& o) { o.align = align; });
    };
    connect(m_horizontal, &QComboBox::activated, this, takeAlign);
    connect(m_vertical, &QComboBox::activated, this, takeAlign);

    auto* frameRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QCheckBox(QString::fromUtf8(kPanelFrames[i].caption), this);
        frameRow->addWidget(m_frame[i]);
        // Each box rebuilds the whole set from all four boxes, so the object receives the full
        // frame bits and not just the one toggled.
        connect(m_frame[i], &QCheckBox::toggled, this, [this] {
            int lines = 0;
            for (int f = 0; f < 4; ++f)
                lines |= m_frame[f]->isChecked() ? kPanelFrames[f].flag : 0;
            takeObject(QStringLiteral("Çerçeve"), [lines](ReportObject& o) { o.frameLines = lines; });
        });
    }
    form->addRow(QStringLiteral("Çerçeve"), frameRow);

    m_format = new QLineEdit(this);
    m_format->setPlaceholderText(QStringLiteral("#,##0.00  dd.mm.yyyy  %2.2n"));
    form->addRow(QStringLiteral("Biçim"), m_format);
    connect(m_format, &QLineEdit::editingFinished, this, [this] {
        const QString format = m_format->text();
        takeObject(QStringLiteral("Biçim"), [&](ReportObject& o) { o.format = format; });
    });

    auto* highlightRow = new QHBoxLayout;
    m_highlight = new QLineEdit(this);
    m_highlight->setObjectName(QStringLiteral("highlightCondition"));
    m_highlight->setPlaceholderText(QStringLiteral("koşul"));
    // The chosen colour is not passed on: takeHighlight reads it from the button's text, which
    // panelShowColour has set before this runs.
    m_highlightFill = colourButton(QStringLiteral("Vurgu zemini"), [this](const QColor&) { takeHighlight(); });
    highlightRow->addWidget(m_highlight, 1);
    highlightRow->addWidget(m_highlightFill);
    form->addRow(QStringLiteral("Vurgu"), highlightRow);
    connect(m_highlight, &QLineEdit::editingFinished, this, &ObjectPropertyPanel::takeHighlight);

    auto* flagsRow = new QHBoxLayout;
    m_stretch = new QCheckBox(QStringLiteral("Uzasın"), this);
    m_wrap = new QCheckBox(QStringLiteral("Satır kaydır"), this);
    flagsRow->addWidget(m_stretch);
    flagsRow->addWidget(m_wrap);
    flagsRow->addStretch();
    form->addRow(QString(), flagsRow);
    connect(m_stretch, &QCheckBox::toggled, this, [this](bool on) { takeObject(QStringLiteral("Uzasın"), [on](ReportObject& o) { o.stretch = on; }); });
    connect(m_wrap, &QCheckBox::toggled, this, [this](bool on) { takeObject(QStringLiteral("Satır kaydır"), [on](ReportObject& o) { o.wordWrap = on; }); });

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("propertyError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b00020;"));
    form->addRow(m_error);
    refresh();
}

// The range is 0 to 2000 mm with one decimal. With keyboard tracking off, valueChanged fires on
// Return, focus loss or arrow steps, so typing 125 does not first make edits for 1 and 12.
QDoubleSpinBox* ObjectPropertyPanel::millimetres(const QString& name, int part)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(0, 2000);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setKeyboardTracking(false);
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, part](double mm) { setPart(part, mm); });
    return box;
}

// The button's menu offers a colour dialog, which starts from the colour named on the button, and
// "Yok" for no colour. Either choice updates the button before calling take, so take may read the
// button.
QPushButton* ObjectPropertyPanel::colourButton(const QString& name, const std::function<void(const QColor&)>& take)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    auto* menu = new QMenu(button);
    menu->addAction(QStringLiteral("Renk Seç..."), this, [this, button, name, take] {
        const QColor chosen = QColorDialog::getColor(QColor(button->text()), this, name);
        if (chosen.isValid()) {
            panelShowColour(button, chosen);
            take(chosen);
        }
    });
    menu->addAction(QStringLiteral("Yok"), this, [button, take] {
        panelShowColour(button, QColor());
        take(QColor());
    });
    button->setMenu(menu);
    return button;
}

// Millimetres become design units at ten per millimetre, so 12.5 mm is 125. Left and top move the
// rectangle and keep its size; width and height keep its top-left corner.
void ObjectPropertyPanel::setPart(int part, double mm)
{
    if (m_filling)
        return;
    const double units = mm * 10;
    takeObject(QStringLiteral("Yer ve boyut"), [part, units](ReportObject& o) {
        switch (part) {
        case 0: o.rect.moveLeft(units); break;
        case 1: o.rect.moveTop(units); break;
        case 2: o.rect.setWidth(units); break;
        default: o.rect.setHeight(units); break;
        }
    });
}

void ObjectPropertyPanel::showError(const QString& text)
{
    m_error->setText(text);
}

// The text is compared with, and its kind taken from, the first selected object only, yet an
// accepted text goes to every selected object. A check box's text is checked as one expression;
// any other object's text is checked as a template.
void ObjectPropertyPanel::takeText()
{
    if (m_filling || m_model.selection().isEmpty())
        return;
    const QString text = m_text->text();
    const ReportObject* first = m_model.object(m_model.selection().first());
    if (first->text == text)
        return;
    const auto problem = first->kind == ObjectKind::CheckBox ? designer::checkExpression(text) : designer::checkTemplate(text);
    if (problem) {
        // The text stays in the box to be corrected; the design keeps the last good one.
        showError(problem->message);
        m_text->setCursorPosition(problem->position);
        return;
    }
    // Clears any earlier error, because refresh keeps the box's own text only while an error
    // shows.
    showError({});
    takeObject(QStringLiteral("Metin"), [&](ReportObject& o) { o.text = text; });
}

// Text accepted by the dialog has already compiled there, so it is taken without a second check.
// Cancel or an unchanged text leaves the model alone. Without a fields callback the dialog gets an
// empty map.
void ObjectPropertyPanel::editText()
{
    if (m_model.selection().isEmpty())
        return;
    const ReportObject* first = m_model.object(m_model.selection().first());
    const auto mode = first->kind == ObjectKind::CheckBox ? ExpressionEditorDialog::Mode::Expression : ExpressionEditorDialog::Mode::Template;
    const std::optional<QString> text = ExpressionEditorDialog::edit(mode, first->text, fields ? fields() : QMap<QString, QStringList>(), this);
    if (!text || *text == first->text)
        return;
    showError({});
    takeObject(QStringLiteral("Metin"), [&](ReportObject& o) { o.text = *text; });
}

void ObjectPropertyPanel::takeHighlight()
{
    if (m_filling || m_model.selection().isEmpty())
        return;
    // Trimmed, so a condition of only spaces counts as empty and removes the highlight.
    const QString condition = m_highlight->text().trimmed();
    if (!condition.isEmpty()) {
        if (const auto problem = designer::checkExpression(condition)) {
            showError(QStringLiteral("Vurgu koşulu: ") + problem->message);
            m_highlight->setCursorPosition(problem->position);
            return;
        }
    }
    showError({});
    const QColor fill(m_highlightFill->text());
    // The panel shows the first highlight; the others a design may have stay as they are.
    takeObject(QStringLiteral("Vurgu"), [&](ReportObject& o) {
        // On each selected object, an empty condition removes the first highlight. Otherwise a new
        // highlight is appended with the button's colour, or yellow when none is chosen, or the
        // existing first one takes both the condition and the button's colour as it is.
        if (condition.isEmpty()) {
            if (!o.highlights.isEmpty())
                o.highlights.removeFirst();
        } else if (o.highlights.isEmpty()) {
            o.highlights.append({condition, {}, fill.isValid() ? fill : QColor(Qt::yellow)});
        } else {
            o.highlights.first().condition = condition;
            o.highlights.first().fill = fill;
        }
    });
}

// Both take methods do nothing while refresh fills the widgets; otherwise they make one labelled
// change for the whole selection.
void ObjectPropertyPanel::takeLook(const QString& label, const std::function<void(print::PageStyle&)>& change)
{
    if (!m_filling)
        m_model.editSelectionLook(label, change);
}

void ObjectPropertyPanel::takeObject(const QString& label, const std::function<void(ReportObject&)>& change)
{
    if (!m_filling)
        m_model.editSelection(label, change);
}

void ObjectPropertyPanel::refresh()
{
    const QStringList& selection = m_model.selection();
    setEnabled(!selection.isEmpty());
    // m_filling must be reset on both exits, or every later edit would be dropped.
    m_filling = true;
    if (selection.isEmpty()) {
        m_name->setText(QStringLiteral("(seçili nesne yok)"));
        m_text->clear();
        m_filling = false;
        return;
    }
    const ReportObject& o = *m_model.object(selection.first());
    const print::PageStyle look = designer::styleOf(m_model.document(), o);
    // With three objects selected the label reads the first one's name followed by "(+2)".
    m_name->setText(selection.size() == 1 ? o.name : QStringLiteral("%1 (+%2)").arg(o.name).arg(selection.size() - 1));
    const double values[] = {o.rect.left(), o.rect.top(), o.rect.width(), o.rect.height()};
    // Model units back to millimetres: 125 shows as 12.5.
    for (int part = 0; part < 4; ++part)
        m_place[part]->setValue(values[part] / 10);
    // While the box has focus and an error shows, the rejected text that is being corrected is
    // kept and not replaced by the model's text.
    if (!m_text->hasFocus() || m_error->text().isEmpty())
        m_text->setText(o.text);
    m_font->setCurrentFont(QFont(look.family));
    m_size->setValue(look.pointSize);
    m_bold->setChecked(look.bold);
    m_italic->setChecked(look.italic);
    m_underline->setChecked(look.underline);
    panelShowColour(m_colour, look.color);
    panelShowColour(m_fill, look.fill);
    // Masks out the other axis's bits. An alignment with no matching item, such as 0, makes
    // findData return -1, and the first item is shown.
    m_horizontal->setCurrentIndex(std::max(0, m_horizontal->findData(o.align & Qt::AlignHorizontal_Mask)));
    m_vertical->setCurrentIndex(std::max(0, m_vertical->findData(o.align & Qt::AlignVertical_Mask)));
    // A negative frameLines means the object has no frame of its own, so the style's frame is
    // shown.
    const int lines = o.frameLines >= 0 ? o.frameLines : look.frameLines;
    for (int f = 0; f < 4; ++f)
        m_frame[f]->setChecked(lines & kPanelFrames[f].flag);
    m_format->setText(o.format);
    m_highlight->setText(o.highlights.isEmpty() ? QString() : o.highlights.first().condition);
    panelShowColour(m_highlightFill, o.highlights.isEmpty() ? QColor() : o.highlights.first().fill);
    m_stretch->setChecked(o.stretch);
    m_wrap->setChecked(o.wordWrap);
    m_filling = false;
}

}  // namespace reporting::ui
