#pragma once
// A record page's code editor turned into a drop-down of code and name rows. The page's own line
// edit stays the box's edit field, so the page reads and writes the code as it did; the rows are
// read again each time the list opens, so codes added meanwhile are there.

#include <QComboBox>
#include <QPair>
#include <QVector>
#include <functional>

class QFormLayout;
class QLineEdit;
class QStandardItemModel;

namespace db {
class Connection;
}

class LookupBox : public QComboBox {
    Q_OBJECT
public:
    using Rows = QVector<QPair<QString, QString>>;  // code, name
    LookupBox(std::function<Rows()> rows, QWidget* parent);
    // The line edit becomes the box's edit field.
    void bindEditor(QLineEdit* editor);

    void showPopup() override;
    // Reads the rows again, keeping the code typed or chosen.
    void refill();

private:
    std::function<Rows()> m_rows;
    QStandardItemModel* m_model;
};

// Puts a look-up box in the place of the layout's editor of the field (once); nullptr when it has
// none.
LookupBox* attachLookupBox(QFormLayout* layout, const QString& field, std::function<LookupBox::Rows()> rows);

// The code and name rows of a query whose first two columns are they.
LookupBox::Rows codeNameRows(db::Connection* connection, const QString& sql);
