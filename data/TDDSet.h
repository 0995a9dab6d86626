#pragma once
// The table dataset of the suite: builds its SELECT from declarative properties, stamps branch and
// audit columns, normalises empty values, writes activity-log rows for edits and deletes, draws
// keys from the counter, reads column defaults and can repair its table.

#include "data/dataset/ChangeLists.h"
#include "data/dataset/DataSet.h"

#include <QStringList>
#include <optional>

class TNovartaDB;
class TDDTransaction;

enum TEFilterOption {
    foNotUseFilter = 0x1,
    foNotUseUserFilter = 0x2,
    foNotUseSubeFilter = 0x4,
};

enum TEUpdateKind {
    ukModify = 0x1,
    ukInsert = 0x2,
    ukDelete = 0x4,
};

class TDDSet : public db::DataSet {
    Q_OBJECT
public:
    explicit TDDSet(QObject* parent = nullptr);
    ~TDDSet() override;

    QString eTableName;
    int eFilterOptions = 0;      // TEFilterOption flags
    QString eMasterDetayFilter;  // "DETAILFIELD=:MASTERFIELD"
    QString eFilter;
    QString eFilterUser;
    QString eFilterSube;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eDistinct = false;
    bool eSubeZorunlu = false;
    bool eNotSetNumFZero = false;
    bool eNotUseWithNoLock = false;
    int eAllowedUpdateKinds = ukModify | ukInsert | ukDelete;
    TDDTransaction* eTransaction = nullptr;  // read here; join and leave through setTransaction
    bool eInitDefaultValues = false;
    bool eEmptyStringsToNull = true;

    // Run-time state kept for cached editing.
    db::Bookmark FLastPostBookmark = 0;
    bool FIsNewRow = false;
    QVariant FDeleteRecId;
    db::Bookmark FDeleteRecBM = 0;

    // --- cached editing
    // Leaves the old group and joins the new one.
    void setTransaction(TDDTransaction* transaction);
    db::ChangeLists& changes() { return m_changes; }
    const db::ChangeLists& changes() const { return m_changes; }
    // Changed fields of the row being posted, between its before-post and after-post.
    std::optional<QStringList> Fmdfields;
    bool HasChanges() const;
    bool HasUncommittedChanges() const;
    qint64 GetBookmarkValue() const;
    // Writes the held-back changes (the master's first); the pending lists move to the written ones.
    void WriteChanges();
    db::Connection* transactionConnection() { return requireConnection(); }

    // The SELECT the properties describe.
    QString BuildSelect() const;
    QString TableNameFind() const;
    int SayacBul();
    void InitDefaultValues();
    bool OpenFix();
    bool ModifyTable();
    bool AlterTable();
    bool CloseOpen();
    void RefreshWithoutBlink();
    void RefreshRecord();
    bool Clone();
    QString DDSetExcStr(const QString& Msg1);
    void CheckForInvalidData();

    // Client-side filter over the rows in memory (data/dataset/RecordFilter.h), applied while
    // filtered; refused while the dataset belongs to a cached-editing group.
    void setFilterText(const QString& text);
    void setFiltered(bool on);
    QString filterText() const { return m_filterText; }
    bool filtered() const { return m_filtered; }

    TNovartaDB* novartaConnection() const;
    bool sqlServerDialect() const;

    // Where CheckForInvalidData writes (the main form's diagnostic memo); nothing when unset.
    static void setDiagnosticsSink(QStringList* sink);
    static QStringList* diagnosticsSink();

protected:
    void doBeforeOpen() override;
    void doAfterOpen() override;
    void doAfterClose() override;
    void doBeforeInsert() override;
    void doBeforeEdit() override;
    void doOnNewRecord() override;
    void doBeforePost() override;
    void doAfterCancel() override;
    void doBeforeDelete() override;
    void doAfterPost() override;
    void doAfterDelete() override;
    void doBeforeClose() override;
    QString updateTableName() const override { return TableNameFind(); }
    db::Connection* defaultConnection() const override;

private:
    bool transactionReadOnly() const;
    bool firstFieldTakesCounter() const;
    void applyDefaultExpressions();
    void copyMasterKey();
    void stampBranchAndAudit();
    void normaliseValues();
    void writeEditLog(const QString& table);
    void writeDeleteLog();
    QString logDateLiteral() const;
    QString logStatement(const QString& operation, const QString& table, const QString& recordNo, const QString& change,
                         const QString& content, bool unicode) const;
    void runLogStatement(const QString& sql);
    void captureModifiedFields();
    bool recordsChanges() const;
    bool refuseFilterInTransaction() const;
    void applyClientFilter(const QString& text, bool opening);

    QString m_filterText;
    bool m_filtered = false;
    db::ChangeLists m_changes;
};
