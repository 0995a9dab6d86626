#pragma once
// "Rapor Yetkileri": which groups see one report (RT_USERRIGHTS of the setup database), opened from
// the reporting tool with the filter "REPORTID=<id>". Opened without one (from a program's menu) it
// lists every report's rows with the report number as a column, and writes no row for no report.

#include "forms/ui/editors/ListLookups.h"
#include "forms/ui/stdform/TFStdDev.h"

#include <memory>

class TFReportUserRights : public TFStdDev {
    Q_OBJECT
public:
    explicit TFReportUserRights(QWidget* parent = nullptr);

    // "Kullanıcı Gruplarını Ekle": every group sees the report until unticked.
    void addGroups();
    int reportId() const { return m_reportId; }

protected:
    void prepareDataSets() override;
    void setupFields() override;
    void buildRecordEditors() override;

private:
    int m_reportId = 0;
    // RAPORADI: the title of REPORTID; USERGNAME: the name of the group USERCODE, whose users
    // live in the company database.
    std::unique_ptr<ListLookups> m_lookups;
};
