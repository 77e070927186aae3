/*
 * Reorders tagged text line by line for drawing from left to right. Reader splits the text into
 * lines of units and takes the tags out of the character stream, leaving each unit an index into
 * the tag sets and, for a piece that moves whole, one into the atoms. WriteLine has fribidi work
 * out the visual order of a line, and Writer puts out the units in that order with their tags
 * around them. Text with no right-to-left letter, or text that fails to decode, is returned as it
 * came.
 */
#include "engine/ui/RightToLeftText.h"

#include "engine/core/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace Engine {
namespace {

// Stands for a piece that moves whole (a placeholder, an inline sprite): a neutral, like an object.
constexpr FriBidiChar OBJECT = 0xFFFC;
// Limits the search for the closing brace. The count includes both braces; a longer placeholder is
// read as ordinary characters.
constexpr std::size_t MAX_PLACEHOLDER_BYTES = 64;

// Equality covers the text as well as the name, so two color tags with different values count as
// different when Writer compares what is open with what is wanted.
struct OpenTag {
    std::string name;
    std::string text; // as written, to be written again around each run it styles
    friend bool operator==(const OpenTag&, const OpenTag&) = default;
};

// One character of a line, or one piece that moves whole.
struct Unit {
    FriBidiChar ch = 0;
    int atom = -1; // index of the piece's text, or -1 for a character
    int tags = 0;  // index of the open tags it stands in
};

struct Line {
    std::vector<Unit> units;
    std::string end; // what ended it as written: "\n", a <br> tag, or nothing for the last line
};

// Starts with one line and one empty tag set, so back() is valid on both from the start. Units
// refer to atoms and tag sets by index, which stays right while the vectors grow.
struct Document {
    std::vector<Line> lines{1};
    std::vector<std::string> atoms;
    std::vector<std::vector<OpenTag>> tagSets{{}};
};

// Needs i inside the text, and moves it past the character only on success. Truncated, overlong,
// surrogate and out-of-range sequences are refused.
std::optional<FriBidiChar> DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    FriBidiChar code = 0;
    if (lead < 0x80) {
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())
        return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        // Each following byte adds six bits: for D7 90 the lead gives 0x17, and (0x17 << 6) | 0x10
        // is 0x5D0, the Hebrew alef.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code that needs each length. C0 AF would decode to 0x2F, which is below 0x80
    // and fits in one byte, so it is refused.
    static constexpr std::array<FriBidiChar, 4> SMALLEST{0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[static_cast<std::size_t>(extra)] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

// Works byte for byte and keeps the length, so a position found in the result is also right in the
// source.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects a lower-case name. The sprite, br and noparse tags are not listed, because ReadTag
// handles their opening forms itself and leaves a stray closing form as text.
bool IsStyleTag(const std::string& name) {
    static constexpr std::array<std::string_view, 12> STYLES{
        "b", "i", "u", "s", "color", "alpha", "size", "link", "uppercase", "allcaps", "lowercase", "nobr"};
    return std::find(STYLES.begin(), STYLES.end(), name) != STYLES.end();
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // False when the text is not UTF-8.
    bool Read(Document& document) {
        document_ = &document;
        std::size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '\n') {
                EndLine("\n");
                ++i;
            } else if (text_[i] == '<' && ReadTag(i)) {
            } else if (text_[i] == '{' && ReadPlaceholder(i)) {
            } else {
                // A '<' or '{' gets here when its reader refused it and left i where it was. A
                // reader that accepts has already moved i, which is why the branches above are
                // empty.
                const auto code = DecodeUtf8(text_, i);
                if (!code)
                    return false;
                Add({*code, -1, Current()});
            }
        }
        return true;
    }

private:
    // The newest set is the one in force. Sets are added and not edited, so units read earlier
    // keep the tags they were read with.
    int Current() const { return static_cast<int>(document_->tagSets.size()) - 1; }
    void Add(Unit unit) { document_->lines.back().units.push_back(unit); }
    void AddAtom(std::string text) {
        document_->atoms.push_back(std::move(text));
        Add({OBJECT, static_cast<int>(document_->atoms.size()) - 1, Current()});
    }
    // A new line is opened each time, so text that ends in a newline has an empty last line whose
    // end is empty.
    void EndLine(std::string end) {
        document_->lines.back().end = std::move(end);
        document_->lines.emplace_back();
    }
    void SetTags(std::vector<OpenTag> tags) { document_->tagSets.push_back(std::move(tags)); }

