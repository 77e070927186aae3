#include "framework/tools/Log.h"

#include <gtest/gtest.h>

using Quorvanel::Common::Log;

TEST(LogTest, WritesWithoutThrowing) {
    EXPECT_NO_THROW(Log::Info("hello"));
}
