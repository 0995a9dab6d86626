// The rights ladder from level 0 to 7: the per-form steps where USERD has no row, and the steps the
// forms test against the level itself, with the refusal below the design tools' step.
#include "UsersFixture.h"

#include "users/LoginState.h"
#include "users/Rights.h"
#include "users/RightsLevel.h"

#include <gtest/gtest.h>

namespace {

// Tests the rights ladder from level 0 to 7 on a form without USERD rows. Each case states which
// of codes 1 to 4 the level grants, and whether the report and design steps pass. hasLevel and the
// Can* calls only answer, while requireLevel also shows this refusal text when it fails.
const QString kRefusal = QStringLiteral("Yetki Seviyesi 5 ten küçük olduğu için yapılamaz.");

struct LadderCase {
    int level;
    bool list, add, update, remove;  // codes 1-4 of a form without USERD rows
    bool designTools, reportActions, reportListEditing;
};

class RightsLadder : public ::testing::TestWithParam<LadderCase> {};

TEST_P(RightsLadder, EachStepOpensAtItsLevel)
{
    const LadderCase& c = GetParam();
    UsersFixture f;
    loginState().UserLevel = c.level;
    EXPECT_EQ(CanList("G", "Stok Kartları"), c.list);
    EXPECT_EQ(HasRight("G", "Stok Kartları", "2"), c.add);
    EXPECT_EQ(CanUpdate("G", "Stok Kartları"), c.update);
    EXPECT_EQ(HasRight("G", "Stok Kartları", "4"), c.remove);
    EXPECT_EQ(hasLevel(RightsLevel::ReportActions), c.reportActions);
    EXPECT_EQ(hasLevel(RightsLevel::ReportListEditing), c.reportListEditing);
    // This check comes before requireLevel so that any dialog text seen later can only be the
    // refusal.
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty()) << "what is offered asks and tells nothing";

    EXPECT_EQ(requireLevel(RightsLevel::DesignTools), c.designTools);
    // Levels 0 to 4 must see exactly kRefusal, and levels 5 to 7 must see nothing.
    EXPECT_EQ(f.s.dialogs.texts(), c.designTools ? QStringList() : QStringList(kRefusal));
}

// Each level opens one step more: level 3 adds update, 4 delete, 5 the design tools, 6 report
// actions and 7 report list editing.
INSTANTIATE_TEST_SUITE_P(Levels, RightsLadder,
                         ::testing::Values(LadderCase{0, false, false, false, false, false, false, false},
                                           LadderCase{1, true, false, false, false, false, false, false},
                                           LadderCase{2, true, true, false, false, false, false, false},
                                           LadderCase{3, true, true, true, false, false, false, false},
                                           LadderCase{4, true, true, true, true, false, false, false},
                                           LadderCase{5, true, true, true, true, true, false, false},
                                           LadderCase{6, true, true, true, true, true, true, false},
                                           LadderCase{7, true, true, true, true, true, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
