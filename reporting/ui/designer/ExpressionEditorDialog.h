#pragma once
// The band designer's expression editor: the text, the data links' fields, the functions and the
// variables of the expression language to insert, and a syntax check. "Tamam" refuses a text that
// does not compile, naming the column of the error and putting the cursor there.

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QListWidget;
class QListWidgetItem;

namespace reporting::ui {

class ExpressionEditorDialog : public QDialog {
    Q_OBJECT
public:
    // A template holds expressions in square brackets ("Toplam: [SUM(...)]"); an expression is one
    // expression (a condition).
    enum class Mode { Template, Expression };

    ExpressionEditorDialog(Mode mode, const QString& text, const QMap<QString, QStringList>& fields, QWidget* parent = nullptr);

    QString text() const;
    // True when the text compiles; otherwise the error is shown and the cursor put on it.
    bool check();
    QLabel* status() const { return m_status; }
    QPlainTextEdit* editor() const { return m_edit; }

    // Edits the text; nothing when cancelled.
    static std::optional<QString> edit(Mode mode, const QString& text, const QMap<QString, QStringList>& fields,
                                       QWidget* parent);

    void accept() override;

private:
    void insert(const QString& text);
    void insertField(QTreeWidgetItem* item);
    void insertEntry(QListWidgetItem* item);

    Mode m_mode;
    QPlainTextEdit* m_edit;
    QTreeWidget* m_fields;
    QListWidget* m_functions;
    QListWidget* m_variables;
    QLabel* m_status;
};

}  // namespace reporting::ui
