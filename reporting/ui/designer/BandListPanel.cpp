/*
 * Keeps the page's band list and a form for the current band in step with the design model, and
 * turns each edit into one model call. Every property edit goes through takeBand, which hands a
 * label and a change function to editBand for the model's current band. refresh reads the model
 * back into the widgets and raises m_filling while it does, so the widgets' own change signals do
 * not write those values straight back. The list row follows the model's current band, and a click
 * on a row sets it, so selection always goes through the model.
 */
#include "reporting/ui/designer/BandListPanel.h"

#include "reporting/designer/DesignModel.h"
#include "reporting/designer/DesignNames.h"
#include "reporting/designer/ExpressionCheck.h"
#include "reporting/ui/designer/ExpressionEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace reporting::ui {

namespace {

// Makes a text-only tool button with a tooltip; the add, remove, move and expression-editor
// buttons all come from here.
QToolButton* bandPanelButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

}  // namespace

BandListPanel::BandListPanel(designer::DesignModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("bandList"));
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = bandPanelButton(QStringLiteral("Ekle"), QStringLiteral("Bant ekle"), this);
    // InstantPopup opens the kind menu on the click itself, so the add button has no action of its
    // own; each menu entry adds a band of its kind.
    add->setPopupMode(QToolButton::InstantPopup);
    auto* kinds = new QMenu(add);
    for (const BandKind kind : designer::bandKinds())
        kinds->addAction(designer::bandKindCaption(kind), this, [this, kind] { m_model.addBand(kind); });
    add->setMenu(kinds);
    auto* remove = bandPanelButton(QStringLiteral("Sil"), QStringLiteral("Bandı sil"), this);
    auto* up = bandPanelButton(QStringLiteral("Yukarı"), QStringLiteral("Bandı yukarı taşı"), this);
    auto* down = bandPanelButton(QStringLiteral("Aşağı"), QStringLiteral("Bandı aşağı taşı"), this);
    for (QToolButton* b : {add, remove, up, down})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Remove and move act on the model's current band, not on the list row; moveBand gets -1 for
    // up and 1 for down.
    connect(remove, &QToolButton::clicked, this, [this] { m_model.removeBand(m_model.currentBand()); });
    connect(up, &QToolButton::clicked, this, [this] { m_model.moveBand(m_model.currentBand(), -1); });
    connect(down, &QToolButton::clicked, this, [this] { m_model.moveBand(m_model.currentBand(), 1); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is checked against the page's bands because clearing the list reports row -1,
        // and m_filling keeps refresh's own row changes from reaching the model.
        if (!m_filling && row >= 0 && row < m_model.page().bands.size())
            m_model.setCurrentBand(m_model.page().bands[row].name);
    });

    auto* form = new QFormLayout;
    m_height = new QDoubleSpinBox(this);
    m_height->setRange(1, 2000);
    m_height->setDecimals(1);
    // Without keyboard tracking, valueChanged fires only when typing is finished or the arrows are
    // used, so one typed height makes one edit rather than one per digit.
    m_height->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Yükseklik (mm)"), m_height);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        // The box shows millimetres and the band's height is ten times that: 12.5 mm is stored as
        // 125.
        takeBand(QStringLiteral("Bant yüksekliği"), [mm](Band& b) { b.height = mm * 10; });
    });
    auto* conditionRow = new QHBoxLayout;
    m_condition = new QLineEdit(this);
    m_condition->setObjectName(QStringLiteral("bandCondition"));
    auto* editor = bandPanelButton(QStringLiteral("…"), QStringLiteral("İfade düzenleyici"), this);
    conditionRow->addWidget(m_condition, 1);
    conditionRow->addWidget(editor);
    form->addRow(QStringLiteral("Koşul"), conditionRow);
    // The condition is taken only when editing ends, and takeCondition checks it before it reaches
    // the band.
    connect(m_condition, &QLineEdit::editingFinished, this, [this] { takeCondition(m_condition->text()); });
    connect(editor, &QToolButton::clicked, this, [this] {
        const std::optional<QString> text = ExpressionEditorDialog::edit(ExpressionEditorDialog::Mode::Expression, m_condition->text(),
                                                                         fields ? fields() : QMap<QString, QStringList>(), this);
        if (text)
            takeCondition(*text);
    });
    m_dataset = new QComboBox(this);
    m_dataset->setEditable(true);
    form->addRow(QStringLiteral("Veri"), m_dataset);
    // Picking a link from the list and finishing typing both commit the trimmed text; the blank
    // first entry clears the band's link.
    auto takeDataset = [this] {
        const QString link = m_dataset->currentText().trimmed();
        takeBand(QStringLiteral("Bandın verisi"), [link](Band& b) { b.dataset = link; });
    };
    connect(m_dataset, &QComboBox::textActivated, this, takeDataset);
    connect(m_dataset->lineEdit(), &QLineEdit::editingFinished, this, takeDataset);
    m_keepTogether = new QCheckBox(QStringLiteral("Bir arada tut"), this);
    m_newPage = new QCheckBox(QStringLiteral("Yeni sayfada başla"), this);
    m_everyPage = new QCheckBox(QStringLiteral("Her sayfada bas"), this);
    m_stretch = new QCheckBox(QStringLiteral("Uzasın"), this);
    // Each check box is paired with the Band flag it writes through a pointer to member, so one
    // loop wires all four; the box's caption doubles as the change's label.
    const std::pair<QCheckBox*, bool Band::*> flags[] = {
        {m_keepTogether, &Band::keepTogether}, {m_newPage, &Band::startNewPage}, {m_everyPage, &Band::printOnEveryPage}, {m_stretch, &Band::stretch}};
    for (const auto& [box, member] : flags) {
        form->addRow(QString(), box);
        connect(box, &QCheckBox::toggled, this, [this, box, member] {
            // The state is read when the toggle fires and captured by value, so the change
            // function sets exactly that state.
            const bool on = box->isChecked();
            takeBand(box->text(), [member, on](Band& b) { b.*member = on; });
        });
    }
    m_error = new QLabel(this);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b00020;"));
    form->addRow(m_error);
    layout->addLayout(form);
    refresh();
}

