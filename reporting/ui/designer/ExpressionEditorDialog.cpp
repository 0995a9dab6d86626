/*
 * A modal editor for either a text template or a bare expression, with tabs of fields, functions
 * and variables that a double-click inserts at the cursor. The mode decides the form of each
 * insert: a template takes bracketed pieces, an expression takes them bare. check runs the
 * matching designer check, shows any problem and puts the cursor on it. accept closes only when
 * check passes, and edit wraps the whole round, returning the text, or nothing when cancelled.
 */
#include "reporting/ui/designer/ExpressionEditorDialog.h"

#include "reporting/designer/ExpressionCheck.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reporting::ui {

namespace {

// Builds one catalogue tab; each item shows the insert text and its description and keeps the
// insert text to paste.
QListWidget* expressionEditorList(const QVector<designer::CatalogEntry>& entries, bool bracketed, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    for (const designer::CatalogEntry& e : entries) {
        QString insert = e.insert;
        // Outside template mode the outer brackets are cut by dropping the first and last
        // characters: [Date] becomes Date.
        if (!bracketed && insert.startsWith(QLatin1Char('[')))
            insert = insert.mid(1, insert.size() - 2);
        auto* item = new QListWidgetItem(QStringLiteral("%1  —  %2").arg(insert, e.description), list);
        item->setData(Qt::UserRole, insert);
        item->setToolTip(e.description);
    }
    return list;
}

}  // namespace

ExpressionEditorDialog::ExpressionEditorDialog(Mode mode, const QString& text, const QMap<QString, QStringList>& fields,
                                               QWidget* parent)
    : QDialog(parent), m_mode(mode)
{
    setWindowTitle(mode == Mode::Template ? QStringLiteral("Metin ve İfadeler") : QStringLiteral("İfade Düzenleyici"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(mode == Mode::Template ? QStringLiteral("İfadeler köşeli parantez içinde yazılır: Toplam: [SUM(<frDB.\"TUTAR\">, MasterData1)]")
                                                   : QStringLiteral("Bir ifade yazınız; örnek: frDB.\"TUTAR\" > 1000"),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_edit = new QPlainTextEdit(text, split);
    m_edit->setObjectName(QStringLiteral("expressionText"));
    auto* tabs = new QTabWidget(split);
    m_fields = new QTreeWidget(tabs);
    m_fields->setHeaderHidden(true);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto* link = new QTreeWidgetItem(m_fields, {it.key()});
        for (const QString& f : it.value()) {
            auto* field = new QTreeWidgetItem(link, {f});
            // A field item keeps link."field" bare; insertField adds the brackets in template
            // mode.
            field->setData(0, Qt::UserRole, QStringLiteral("%1.\"%2\"").arg(it.key(), f));
        }
        link->setExpanded(true);
    }
    const bool bracketed = mode == Mode::Template;
    m_functions = expressionEditorList(designer::expressionFunctions(), bracketed, tabs);
    m_variables = expressionEditorList(designer::expressionVariables(), bracketed, tabs);
    tabs->addTab(m_fields, QStringLiteral("Alanlar"));
    tabs->addTab(m_functions, QStringLiteral("Fonksiyonlar"));
    tabs->addTab(m_variables, QStringLiteral("Değişkenler"));
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("expressionStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    QPushButton* checkButton = buttons->addButton(QStringLiteral("Denetle"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExpressionEditorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The check button only reports success itself; on failure check has already shown the
    // problem.
    connect(checkButton, &QPushButton::clicked, this, [this] {
        if (check())
            m_status->setText(QStringLiteral("İfade doğru."));
    });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { insertField(item); });
    connect(m_functions, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { insertEntry(item); });
    connect(m_variables, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { insertEntry(item); });
    resize(640, 460);
}

QString ExpressionEditorDialog::text() const
{
    return m_edit->toPlainText();
}

void ExpressionEditorDialog::insert(const QString& text)
{
    // Inserts at the cursor, replacing any selected text, and gives focus back to the editor so
    // typing can go on.
    m_edit->insertPlainText(text);
    m_edit->setFocus();
}

void ExpressionEditorDialog::insertField(QTreeWidgetItem* item)
{
    const QString field = item->data(0, Qt::UserRole).toString();
    // Link rows carry no data, so double-clicking one inserts nothing.
    if (!field.isEmpty())
        insert(m_mode == Mode::Template ? QStringLiteral("[%1]").arg(field) : field);
}

void ExpressionEditorDialog::insertEntry(QListWidgetItem* item)
{
    insert(item->data(Qt::UserRole).toString());
}

bool ExpressionEditorDialog::check()
{
    // An empty condition is no condition: it clears the band's or the highlight's.
    const bool empty = text().trimmed().isEmpty();
    // Template mode always runs the template check, even on empty text; in expression mode an
    // empty text skips the check and counts as valid.
    const std::optional<designer::ExpressionProblem> problem =
        m_mode == Mode::Template ? designer::checkTemplate(text())
        : empty                  ? std::nullopt
                                 : designer::checkExpression(text());
    if (!problem) {
        // On success the red style is removed too, so a later success message shows in the normal
        // colour.
        m_status->setStyleSheet({});
        m_status->clear();
        return true;
    }
    m_status->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_status->setText(problem->message);
    QTextCursor cursor = m_edit->textCursor();
    // The position is clamped to the text's length, so a problem reported past the end still puts
    // the cursor at the end.
    cursor.setPosition(std::min(problem->position, int(text().size())));
    m_edit->setTextCursor(cursor);
    m_edit->setFocus();
    return false;
}

void ExpressionEditorDialog::accept()
{
    // A failed check keeps the dialog open with the problem shown.
    if (check())
        QDialog::accept();
}

std::optional<QString> ExpressionEditorDialog::edit(Mode mode, const QString& text, const QMap<QString, QStringList>& fields,
                                                    QWidget* parent)
{
    ExpressionEditorDialog dialog(mode, text, fields, parent);
    // A cancelled or closed dialog yields nothing, so callers can tell it apart from an accepted
    // empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

}  // namespace reporting::ui
