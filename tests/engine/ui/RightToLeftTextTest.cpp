/*
 * Checks the reordering of right-to-left text into the order it is drawn in, and how such text
 * wraps. Fixed cases compare whole strings, including tags, placeholders and line breaks. A
 * property test builds random mixes and checks that reordering moves characters without changing
 * their style or line. The last test passes reordered text on to TextLayout, which has to break it
 * from the other end.
 */
#include "engine/ui/RightToLeftText.h"

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct VisualCase {
    const char* name;
    std::string logical;
    std::string visual;
};

class RightToLeftOrderTest : public testing::TestWithParam<VisualCase> {};

TEST_P(RightToLeftOrderTest, DrawsFromTheRightEnd) {
    EXPECT_EQ(RightToLeftText::ToVisualOrder(GetParam().logical), GetParam().visual);
}

// Reversing a run also turns its brackets round, so each is swapped for its mirror image to
// enclose the word again. The Arabic case turns four letters into three joined forms, as lam and
// alef share one. Bytes that are not valid UTF-8 come back as they went in.
INSTANTIATE_TEST_SUITE_P(
    Texts, RightToLeftOrderTest,
    testing::Values(
        VisualCase{"Words", "שלום עולם", "םלוע םולש"},
        VisualCase{"NumbersKeepTheirOrder", "יש 125 כוכבים", "םיבכוכ 125 שי"},
        VisualCase{"LatinWordsKeepTheirOrder", "ברוכים הבאים ל Zolto Dice", "Zolto Dice ל םיאבה םיכורב"},
        VisualCase{"BracketsAreMirrored", "שלום (עולם)", "(םלוע) םולש"},
        VisualCase{"TagsStayAroundWhatTheyStyle", "<b>שלום</b> <color=#FF0000>עולם</color>",
                   "<color=#FF0000>םלוע</color> <b>םולש</b>"},
        VisualCase{"ATagAcrossAReversedRunClosesWhereTheRunEnds", "<b>שלום Zolto</b> עולם",
                   "םלוע <b>Zolto םולש</b>"},
        VisualCase{"PlaceholdersAndSpritesMoveWhole", "נשארו {0} משחקים <sprite name=\"Coin\">",
                   "<sprite name=\"Coin\"> םיקחשמ {0} וראשנ"},
        VisualCase{"EachLineInItsPlace", "שלום\nעולם<br>Hello world", "םולש\nםלוע<br>Hello world"},
        VisualCase{"ArabicLettersJoin", "سلام", "\uFEE1\uFEFC\uFEB3"},
        VisualCase{"ALeftToRightTextIsUntouched", "Score {0}: <b>12</b> (x2)", "Score {0}: <b>12</b> (x2)"},
        VisualCase{"NotUtf8IsUntouched", "\xD7\x90\xFF", "\xD7\x90\xFF"}),
    [](const testing::TestParamInfo<VisualCase>& info) { return std::string(info.param.name); });

// Every character keeps its style and its line, whatever the mix of letters, numbers, tags and
// placeholders a downloaded translation holds.
RC_GTEST_PROP(RightToLeftTextTest, EveryCharacterKeepsItsStyleAndItsLine, ()) {
    // Tags are drawn singly, so texts with unclosed, stray or crossing tags occur. Arabic letters
    // or a lone bracket would not fit here: joining and mirroring change the characters
    // themselves, and the comparison below would fail.
    const std::vector<std::string> pieces{
        "א",        "ב", "ש", "ל",   "a",      "Z",   "1",    "2",
        " ",        " ", ".", "{0}", "{name}", "<b>", "</b>", "<color=#FF0000>",
        "</color>", "\n"};
    // The upper bound is excluded: 0 to 39 pieces, the empty text among them.
    const auto count = *rc::gen::inRange(0, 40);
    std::string text;
    for (int i = 0; i < count; ++i)
        text += *rc::gen::elementOf(pieces);
    const std::string visual = RightToLeftText::ToVisualOrder(text);

    // each line's characters with their style, in no order
    using Styled = std::tuple<char, bool, bool>; // the character, bold, red
    // Compares bytes, not letters: a Hebrew letter counts as two entries. Sorting each line
    // removes the order, which reordering may change, and leaves the characters with their styles,
    // which it may not.
    const auto styledCharacters = [](const std::string& rich) {
        std::vector<std::vector<Styled>> lines(1);
        for (const TextSpan& span : RichText::Parse(rich)) {
            for (char c : span.text) {
                if (c == '\n')
                    lines.emplace_back();
                else
                    lines.back().emplace_back(c, span.style.bold, span.style.color.has_value());
            }
        }
        for (auto& line : lines)
            std::sort(line.begin(), line.end());
        return lines;
    };
    RC_ASSERT(styledCharacters(visual) == styledCharacters(text));
}

TEST(RightToLeftTextTest, FindsRightToLeftLetters) {
    EXPECT_TRUE(RightToLeftText::Contains("Level שלום"));
    EXPECT_TRUE(RightToLeftText::Contains("سلام"));
    // Being outside ASCII is not enough: accented Latin, Cyrillic and Japanese run left to right.
    EXPECT_FALSE(RightToLeftText::Contains("Level 12 (é, ж, 日本)"));
}

// A reordered line reads from its right end, so a line too long for its width wraps from its end: the
// top line holds the words read first.
TEST(RightToLeftTextTest, ARightToLeftLineWrapsFromItsEnd) {
    TextLayoutSettings settings;
    settings.fontSize = 20;
    // Joins the laid-out pieces into lines, starting a new one whenever the box's y changes.
    const auto lines = [&](const std::string& text, float width) {
        std::vector<std::string> shown;
        // A height no piece has, so the first piece opens a line before anything is appended to
        // it.
        float y = 1e9f;
        for (const TextPiece& piece : TextLayout::Build(text, settings, {0, 0, width, 400}).pieces) {
            if (piece.box.y != y)
                shown.emplace_back();
            y = piece.box.y;
            shown.back() += piece.text;
        }
        return shown;
    };
    const std::string visual = RightToLeftText::ToVisualOrder("אחת שתיים שלוש ארבע");
    // Measures the two middle words together; with one unit to spare, a line holds two words but
    // not three.
    const float oneWord = TextLayout::Build("שתיים שלוש", settings, {0, 0, 1000, 100}).width;
    // The top line takes the last two words of the reordered string, which are the first two of
    // the original.
    EXPECT_EQ(lines(visual, oneWord + 1), (std::vector<std::string>{"םייתש תחא", "עברא שולש"}));
    EXPECT_EQ(lines("one two three four", oneWord + 1).front().substr(0, 3), "one");
}

} // namespace
} // namespace Engine
