/*
 * Lists the given prepared lines numbered from 1 and closes with one of them accepted, by
 * activating it, by Enter or Space on the current row, or by its digit key. chosenCounter maps the
 * current list row back to that line's counter, and only for an accepted dialog.
 */
#include "order_board/ui/RecallDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

RecallDialog::RecallDialog(const QVector<PreparedLine>& lines, QWidget* parent) : QDialog(parent), m_lines(lines)
{
    setObjectName(QStringLiteral("RecallDialog"));
    setWindowTitle(QStringLiteral("Geri Al"));
    // Above the board, which is itself always on top.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(22);
    big.setBold(true);
    setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(lines.isEmpty() ? QStringLiteral("Bugün hazırlanan satır yok.")
                                                 : QStringLiteral("Geri alınacak satırı seçin (Enter), çıkmak için Esc:"),
                                 this));
    m_list = new QListWidget(this);
    for (int i = 0; i < lines.size(); ++i) {
        const PreparedLine& line = lines[i];
        m_list->addItem(QStringLiteral("%1.  %2  [%3]  %4 × %5")
                            .arg(i + 1)
                            .arg(line.preparedAt.toString(QStringLiteral("HH:mm")), line.tableNo, QString::number(line.quantity),
                                 line.product));
    }
    // The first row starts current, so a single Enter takes the top line.
    if (!lines.isEmpty())
        m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(m_list);
    resize(720, 420);
}

int RecallDialog::chosenCounter() const
{
    const int row = m_list->currentRow();
    // A rejected dialog or a list without a current row yields 0, which callers treat as nothing
    // chosen.
    return result() == Accepted && row >= 0 && row < m_lines.size() ? m_lines[row].counter : 0;
}

void RecallDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Key 3 picks row 2 when the list has at least three entries; a digit past the end falls
    // through to the default handling.
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && key - Qt::Key_1 < m_list->count()) {
        m_list->setCurrentRow(key - Qt::Key_1);
        accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // With an empty list Enter and Space are swallowed without closing the dialog, so only Esc
        // leaves it.
        if (m_list->currentRow() >= 0)
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
