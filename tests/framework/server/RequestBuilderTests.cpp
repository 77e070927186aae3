/*
 * Checks the URLs that RequestBuilder makes from a base, a path template, parameters and query
 * values. Each row chains its setters when the table is built, and the loop then asks for the
 * finished URL.
 */
#include "framework/server/RequestBuilder.h"

#include <gtest/gtest.h>

using Quorvanel::Common::RequestBuilder;

namespace {

TEST(RequestBuilderTest, BuildsBaseTemplateParamsAndQueries) {
    struct Case {
        std::string name;
        RequestBuilder builder;
        std::string expected;
    };
    // Base and path are joined without a separator, so v1 and time give v1time. Parameters are
    // replaced one after another: {a}/{b} becomes {b}/{b} and then z/z. Setting query a again
    // keeps its first place but takes the new value 3.
    std::vector<Case> cases = {
        {"no parameters", RequestBuilder("https://api.test/v1", "time"), "https://api.test/v1time"},
        {"same placeholder twice", RequestBuilder("https://api.test/", "{id}/x/{id}").SetParam("{id}", 7),
         "https://api.test/7/x/7"},
        {"value holding a later key",
         RequestBuilder("https://api.test/", "{a}/{b}").SetParam("{a}", "{b}").SetParam("{b}", "z"),
         "https://api.test/z/z"},
        {"queries keep first-set order, newest value",
         RequestBuilder("https://api.test/", "q").SetQuery("a", 1).SetQuery("b", 2).SetQuery("a", 3),
         "https://api.test/q?a=3&b=2"},
        {"query text is percent-encoded",
         RequestBuilder("https://api.test/", "q").SetQuery("na me", "x y&z=1"),
         "https://api.test/q?na%20me=x%20y%26z%3D1"},
    };
    for (const auto& current : cases)
        EXPECT_EQ(current.builder.GetFullUrlRequest(), current.expected) << current.name;
}

} // namespace
