/*
 * Seeds a report library with a fixed seven-node tree and exposes helpers that read rows back by a
 * node's key. Each addRow remembers the generated GUID under its key, so a parent must be added
 * before its children. The model is pointed at the library and loaded only after all seven rows
 * exist. Tests then reach nodes through guid and at, read stored columns through stored, and
 * compare the whole tree through outline.
 */
#include "TreeFixture.h"

#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"

#include <QUuid>

using namespace reporting;

// The rows go in parent-first order because addRow looks up the parent's GUID in guids, and a key
// that is not there yet gives no GUID. The ORDERNO values 0 to 6 are the pre-order positions, so
// the loaded tree reads A, A1, A2, A21, A3, B, C.
TreeFixture::TreeFixture()
{
    attachReportLibrary(cnn(), kLocalLibrary);
    addRow("A", "", 0, 0);
    addRow("A1", "A", 1, 1);
    addRow("A2", "A", 0, 2);
    addRow("A21", "A2", 1, 3);
    addRow("A3", "A", 1, 4);
    addRow("B", "", 0, 5);
    addRow("C", "", 1, 6);
    // The model is loaded last so it sees all seven rows at once.
    model.setLibrary(&cnn(), kLocalLibrary, 8, "ADMIN");
    model.load();
}

db::Connection& TreeFixture::cnn()
{
    return s.db();
}

// The GUID is a new upper-case UUID string. Every row shares the same SQL and RPRNAME, so copies
// can be compared against known content.
void TreeFixture::addRow(const QString& key, const QString& parentKey, int type, int order, int module)
{
    const QString id = QUuid::createUuid().toString().toUpper();
    guids.insert(key, id);
    cnn().execute(
        "INSERT INTO ZUVAZUZADI..RT_REPORTS ([GUID], MASTERGUID, TITLE, MODULEID, REPORTTYPE, ORDERNO, SQL, RPRNAME) "
        "VALUES (:G, :M, :T, :MO, :TY, :O, 'SELECT 1 AS A', 'eski.rpr')",
        {{"G", id}, {"M", guids.value(parentKey)}, {"T", key}, {"MO", module}, {"TY", type}, {"O", order}});
}

// The column name is pasted into the statement, while the GUID is bound as a parameter. A key with
// no row gives an invalid QVariant through value(0).
QVariant TreeFixture::stored(const QString& key, const QString& column)
{
    return cnn()
        .query("SELECT " + column + " FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] = :G", {{"G", guid(key)}})
        .rows.value(0)
        .value(0);
}

int TreeFixture::rows()
{
    return cnn().query("SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS").rows[0][0].toInt();
}

// The depth counts only ancestors that have a parent of their own, so the invisible root adds
// nothing. For example, A21 has parent A2, which counts 1, then A, which counts 2, and A's parent
// is the root, which stops the loop. That gives four blanks.
QStringList TreeFixture::outline() const
{
    QStringList lines;
    for (const ReportNode* n : model.preorder()) {
        int depth = 0;
        for (const ReportNode* p = n->parent; p && p->parent; p = p->parent)
            ++depth;
        lines << QString(depth * 2, ' ') + n->title;
    }
    return lines;
}
