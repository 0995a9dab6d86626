#pragma once
// "Log Listesi": the activity log of the company database, with the restore of a deleted record and
// the hand-over of a logged statement to the report designer.

#include "forms/ui/stdform/TFStdDev.h"

class QPlainTextEdit;

class TFLog : public TFStdDev {
    Q_OBJECT
public:
    explicit TFLog(QWidget* parent = nullptr);

    // "Silinen Kayıdı Geri Al" on the current entry.
    void restoreDeletedRecord();
    // "SQL Rapor Tasarıma Gönder" on the current entry.
    void sendToReportDesigner();

protected:
    void setupFields() override;
    // The content of an entry runs over several lines: the record page shows it in a memo.
    void buildRecordEditors() override;

private:
    QString current(const char* column) const;
    void showContent();

    QPlainTextEdit* m_content = nullptr;
};
