#include "forms/ui/editors/TFReportUserRights.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/ui/editors/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "session/TFSDM.h"
#include "users/RightsEditing.h"

TFReportUserRights::TFReportUserRights(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FReportUserRights"));
    setWindowTitle(QStringLiteral("Rapor Yetkileri"));
    tDBG->eTableName = QStringLiteral("RT_USERRIGHTS");
    tDBG->eOrder = QStringLiteral("USERCODE");
    tDBG->onNewRecord = [this](db::DataSet& row) {
        row.fieldByName(QStringLiteral("REPORTID"))->setValue(m_reportId);
        row.fieldByName(QStringLiteral("RIGHTS"))->setValue(1);
    };
    addEditorItem(bbislem, this, "btnGruplariEkle", QStringLiteral("Kullanıcı Gruplarını Ekle"), [this] { addGroups(); });
}

void TFReportUserRights::prepareDataSets()
{
    if (FSDM)
        tDBG->setConnection(FSDM->DBSetup);
}

void TFReportUserRights::showEvent(QShowEvent* event)
{
    m_reportId = reportIdFromFilter(OrgEFilter, m_reportId);
    TFStdDev::showEvent(event);
}

void TFReportUserRights::addGroups()
{
    // The groups are users of the company database: the statement runs there and names the
    // setup database's table.
    if (FSDM)
        AddReportGroups(*FSDM->DB, m_reportId);
    AFilitre();
}

void TFReportUserRights::setupFields()
{
    showEditorColumns(*tDBG, {{"RT_USERRIGHTSID", "ID", false},
                              {"USERCODE", "Kullanıcı Grubu"},
                              {"RIGHTS", "Raporu Görsün"},
                              {"REPORTID", "Rapor No", false}});
}
