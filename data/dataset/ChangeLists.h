#pragma once
// What a dataset under cached editing holds back from the server: keys of deleted rows, bookmarks of
// inserted and edited rows, the names of each row's changed fields, and the rows the group's current
// write already sent (so a failed write can give them back).

#include "data/dataset/DataSet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace db {

struct ChangeLists {
    // Keys are kept as the values they are (text, 64-bit), not narrowed to a number.
    QVariantList FDeletedRecords;
    QList<Bookmark> FInsertedRecords;
    QList<Bookmark> FUpdatedRecords;
    QVariantList FDelRecords;
    QList<Bookmark> FInsRecords;
    QList<Bookmark> FUpdRecords;
    // Tagged by the bookmark itself: a numeric key of it could be shared by two rows.
    QHash<Bookmark, QStringList> FModifiedFields;

    bool anyPending() const;
    // After a failed write: the rows already sent go back in front of the pending ones, in their
    // first order, so the next write sends every row exactly once.
    void restoreWritten();
    void clear();
};

// The numeric key of a bookmark's bytes: from 1, for every byte the decimal text of the value so far
// followed by the byte's decimal text is read as a 64-bit number and cut to its low 32 bits.
qint64 GetBookmarkValue(const QByteArray& bookmark);
// The bytes of a dataset bookmark as the platform hands them out (little-endian, 8 bytes).
QByteArray bookmarkBytes(Bookmark mark);

}  // namespace db
