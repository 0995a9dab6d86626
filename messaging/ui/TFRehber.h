#pragma once
// "Rehber": the phone book, a standard list form on REHBER. From it the selected contacts get an
// SMS (F2) or a mail (F4), account cards are imported (F3), and labels and envelopes are printed.

#include "forms/ui/stdform/TFStdDev.h"

class QCompleter;
class QFileSystemWatcher;
class QStringListModel;

class TFRehber : public TFStdDev {
    Q_OBJECT
public:
    explicit TFRehber(QWidget* parent = nullptr);

    // The commands of the operations menu.
    void SendSms();
    void ImportAccounts();
    void MailSelected();
    void PrintAddresses(const QString& designName, const QString& what);
    void OpenWeb();
    void MailContact();

    // The rows the commands work on: the selected ones, or the current one.
    QVector<int> chosenRows() const;

protected:
    void setupFields() override;
    void buildRecordEditors() override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* addOperation(const char* name, const QString& caption, const QKeySequence& key,
                          void (TFRehber::*run)(), QMenu* menu = nullptr);
    void loadLists();
    QString currentText(const char* field) const;

    QStringListModel* m_groups;
    QStringListModel* m_genders;
    QFileSystemWatcher* m_groupFile;
};
