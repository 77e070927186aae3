/*
 * Pins how a downloadable config record is written to and read from JSON, since copies already
 * saved on a device must stay readable. One test fixes the exact text and its round trip, the
 * other the tolerance for incomplete records.
 */
#include "framework/downloads/ConfigWithDownloadableContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

TEST(ConfigWithDownloadableContentTest, LocalCopyTextIsPinned) {
    const ConfigWithDownloadableContent config{"levels", "https://cdn.invalid/levels.json", R"({"a":[1,2]})"};
    // Keys come out in alphabetical order because nlohmann::json sorts object members by default,
    // and content is an escaped string, not nested JSON.
    const std::string golden =
        R"({"content":"{\"a\":[1,2]}","name":"levels","url":"https://cdn.invalid/levels.json"})";
    EXPECT_EQ(nlohmann::json(config).dump(), golden);
    const auto back = nlohmann::json::parse(golden).get<ConfigWithDownloadableContent>();
    EXPECT_EQ(back.content, config.content);
    EXPECT_TRUE(back.SameContentAs(config));
}

TEST(ConfigWithDownloadableContentTest, MissingOrNullMembersAreEmptyAndOtherTypesFail) {
    // An absent content, a null url and a present name are mixed in one record; null counts as
    // missing, whereas a number or a non-object throws.
    const auto partial =
        nlohmann::json::parse(R"({"name":"n","url":null})").get<ConfigWithDownloadableContent>();
    EXPECT_EQ(partial.name, "n");
    EXPECT_TRUE(partial.url.empty());
    EXPECT_THROW(nlohmann::json::parse(R"({"name":5})").get<ConfigWithDownloadableContent>(),
                 nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"([])").get<ConfigWithDownloadableContent>(),
                 nlohmann::json::exception);
}

} // namespace
} // namespace Quorvanel::Common
