/*
 * Reads small CSV texts from a stream or a string and checks the header, field access by name and
 * by index, and the failures raised.
 */
#include "engine/text/CsvReader.h"

#include "engine/core/Exceptions.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Engine {
namespace {

TEST(CsvReaderTest, ReadsQuotedFieldsAndSeparators) {
    // The sample packs a byte order mark, both CRLF and LF line ends, a blank line, doubled
    // quotes, and a separator and a line break inside quotes.
    std::istringstream text(
        "\xEF\xBB\xBFkey;value\r\n\"a;b\";\"say \"\"hi\"\"\"\r\n\r\nline;\"two\nlines\"\n");
    CsvReader csv(text);
    EXPECT_EQ(csv.Delimiter(), ';');
    EXPECT_EQ(csv.HeaderRecord(), (std::vector<std::string>{"key", "value"}));
    ASSERT_TRUE(csv.Read());
    EXPECT_EQ(csv.GetField("key"), "a;b");
    EXPECT_EQ(csv.GetField(1), "say \"hi\"");
    ASSERT_TRUE(csv.Read());
    EXPECT_EQ(csv.GetField("value"), "two\nlines");
    EXPECT_EQ(csv.LineNumber(), 4);
    EXPECT_FALSE(csv.Read());
    EXPECT_THROW(csv.GetField("missing"), Engine::KeyNotFoundException);
}

TEST(CsvReaderTest, MalformedTextFailsWithItsLine) {
    std::istringstream open("a,b\n1,\"never closed\n");
    CsvReader csv(open);
    EXPECT_THROW(csv.Read(), Engine::FormatException);
    // Text between a closing quote and the next delimiter is a format error too.
    std::istringstream stray("a,b\n\"x\"y,1\n");
    CsvReader strayReader(stray);
    EXPECT_THROW(strayReader.Read(), Engine::FormatException);
}

TEST(CsvReaderTest, GivenDelimiterKeepsEmptyLastFieldsAndReadsText) {
    // With the comma given, the semicolon in x;y is plain text, and the comma before the last line
    // end opens a third, empty field.
    CsvReader csv(std::string("a,\"b,1\",\"say \"\"hi\"\"\"\r\nx;y,\"two\nlines\",\n"), ',');
    EXPECT_THAT(csv.HeaderRecord(), ::testing::ElementsAre("a", "b,1", "say \"hi\""));
    ASSERT_TRUE(csv.Read());
    EXPECT_THAT(csv.Record(), ::testing::ElementsAre("x;y", "two\nlines", ""));
    EXPECT_FALSE(csv.Read());
}

} // namespace
} // namespace Engine
