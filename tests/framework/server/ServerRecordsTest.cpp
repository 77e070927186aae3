#include "framework/server/Error.h"
#include "framework/server/UserToken.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

// The texts below are what the stored and sent forms hold: any change of key order, key name or
// number form breaks files already on devices and the back-end's parsing.

TEST(ServerRecordsTest, ErrorTextIsPinnedAndReadingIsLenient) {
    Error error;
    error.hasError = true;
    error.uri = "https://example.invalid/a?b=1";
    error.message = "bad \xff gateway";
    error.method = "POST";
    error.code = 502;
    EXPECT_EQ(
        error.ToString(),
        R"({"hasError":true,"uri":"https://example.invalid/a?b=1","message":"bad � gateway","method":"POST","code":502})");
    error.message = "bad gateway";
    EXPECT_EQ(
        nlohmann::json(error).dump(),
        R"({"code":502,"hasError":true,"message":"bad gateway","method":"POST","uri":"https://example.invalid/a?b=1"})");

    Error read("kept");
    nlohmann::json::parse(R"({"code":404,"other":1})").get_to(read);
    EXPECT_EQ(read.code, 404);
    EXPECT_EQ(read.message, "kept");
    EXPECT_TRUE(read.hasError);
}

TEST(ServerRecordsTest, UserTokenTextIsPinnedAndBothMembersAreRequired) {
    const UserToken token{"u-1", "t\"2"};
    EXPECT_EQ(nlohmann::json(token).dump(), R"({"token":"t\"2","userID":"u-1"})");
    EXPECT_EQ(nlohmann::json::parse(R"({"token":"t","userID":"u"})").get<UserToken>(), (UserToken{"u", "t"}));
    EXPECT_THROW(nlohmann::json::parse(R"({"userID":"u"})").get<UserToken>(), nlohmann::json::exception);
}

} // namespace
} // namespace Quorvanel::Common
