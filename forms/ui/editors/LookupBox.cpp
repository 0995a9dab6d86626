/*
 * Turns a page's line edit into an editable two-column combo box of code and name rows. The rows
 * come from a callback that is read again on every refill, and the chosen row writes its code into
 * that same line edit.
 */
#include "forms/ui/editors/LookupBox.h"

#include "data/db/Connection.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

LookupBox::LookupBox(std::function<Rows()> rows, QWidget* parent)
    : QComboBox(parent), m_rows(std::move(rows)), m_model(new QStandardItemModel(0, 2, this))
{
    setEditable(true);
    // Typed text is never added as a row, so the list holds only what the callback returns.
    setInsertPolicy(QComboBox::NoInsert);
    setModel(m_model);
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    view->horizontalHeader()->setStretchLastSection(true);
    setView(view);
    setModelColumn(0);  // the chosen row writes its code
}

void LookupBox::bindEditor(QLineEdit* editor)
{
    setObjectName(editor->objectName() + QStringLiteral("Box"));
    setLineEdit(editor);
    refill();
}

void LookupBox::refill()
{
    const QString code = lineEdit()->text();
    m_model->removeRows(0, m_model->rowCount());
    for (const auto& [key, name] : m_rows())
        m_model->appendRow({new QStandardItem(key), new QStandardItem(name)});
    // findText gives -1 for a code with no row, which leaves no current row; the saved code is
    // written back because changing the index can replace the edit text.
    setCurrentIndex(findText(code));
    lineEdit()->setText(code);
}

void LookupBox::showPopup()
{
    refill();
    auto* table = static_cast<QTableView*>(view());
    table->resizeColumnToContents(0);
    // Column 0 is fitted to the codes plus two average character widths, and the popup gets the
    // box's width or 200 pixels beyond the codes, whichever is wider.
    table->setColumnWidth(0, table->columnWidth(0) + table->fontMetrics().averageCharWidth() * 2);  // air before the name
    view()->setMinimumWidth(std::max(width(), table->columnWidth(0) + 200));
    QComboBox::showPopup();
}

LookupBox* attachLookupBox(QFormLayout* layout, const QString& field, std::function<LookupBox::Rows()> rows)
{
    auto* editor = layout && layout->parentWidget() ? layout->parentWidget()->findChild<QLineEdit*>(field) : nullptr;
    if (!editor)
        return nullptr;
    // A box that already holds the editor is returned as it is, so a second call does not wrap the
    // editor again.
    if (auto* attached = qobject_cast<LookupBox*>(editor->parentWidget()))
        return attached;
    QWidget* page = editor->parentWidget();
    auto* box = new LookupBox(std::move(rows), page);
    // Before the box takes the editor over: a child moved away leaves the layout by itself.
    delete layout->replaceWidget(editor, box);
    box->bindEditor(editor);
    return box;
}

LookupBox::Rows codeNameRows(db::Connection* connection, const QString& sql)
{
    LookupBox::Rows rows;
    if (!connection)
        return rows;
    for (const auto& row : connection->query(sql).rows)
        rows.append({row.value(0).toString(), row.value(1).toString()});
    return rows;
}
