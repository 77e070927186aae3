/*
 * Checks text helpers against fixed inputs: cutting around a separator, filling named
 * placeholders, grouping digits with spaces and removing accents. The tests share no state and can
 * run in any order. Several failure cases compare the exact message as well as the exception type,
 * so rewording a message breaks them.
 */
#include "framework/tools/StringExtension.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/IntExtension.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

TEST(StringExtensionTest, CuttersReturnTheTextUnchangedWhenAbsent) {
    EXPECT_EQ(StringExtension::StringAfterLast("Popups/Shop", "/"), "Shop");
    EXPECT_EQ(StringExtension::StringAfterFirst("a/b/c", "/"), "b/c");
    EXPECT_EQ(StringExtension::StringBeforeFirst("a.b.c", "."), "a");
    EXPECT_EQ(StringExtension::StringBeforeLast("a.b.c", "."), "a.b");
    // A longer separator is skipped as a whole: the result is "b", not ":b".
    EXPECT_EQ(StringExtension::StringAfterFirst("a::b", "::"), "b");
    for (const auto& cut :
         {StringExtension::StringAfterFirst("abc", "/"), StringExtension::StringAfterLast("abc", "/"),
          StringExtension::StringBeforeFirst("abc", "/"), StringExtension::StringBeforeLast("abc", "/")}) {
        EXPECT_EQ(cut, "abc");
    }
}

TEST(StringExtensionTest, FormatWithTemplateTable) {
    const TemplateValues values{{"count", "3"}, {"name", "Zoé"}, {"empty", ""}};
    struct Case {
        const char* text;
        const char* expected;
    };
    // A doubled brace stands for one literal brace. In "{{{count}}}" the outer pairs become "{"
    // and "}" around the value, giving "{3}", while four braces on each side shrink to two and
    // leave the name unfilled. Empty braces and an opening brace that is never closed pass through
    // as they are.
    const Case cases[] = {
        {"{count} games", "3 games"},
        {"{{count}}", "{count}"},
        {"{{{count}}}", "{3}"},
        {"{}", "{}"},
        {"no placeholder", "no placeholder"},
        {"{name} has {count}, {name}!", "Zoé has 3, Zoé!"},
        {"[{empty}]", "[]"},
        {"{{{{count}}}}", "{{count}}"},
        {"} {count} {", "} 3 {"},
        {"{count", "{count"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtension::FormatWithTemplate(text, values), expected) << text;
    }
}

TEST(StringExtensionTest, FormatWithTemplateFailures) {
    const TemplateValues values{{"count", "3"}};
    try {
        // The first closing brace ends the placeholder and the second is left over. This throws,
        // unlike the unclosed "{count" in the table above.
        StringExtension::FormatWithTemplate("{count}}", values);
        // Reached only if nothing was thrown; FAIL then leaves the test at once, so the second
        // block would not run.
        FAIL() << "expected a failure";
    } catch (const Engine::InvalidOperationException& failure) {
        EXPECT_STREQ(failure.what(), "Unbalanced braces");
    }
    try {
        StringExtension::FormatWithTemplate("x {missing} y", values);
        FAIL() << "expected a failure";
    } catch (const Engine::ArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "Not found: missing");
    }
    EXPECT_THROW(StringExtension::FormatWithTemplate("{count}", nullptr), Engine::ArgumentNullException);
    // A failure later in the text wins over what was filled before it: nothing partial comes back.
    EXPECT_THROW(StringExtension::FormatWithTemplate("{count} {{x}", values),
                 Engine::InvalidOperationException);
}

TEST(StringExtensionTest, SpaceSeparatedNumbers) {
    EXPECT_EQ(IntExtension::WithSpaceSeparator(1234567), "1 234 567");
    EXPECT_EQ(IntExtension::WithSpaceSeparator(-1234), "-1 234");
    EXPECT_EQ(IntExtension::WithSpaceSeparator(0), "0");
    EXPECT_EQ(IntExtension::WithSpaceSeparator(999), "999");
    // The lowest 64-bit value has no positive counterpart in that type, so negating it before
    // grouping the digits would overflow.
    EXPECT_EQ(IntExtension::WithSpaceSeparator(INT64_MIN), "-9 223 372 036 854 775 808");
    // The text form tolerates surrounding spaces and a leading plus, and neither shows up in the
    // result.
    EXPECT_EQ(StringExtension::WithSpaceSeparator(" 1000 "), "1 000");
    EXPECT_EQ(StringExtension::WithSpaceSeparator("+25000"), "25 000");
    EXPECT_EQ(StringExtension::WithSpaceSeparator("-2147483648"), "-2 147 483 648");
    // 2147483648 is one above the largest 32-bit int, so it is refused as text although the
    // integer helper above takes far larger numbers.
    for (const char* bad : {"12a", "", "2147483648", "1.5", "+-3"}) {
        try {
            StringExtension::WithSpaceSeparator(bad);
            FAIL() << bad;
        } catch (const Engine::ArgumentException& failure) {
            // The rejected input is quoted unchanged in the message; for the empty string this
            // leaves two spaces in a row.
            EXPECT_EQ(std::string(failure.what()),
                      std::string("WithSpaceSeparator can only be used on string parsable as int. ") + bad +
                          " is not parsable as int.");
        }
    }
}

TEST(StringExtensionTest, RemoveDiacritics) {
    EXPECT_EQ(StringExtension::RemoveDiacritics("Éléphant"), "Elephant");
    // "Ł" stays because Unicode has no decomposition of it into a base letter and a mark, while
    // "ó" and "ź" do decompose and lose theirs.
    EXPECT_EQ(StringExtension::RemoveDiacritics("Crème brûlée, ñandú, Łódź"), "Creme brulee, nandu, Łodz");
    EXPECT_EQ(StringExtension::RemoveDiacritics("plain 123"), "plain 123");
    EXPECT_EQ(StringExtension::RemoveDiacritics(""), "");
}
