#pragma once
// Groups table datasets that are edited together (a document and its lines). With cached updates
// on, the members hold every insert, edit and delete back, and Post writes them all in one database
// transaction; Cancel throws them away.

#include <QList>
#include <QObject>

class TDDSet;

class TDDTransaction : public QObject {
    Q_OBJECT
public:
    explicit TDDTransaction(QObject* parent = nullptr) : QObject(parent) {}
    ~TDDTransaction() override;

    void AddDataSet(TDDSet* dataSet);
    void RemoveDataSet(TDDSet* dataSet);
    TDDSet* FindDataSet(const QString& ADataSetName) const;
    int DatasetCount() const { return int(FDataSets.size()); }
    TDDSet* DataSet(int index) const { return FDataSets.value(index); }

    bool CachedUpdates() const { return FCachedUpdates; }
    void setCachedUpdates(bool on);
    // Every change of a member is then cancelled silently.
    bool ReadOnly() const { return FReadOnly; }
    void setReadOnly(bool on) { FReadOnly = on; }

    void Open();
    void Close();
    // Fails with the error of the statement that failed; everything is rolled back and the
    // members keep their changes for the next Post.
    void Post();
    void Cancel();
    bool HasChanges() const;
    bool HasUncommittedChanges() const;

    bool Commiting = false;
    bool Rollbacking = false;

private:
    void writeAll();
    void closeWithDetails(TDDSet* dataSet);
    void finishWrite();

    bool FCachedUpdates = false;
    bool FReadOnly = false;
    QList<TDDSet*> FDataSets;  // joining order; not owned
};
