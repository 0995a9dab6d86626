/*
 * Checks the rules of the process-wide configuration cache that other code reads settings from. A
 * key is the section and the key name joined by a blank, compared as exact text. A second add
 * under the same key keeps the first value, and a removed key can be added again. ConfigCacheClear
 * reports whether a cache existed. ConfigCacheFind answers only while KeepParamsInMemory is set,
 * but ConfigCacheLookup answers either way. The cache and the flag are shared by the whole
 * process, so the fixture clears the one and restores the other around each test.
 */
#include "session/SessionState.h"
// Tests of the process-wide configuration cache.
#include "session/SessionState.h"

#include "session/SessionState.h"
#include "session/ConfigCache.h"
#include "session/SessionState.h"

#include "session/SessionState.h"
#include <gtest/gtest.h>
#include "session/SessionState.h"

#include "session/SessionState.h"
namespace {
#include "session/SessionState.h"

#include "session/SessionState.h"
// Taken before any test has touched the cache.
#include "session/SessionState.h"
// A namespace-scope initialiser runs before any test, so this is the only point that can see the
// cache never created.
const bool clearedBeforeFirstUse = ConfigCacheClear();
#include "session/SessionState.h"

#include "session/SessionState.h"
class ConfigCacheTest : public ::testing::Test {
#include "session/SessionState.h"
protected:
#include "session/SessionState.h"
    void SetUp() override
#include "session/SessionState.h"
    {
#include "session/SessionState.h"
        // Each test starts from an empty cache, so entries added by earlier tests cannot answer
        // Find.
        ConfigCacheClear();
#include "session/SessionState.h"
        sessionState().config.KeepParamsInMemory = true;
#include "session/SessionState.h"
    }
#include "session/SessionState.h"
    void TearDown() override
    {
        // OnlyFindHonoursKeepParamsInMemory turns the flag off, and the flag is shared by later
        // tests.
        sessionState().config.KeepParamsInMemory = true;
    }
#include "session/SessionState.h"
};
#include "session/SessionState.h"

#include "session/SessionState.h"
TEST_F(ConfigCacheTest, ClearReportsWhetherTheCacheExisted)
#include "session/SessionState.h"
{
#include "session/SessionState.h"
    // The first clear found no cache. After an add, a clear reports that one existed, and the
    // cleared entry can no longer be found.
    EXPECT_FALSE(clearedBeforeFirstUse);
#include "session/SessionState.h"
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
#include "session/SessionState.h"
    EXPECT_TRUE(ConfigCacheClear());
#include "session/SessionState.h"
    QString value;
#include "session/SessionState.h"
    EXPECT_FALSE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
#include "session/SessionState.h"
}
#include "session/SessionState.h"

#include "session/SessionState.h"
TEST_F(ConfigCacheTest, FirstValueStays)
#include "session/SessionState.h"
{
#include "session/SessionState.h"
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
#include "session/SessionState.h"
    // The second add under the same key is ignored, so Find still gives "1".
    ConfigCacheAdd("Siparis", "ROVU Aktif", "0");
#include "session/SessionState.h"
    QString value;
#include "session/SessionState.h"
    ASSERT_TRUE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
#include "session/SessionState.h"
    EXPECT_EQ(value, "1");
#include "session/SessionState.h"
}
#include "session/SessionState.h"

#include "session/SessionState.h"
TEST_F(ConfigCacheTest, RemovedEntryCanBeAddedAgain)
#include "session/SessionState.h"
{
#include "session/SessionState.h"
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
#include "session/SessionState.h"
    ConfigCacheRemove("Siparis", "ROVU Aktif");
#include "session/SessionState.h"
    QString value;
#include "session/SessionState.h"
    EXPECT_FALSE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
#include "session/SessionState.h"
    ConfigCacheAdd("Siparis", "ROVU Aktif", "0");
#include "session/SessionState.h"
    ASSERT_TRUE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
#include "session/SessionState.h"
    EXPECT_EQ(value, "0");
#include "session/SessionState.h"
}
#include "session/SessionState.h"

#include "session/SessionState.h"
TEST_F(ConfigCacheTest, KeyIsSectionBlankKey)
#include "session/SessionState.h"
{
#include "session/SessionState.h"
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
#include "session/SessionState.h"
    QString value;
#include "session/SessionState.h"
    // "Siparis" plus a blank plus "ROVU Aktif" is the same text as "Siparis ROVU" plus a blank
    // plus "Aktif", so both names reach one entry.
    ASSERT_TRUE(ConfigCacheFind("Siparis ROVU", "Aktif", value));
#include "session/SessionState.h"
    EXPECT_EQ(value, "1");
#include "session/SessionState.h"
    EXPECT_FALSE(ConfigCacheFind("siparis", "ROVU Aktif", value));  // exact text, unlike the files
#include "session/SessionState.h"
}
#include "session/SessionState.h"

#include "session/SessionState.h"
TEST_F(ConfigCacheTest, OnlyFindHonoursKeepParamsInMemory)
#include "session/SessionState.h"
{
#include "session/SessionState.h"
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
#include "session/SessionState.h"
    sessionState().config.KeepParamsInMemory = false;
#include "session/SessionState.h"
    QString value = "untouched";
#include "session/SessionState.h"
    // Find fails while the flag is off and leaves the out value as it was. Lookup reads the same
    // entry regardless.
    EXPECT_FALSE(ConfigCacheFind("Siparis", "ROVU Aktif", value));
#include "session/SessionState.h"
    EXPECT_EQ(value, "untouched");
#include "session/SessionState.h"
    ASSERT_TRUE(ConfigCacheLookup("Siparis", "ROVU Aktif", value));
#include "session/SessionState.h"
    EXPECT_EQ(value, "1");
#include "session/SessionState.h"
}
#include "session/SessionState.h"

#include "session/SessionState.h"
}  // namespace
