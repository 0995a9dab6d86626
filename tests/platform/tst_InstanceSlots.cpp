// The number of a running program among those of its name: the first free one, and free again
// once its holder is gone.

#include "platform/InstanceSlots.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

TEST(InstanceSlots, EachHolderGetsTheLowestFreeNumberAndGivesItBackWhenItEnds)
{
    QTemporaryDir dir;
    auto first = std::make_unique<InstanceSlots>(dir.path(), "novarta-yonetim");
    InstanceSlots second(dir.path(), "novarta-yonetim");
    InstanceSlots otherProgram(dir.path(), "novarta-siparis");
    EXPECT_EQ(first->take(), 0);
    EXPECT_EQ(second.take(), 1);
    EXPECT_EQ(otherProgram.take(), 0) << "numbers are per program";
    first.reset();
    InstanceSlots third(dir.path(), "novarta-yonetim");
    EXPECT_EQ(third.take(), 0);
    InstanceSlots fourth(dir.path(), "novarta-yonetim");
    EXPECT_EQ(fourth.take(2), -1) << "both numbers of a limit of two are held";
}
