#pragma once
// "Şirketler": the companies a login can choose (SIRKETLER of the setup database). The connection
// string of a company holds its database password, so the list leaves it out and the record page
// edits it masked, showing its parts with the password hidden.

#include "forms/ui/stdform/TFStdDev.h"

class QLineEdit;

class TFSIRKETLER : public TFStdDev {
    Q_OBJECT
public:
    explicit TFSIRKETLER(QWidget* parent = nullptr);

protected:
    void prepareDataSets() override;
    void setupFields() override;
    void buildRecordEditors() override;

private:
    void loadConnectionString();
    void storeConnectionString();

    QLineEdit* m_connection = nullptr;  // SIRKETCS
    QLabel* m_connectionShown = nullptr;
};