void BandListPanel::takeBand(const QString& label, const std::function<void(Band&)>& change)
{
    // While refresh fills the widgets, their change signals land here and are dropped, so filling
    // never writes back into the document.
    if (!m_filling)
        m_model.editBand(m_model.currentBand(), label, change);
}

void BandListPanel::takeCondition(const QString& text)
{
    const Band* band = m_model.document().findBand(m_model.currentBand());
    // An unchanged condition (after trimming) makes no edit, so leaving the field without typing
    // adds no change.
    if (m_filling || !band || band->condition == text.trimmed())
        return;
    if (!text.trimmed().isEmpty()) {
        // A faulty expression is shown under the form with the cursor at the problem, and the band
        // keeps its old condition; an empty text skips the check and clears the condition.
        if (const auto problem = designer::checkExpression(text)) {
            m_error->setText(problem->message);
            m_condition->setCursorPosition(problem->position);
            return;
        }
    }
    // The earlier error message goes once the text passes.
    m_error->clear();
    const QString condition = text.trimmed();
    takeBand(QStringLiteral("Bant koşulu"), [&](Band& b) { b.condition = condition; });
}

void BandListPanel::refresh()
{
    // Raised for the whole refresh so that setValue, setText and setChecked below do not come back
    // as edits through takeBand or the row handler.
    m_filling = true;
    // The list is made again only when the bands changed: a click on it changes the current band,
    // and the list must not be emptied under the click.
    QStringList shown;
    for (const Band& b : m_model.page().bands)
        shown << QStringLiteral("%1  (%2)").arg(b.name, designer::bandKindCaption(b.kind));
    // Each entry shows the name and the kind's caption, so a changed name or kind also rebuilds
    // the list.
    if (shown != m_shown) {
        m_list->clear();
        for (int i = 0; i < shown.size(); ++i)
            new QListWidgetItem(shown[i], m_list);
        m_shown = shown;
    }
    // setCurrentRow is called only when the row differs, so an unchanged selection is left alone.
    for (int i = 0; i < m_model.page().bands.size(); ++i)
        if (m_model.page().bands[i].name == m_model.currentBand() && m_list->currentRow() != i)
            m_list->setCurrentRow(i);
    const Band* band = m_model.document().findBand(m_model.currentBand());
    // With no current band every property widget is disabled and keeps whatever it last showed.
    for (QWidget* w : std::initializer_list<QWidget*>{m_height, m_condition, m_dataset, m_keepTogether, m_newPage, m_everyPage, m_stretch})
        w->setEnabled(band != nullptr);
    if (band) {
        m_height->setValue(band->height / 10);
        m_condition->setText(band->condition);
        // The link choices are rebuilt from the document's links each time, with a blank entry
        // first for no link; on the editable box, setCurrentText shows the band's link even when
        // no such link is listed.
        m_dataset->clear();
        m_dataset->addItem(QString());
        for (const DataLink& link : m_model.document().links)
            m_dataset->addItem(link.name);
        m_dataset->setCurrentText(band->dataset);
        m_keepTogether->setChecked(band->keepTogether);
        m_newPage->setChecked(band->startNewPage);
        m_everyPage->setChecked(band->printOnEveryPage);
        m_stretch->setChecked(band->stretch);
    }
    m_filling = false;
}

}  // namespace reporting::ui
