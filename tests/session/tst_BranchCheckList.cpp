// The branch check list follows SUBELER each time the session's branch dataset opens.
#include "support/SessionFixture.h"

#include "session/SessionState.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "session/BranchCheckList.h"
#include "session/TFSDM.h"

#include <gtest/gtest.h>

namespace {

QStringList listed()
{
    QStringList items;
    // Each item is formatted as description|shortDescription|tag, so whole lists can be compared
    // as strings.
    for (const BranchCheckItem& item : sessionState().BranchCheckList)
        items << QStringLiteral("%1|%2|%3").arg(item.description, item.shortDescription).arg(item.tag);
    return items;
}

TEST(BranchCheckList, RefilledWhenTheBranchDatasetOpens)
{
    SessionFixture s({}, true);
    s.db().open();
    s.db().execute("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('MRK','Merkez')");
    s.db().execute("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('SHL','Sahil')");
    sessionState().BranchCheckList = {{"eski", "E", 99}};

    // Opening tSube replaces the stale "eski" entry with one item per SUBELER row and leaves the
    // dataset on its first record.
    s.session->tSube->open();
    EXPECT_EQ(listed(), QStringList({"Merkez|MRK|1", "Sahil|SHL|2"}));
    EXPECT_EQ(s.session->tSube->recNo(), 1) << "filling the list does not move the dataset";

    s.db().execute("DELETE FROM SUBELER WHERE SUBEKODU='MRK'");
    s.session->tSube->close();
    s.session->tSube->open();
    // Sahil keeps tag 2 after MRK is deleted and the dataset is reopened, so the tag does not
    // follow the row's position in the list.
    EXPECT_EQ(listed(), QStringList({"Sahil|SHL|2"}));
    // The list is process-wide state, so it is emptied to keep it from reaching other tests.
    sessionState().BranchCheckList.clear();
}

}  // namespace
