// The regional formats a program takes from the machine: the region's own, or the defaults where
// no region is set.

#include "platform/Environment.h"

#include <gtest/gtest.h>

namespace {

struct RegionCase {
    const char* name;
    QLocale locale;
    QString date;  // 17 December 2026 in the short date format
    QChar decimalSeparator;
};

class RegionalFormats : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionalFormats, ShortDateAndDecimalSeparator)
{
    Environment env;
    env.useRegionalFormats(GetParam().locale);
    EXPECT_EQ(QDate(2026, 12, 17).toString(env.shortDateFormat), GetParam().date);
    EXPECT_EQ(QTime(9, 5, 7).toString(env.timeFormat), "09:05:07");
    EXPECT_EQ(env.decimalSeparator, GetParam().decimalSeparator);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, RegionalFormats,
    ::testing::Values(RegionCase{"no_region_set", QLocale::c(), "17.12.2026", QLatin1Char(',')},
                      RegionCase{"turkey", QLocale(QLocale::Turkish, QLocale::Turkey), "17.12.2026", QLatin1Char(',')},
                      RegionCase{"germany", QLocale(QLocale::German, QLocale::Germany), "17.12.26", QLatin1Char(',')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
