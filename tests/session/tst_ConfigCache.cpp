// Tests of the process-wide configuration cache.

#include "session/ConfigCache.h"

#include <gtest/gtest.h>

namespace {

// Taken before any test has touched the cache.
const bool clearedBeforeFirstUse = ConfigCacheClear();

class ConfigCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigCacheClear();
        KeepParamsInMemory = true;
    }
    void TearDown() override { KeepParamsInMemory = true; }
};

TEST_F(ConfigCacheTest, ClearReportsWhetherTheCacheExisted)
{
    EXPECT_FALSE(clearedBeforeFirstUse);
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    EXPECT_TRUE(ConfigCacheClear());
    QString value;
    EXPECT_FALSE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
}

TEST_F(ConfigCacheTest, FirstValueStays)
{
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    ConfigCacheAdd("Siparis", "ROVU Aktif", "0");
    QString value;
    ASSERT_TRUE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
    EXPECT_EQ(value, "1");
}

TEST_F(ConfigCacheTest, RemovedEntryCanBeAddedAgain)
{
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    ConfigCacheRemove("Siparis", "ROVU Aktif");
    QString value;
    EXPECT_FALSE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
    ConfigCacheAdd("Siparis", "ROVU Aktif", "0");
    ASSERT_TRUE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
    EXPECT_EQ(value, "0");
}

TEST_F(ConfigCacheTest, KeyIsSectionBlankKey)
{
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    QString value;
    ASSERT_TRUE(ConfigCacheFind("Siparis ROVU", "Aktif", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(ConfigCacheFind("siparis", "ROVU Aktif", value));  // exact text, unlike the files
}

TEST_F(ConfigCacheTest, OnlyFindHonoursKeepParamsInMemory)
{
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    KeepParamsInMemory = false;
    QString value = "untouched";
    EXPECT_FALSE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
    EXPECT_EQ(value, "untouched");
    ASSERT_TRUE(ConfigCacheLookup("Siparis", "ROVU Aktif", value));
    EXPECT_EQ(value, "1");
}

}  // namespace