    // A known tag at i: read (and i moved past it); anything else is text.
    bool ReadTag(std::size_t& i) {
        const std::size_t close = text_.find('>', i);
        if (close == std::string_view::npos)
            return false;
        const std::string_view tag = text_.substr(i, close + 1 - i);
        std::string_view body = tag.substr(1, tag.size() - 2);
        const bool closing = !body.empty() && body.front() == '/';
        if (closing)
            body.remove_prefix(1);
        // The name also stops at a slash, so a self-closing br is recognised.
        const std::string name = Lower(body.substr(0, body.find_first_of("= /")));
        if (name == "noparse" && !closing) {
            // The search ignores case. The block with both its tags becomes one atom, so newlines
            // inside it do not split the line; 10 is the length of the closing tag, and without
            // one the block takes the rest of the text.
            const std::size_t end = Lower(text_.substr(close)).find("</noparse>");
            const std::size_t stop = end == std::string::npos ? text_.size() : close + end + 10;
            AddAtom(std::string(text_.substr(i, stop - i)));
            i = stop;
            return true;
        }
        if (name == "sprite" && !closing) {
            AddAtom(std::string(tag));
        } else if (name == "br" && !closing) {
            EndLine(std::string(tag));
        } else if (IsStyleTag(name)) {
            std::vector<OpenTag> tags = document_->tagSets.back();
            if (!closing) {
                tags.push_back({name, std::string(tag)});
            } else {
                // a closing tag ends the latest of its name and those opened inside it; a stray one is
                // dropped
                const auto open = std::find_if(tags.rbegin(), tags.rend(),
                                               [&](const OpenTag& t) { return t.name == name; });
                // A reverse iterator's base() is one past its element, so prev gives the tag
                // itself. With b, color, i open, closing color erases color and i and leaves b.
                if (open != tags.rend())
                    tags.erase(std::prev(open.base()), tags.end());
            }
            SetTags(std::move(tags));
        } else {
            return false;
        }
        i = close + 1;
        return true;
    }

    // The search skips the opening brace and stops at the first brace or newline, so a nested '{'
    // or a line break before the '}' makes it plain text, as does an empty "{}".
    bool ReadPlaceholder(std::size_t& i) {
        const std::string_view rest = text_.substr(i, MAX_PLACEHOLDER_BYTES);
        const std::size_t close = rest.find_first_of("{}\n", 1);
        if (close == std::string_view::npos || rest[close] != '}' || close == 1)
            return false;
        AddAtom(std::string(rest.substr(0, close + 1)));
        i += close + 1;
        return true;
    }

    std::string_view text_;
    Document* document_ = nullptr;
};

// Atoms do not count, though Contains sees the letters inside them. A line whose only
// right-to-left letters stand in a noparse block therefore keeps its order.
bool HasRightToLeftLetter(const std::vector<Unit>& units) {
    return std::any_of(units.begin(), units.end(), [](const Unit& unit) {
        return unit.atom < 0 && FRIBIDI_IS_RTL_LETTER(fribidi_get_bidi_type(unit.ch));
    });
}

// Writes the units in the order given, opening and closing tags where the tags in force change.
class Writer {
public:
    explicit Writer(const Document& document) : document_(document) {}

