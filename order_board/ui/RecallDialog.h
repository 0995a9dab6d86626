#pragma once
// "Geri Al": the last lines prepared at this workstation today, newest first, to bring one back.
// Driven by the bump bar as well: Up/Down, Enter to take, Esc to leave, 1–9 the line of that number.

#include "order_board/OrderBoard.h"

#include <QDialog>

class QListWidget;

class RecallDialog : public QDialog {
    Q_OBJECT
public:
    RecallDialog(const QVector<PreparedLine>& lines, QWidget* parent = nullptr);
    // The COUNTER of the chosen line; 0 when none was chosen.
    int chosenCounter() const;
    QListWidget* list() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVector<PreparedLine> m_lines;
    QListWidget* m_list;
};
