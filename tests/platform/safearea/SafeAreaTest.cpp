/*
 * Checks how screen insets, set in code or read from an environment variable, shrink the window to
 * its usable rectangle.
 */
#include "platform/safearea/SafeArea.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Platform {
namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    void TearDown() override {
        SafeArea::ClearInsets();
        unsetenv("ZOLTO_SAFE_AREA_INSETS");
    }
};

TEST_F(SafeAreaTest, TheWholeWindowByDefault) {
    unsetenv("ZOLTO_SAFE_AREA_INSETS");
    EXPECT_EQ(SafeArea::Rect(540, 960), (SafeRect{0, 0, 540, 960}));
}

TEST_F(SafeAreaTest, InsetsBySettingOrEnvironment) {
    setenv("ZOLTO_SAFE_AREA_INSETS", "10,44,10,34", 1);
    // The order is left, top, right, bottom and y starts at the bottom: 540 - 10 - 10 = 520 wide,
    // 960 - 44 - 34 = 882 high.
    EXPECT_EQ(SafeArea::Rect(540, 960), (SafeRect{10, 34, 520, 882}));
    // Insets set in code win over the variable, which is still set.
    SafeArea::SetInsets({0, 100, 0, 0});
    EXPECT_EQ(SafeArea::Rect(540, 960), (SafeRect{0, 0, 540, 860}));
    SafeArea::SetInsets({400, 0, 400, 0});
    // 400 + 400 exceeds 540, so the width stops at 0 instead of going negative.
    EXPECT_EQ(SafeArea::Rect(540, 960).width, 0.0F);
}

TEST_F(SafeAreaTest, ABadSettingLeavesTheWholeWindow) {
    for (const char* text : {"1,2,3", "1,2,3,4,5", "a,b,c,d", "-1,0,0,0", "1,,2,3"}) {
        EXPECT_FALSE(SafeArea::ParseInsets(text).has_value()) << text;
    }
    setenv("ZOLTO_SAFE_AREA_INSETS", "oops", 1);
    EXPECT_EQ(SafeArea::Insets(), SafeAreaInsets{});
}

} // namespace
} // namespace Platform