    // The unit gives the tags and the atom, while shown is the character to draw, which may be a
    // mirrored bracket or a joined form of unit.ch.
    void Write(const Unit& unit, FriBidiChar shown) {
        const std::vector<OpenTag>& wanted = document_.tagSets[static_cast<std::size_t>(unit.tags)];
        std::size_t kept = 0;
        // Only the shared outer tags stay open. Going from b, color to b, i keeps b, closes color
        // and opens i, so the output stays properly nested even where reordering splits a styled
        // run.
        while (kept < open_.size() && kept < wanted.size() && open_[kept] == wanted[kept])
            ++kept;
        CloseDownTo(kept);
        for (std::size_t t = kept; t < wanted.size(); ++t) {
            out_ += wanted[t].text;
            open_.push_back(wanted[t]);
        }
        if (unit.atom >= 0)
            out_ += document_.atoms[static_cast<std::size_t>(unit.atom)];
        else if (shown != FRIBIDI_CHAR_FILL) // the place left by a ligature
            AppendUtf8(static_cast<char32_t>(shown), out_);
    }

    // Closing everything makes each line complete in itself. Tags that go on are opened again by
    // the next line's first unit.
    void EndLine(const std::string& end) {
        CloseDownTo(0);
        out_ += end;
    }

    // Moves the result out, so it has to be the last call on the writer.
    std::string Take() { return std::move(out_); }

private:
    void CloseDownTo(std::size_t kept) {
        while (open_.size() > kept) {
            out_ += "</" + open_.back().name + ">";
            open_.pop_back();
        }
    }

    const Document& document_;
    std::vector<OpenTag> open_;
    std::string out_;
};

void WriteLine(const Line& line, Writer& writer) {
    const auto length = static_cast<FriBidiStrIndex>(line.units.size());
    // Such a line skips fribidi because a right-to-left base direction would move its neutral
    // characters: "Hi!" would come out as "!Hi".
    if (!HasRightToLeftLetter(line.units)) {
        for (const Unit& unit : line.units)
            writer.Write(unit, unit.ch);
        return;
    }
    std::vector<FriBidiChar> logical(line.units.size());
    std::transform(line.units.begin(), line.units.end(), logical.begin(), [](const Unit& u) { return u.ch; });
    std::vector<FriBidiChar> visual(line.units.size());
    std::vector<FriBidiStrIndex> visualToLogical(line.units.size());
    // Given as input, this fixes the base direction, so it does not depend on the first letter of
    // the line.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // A result of 0 means failure; the line is then written in its logical order and not lost.
    if (fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, visualToLogical.data(),
                        nullptr) == 0) {
        for (const Unit& unit : line.units)
            writer.Write(unit, unit.ch);
        return;
    }
    // v runs from left to right on screen and the map gives the unit drawn there. For three Hebrew
    // letters it holds 2, 1, 0.
    for (std::size_t v = 0; v < visual.size(); ++v)
        writer.Write(line.units[static_cast<std::size_t>(visualToLogical[v])], visual[v]);
}

} // namespace

// Stops at the first right-to-left letter, so bad bytes behind it go unnoticed here and are left
// for Reader to refuse. Bad bytes before it give false.
bool RightToLeftText::Contains(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto code = DecodeUtf8(utf8, i);
        if (!code)
            return false;
        if (FRIBIDI_IS_RTL_LETTER(fribidi_get_bidi_type(*code)))
            return true;
    }
    return false;
}

std::string RightToLeftText::ToVisualOrder(std::string_view utf8) {
    if (!Contains(utf8))
        return std::string(utf8);
    Document document;
    if (!Reader(utf8).Read(document))
        return std::string(utf8);
    Writer writer(document);
    for (const Line& line : document.lines) {
        WriteLine(line, writer);
        // Needed for the last line as well, whose end is empty, because it closes the tags still
        // open.
        writer.EndLine(line.end);
    }
    return writer.Take();
}

} // namespace Engine
