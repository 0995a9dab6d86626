/*
 * Keeps the held-back change lists of one dataset, puts sent rows back after a failed write, and
 * turns bookmarks into numeric keys or raw bytes.
 */
#include "data/dataset/ChangeLists.h"

#include <QtEndian>

namespace db {

namespace {

template <typename List>
void giveBack(List& pending, List& written)
{
    // Example: written [A,B] and pending [C] give pending [A,B,C] and an empty written list.
    written.append(pending);
    pending = written;
    written.clear();
}

}  // namespace

bool ChangeLists::anyPending() const
{
    return !FDeletedRecords.isEmpty() || !FInsertedRecords.isEmpty() || !FUpdatedRecords.isEmpty() || !FModifiedFields.isEmpty();
}

void ChangeLists::restoreWritten()
{
    giveBack(FDeletedRecords, FDelRecords);
    giveBack(FInsertedRecords, FInsRecords);
    giveBack(FUpdatedRecords, FUpdRecords);
}

void ChangeLists::clear()
{
    *this = ChangeLists();
}

qint64 GetBookmarkValue(const QByteArray& bookmark)
{
    qint32 value = 1;
    // Example: bytes 2 then 10 give "1"+"2" = 12, then "12"+"10" = 1210.
    for (const char c : bookmark) {
        const QString text = QString::number(value) + QString::number(quint8(c));
        value = qint32(quint32(text.toLongLong() & 0xffffffff));
    }
    return value;
}

QByteArray bookmarkBytes(Bookmark mark)
{
    QByteArray bytes(sizeof(mark), Qt::Uninitialized);
    qToLittleEndian(mark, bytes.data());
    return bytes;
}

}  // namespace db
