#include "forms/ui/editors/TFReportUserRights.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/stdform/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "forms/ui/editors/LookupBox.h"
#include "forms/ui/grid/GridWidget.h"
#include "session/TFSDM.h"
#include "users/RightsEditing.h"

TFReportUserRights::TFReportUserRights(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FReportUserRights"));
    setWindowTitle(QStringLiteral("Rapor Yetkileri"));
    tDBG->eTableName = QStringLiteral("RT_USERRIGHTS");
    tDBG->eOrder = QStringLiteral("USERCODE");
    tDBG->onNewRecord = [this](db::DataSet& row) {
        if (m_reportId != 0)
            row.fieldByName(QStringLiteral("REPORTID"))->setValue(m_reportId);
        row.fieldByName(QStringLiteral("RIGHTS"))->setValue(1);
    };
    tDBG->beforePost = [](db::DataSet& row) {
        if (row.fieldByName(QStringLiteral("REPORTID"))->asInteger() == 0)
            RefuseWithoutForm();
    };
    m_lookups = std::make_unique<ListLookups>(
        *tDBG, QVector<ListLookup>{{QStringLiteral("RAPORADI"), QStringLiteral("REPORTID"), QStringLiteral("RT_REPORTS"),
                                    QStringLiteral("REPORTID"), QStringLiteral("TITLE"), {}},
                                   {QStringLiteral("USERGNAME"), QStringLiteral("USERCODE"), QStringLiteral("USER"),
                                    QStringLiteral("KODU"), QStringLiteral("ADI"), [] { return FSDM ? FSDM->DB : nullptr; }}});
    m_lookups->filterThrough(*listGrid()->filterRow());
    addEditorItem(bbislem, this, "btnGruplariEkle", QStringLiteral("Kullanıcı Gruplarını Ekle"), [this] { addGroups(); });
}

void TFReportUserRights::prepareDataSets()
{
    if (FSDM)
        tDBG->setConnection(FSDM->DBSetup);
    m_lookups->prepare();
}

void TFReportUserRights::addGroups()
{
    // The groups are users of the company database: the statement runs there and names the
    // setup database's table.
    if (m_reportId == 0)
        RefuseWithoutForm();
    if (FSDM)
        AddReportGroups(*FSDM->DB, m_reportId);
    AFilitre();
}

// Each opening of the list is for the report its filter names, none from a program's menu: an
// editor already open follows a new opening rather than keeping the report of the first.
void TFReportUserRights::setupFields()
{
    m_reportId = reportIdFromFilter(tDBG->eFilter, 0);
    m_lookups->opened();
    showEditorColumns(*tDBG, {{"RT_USERRIGHTSID", "ID", false},
                              {"USERCODE", "Kullanıcı Grubu"},
                              {"USERGNAME", "Kullanıcı Grup Adı"},
                              {"RIGHTS", "Raporu Görsün"},
                              {"REPORTID", "Rapor No", m_reportId == 0},
                              {"RAPORADI", "Rapor Adı"}});
    // A smallint the editor ticks: 1 is seen.
    tDBG->fieldByName(QStringLiteral("RIGHTS"))->def().kind = db::FieldKind::Boolean;
}

// The box lists only groups (YGRUBU=1), read again each time it opens.
void TFReportUserRights::buildRecordEditors()
{
    TFStdDev::buildRecordEditors();
    attachLookupBox(LC, QStringLiteral("USERCODE"), [] {
        return codeNameRows(FSDM ? FSDM->DB : nullptr, QStringLiteral("SELECT KODU, ADI FROM [USER] WHERE YGRUBU=1 ORDER BY KODU"));
    });
}
