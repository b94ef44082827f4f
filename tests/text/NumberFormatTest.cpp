// Numbers as text in the C locale.
#include <gtest/gtest.h>

#include <clocale>

#include "engine/text/NumberFormat.h"

using namespace engine;

TEST(NumberFormatTest, GeneralFixedGroupedAndParse) {
    // A decimal comma in the process locale must not leak into game text.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        double value;
        const char* general;
    };
    const Case cases[] = {{12345, "12345"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {-0.0, "0"}, {1e21, "1e+21"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::General(c.value), c.general);
    EXPECT_EQ(NumberFormat::Fixed(3.14159, 2), "3.14");
    EXPECT_EQ(NumberFormat::Fixed(2.5, 0), "2");  // ties to even in binary: 2.5 is exact
    EXPECT_EQ(NumberFormat::Fixed(7, 3), "7.000");
    EXPECT_EQ(NumberFormat::Grouped(1234567), "1 234 567");
    EXPECT_EQ(NumberFormat::Grouped(-1000, ","), "-1,000");
    EXPECT_EQ(NumberFormat::Grouped(999), "999");
    EXPECT_EQ(NumberFormat::Grouped(-9223372036854775807LL - 1), "-9 223 372 036 854 775 808");
    double v = 7;
    EXPECT_TRUE(NumberFormat::Parse("12.5", v));
    EXPECT_EQ(v, 12.5);
    EXPECT_FALSE(NumberFormat::Parse("12,5", v));
    EXPECT_FALSE(NumberFormat::Parse("", v));
    EXPECT_EQ(v, 12.5);
    std::setlocale(LC_ALL, "C");
}
