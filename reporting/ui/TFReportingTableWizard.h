#pragma once
// "Tablo/View Seç": builds a simple SELECT statement from one table or view of a connection for the
// design frame's "Sql Sihirbazı".

#include "forms/ui/TFormML.h"
#include "reporting/design/TableWizard.h"

class QAction;
class QComboBox;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace reporting {

class TFReportingTableWizard : public TFormML {
    Q_OBJECT
public:
    explicit TFReportingTableWizard(db::Connection* cnn, QWidget* parent = nullptr);

    // The statement, or empty text when the user cancels.
    static QString ShowWizard(db::Connection* Cnn);
    QString statement() const;

    void refreshTables();
    void chooseTable(const QString& table);

    QComboBox* txtTables;
    QPushButton* btnRefresh;
    QListWidget* lstFields;
    QListWidget* lstVisibleFlds;
    QComboBox* txtSort[6];
    QAction* AUp;
    QAction* ADown;
    QAction* ARemove;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void itemChanged(int row, bool checked);
    void showChosen(int selectRow);
    void updateButtons();

    db::Connection* FCnn;
    WizardSelection m_choice;
    QString m_table;
    bool m_filling = false;
};

}  // namespace reporting
