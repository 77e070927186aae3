/*
 * Turns tagged text into a flat list of styled spans in one scan from left to right. Parse hands
 * what stands between angle brackets to Parser::Apply, which works on a stack of styles, while
 * plain characters gather in a pending buffer. Flush turns that buffer into a span with the style
 * on top of the stack, so it has to run before the stack changes. Whatever Apply refuses goes into
 * the text as written. StripTags runs the same parse and joins the span texts.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for the negative values that
    // bytes from 0x80 up can have as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Trims outer spaces first, then one matching pair of quotes. Spaces inside the quotes stay, and
// so does a lone or mismatched quote.
std::string Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// The whole string has to be the number: for "12px" the parse stops at the p, so the result is
// empty. An empty string fails too.
std::optional<float> ParseNumber(std::string_view v) {
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || ptr != v.data() + v.size())
        return std::nullopt;
    return value;
}

enum class Case { None, Upper, Lower };

// stack holds one entry more than openTags: stack[0] is the plain style and stack[k + 1] is the
// style in force inside openTags[k]. Push and Close change both together. caseStack is separate,
// so case tags need not nest properly with the style tags.
struct Parser {
    std::vector<TextSpan> spans;
    std::vector<TextStyle> stack{TextStyle{}};
    std::vector<std::string> openTags;
    std::vector<Case> caseStack{Case::None};
    std::string pending;

    void Flush() {
        if (pending.empty())
            return;
        // Text whose style equals that of the last span joins it: an "a", an empty pair of b tags
        // and a "c" give one span "ac". A sprite's span is left alone, as its text has to stay
        // empty.
        if (!spans.empty() && spans.back().style == stack.back() && spans.back().style.sprite.empty())
            spans.back().text += pending;
        else
            spans.push_back({pending, stack.back()});
        pending.clear();
    }

    // Case is applied byte by byte as text is gathered, so a case tag needs no flush and no field
    // in TextStyle.
    void Append(char c) {
        switch (caseStack.back()) {
            case Case::Upper:
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                break;
            case Case::Lower:
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                break;
            case Case::None:
                break;
        }
        pending += c;
    }

    void Push(const std::string& name, TextStyle style) {
        Flush();
        stack.push_back(std::move(style));
        openTags.push_back(name);
    }

    // Closes the latest open tag of this name along with everything opened inside it. With no such
    // tag open, color, size, b and i are swallowed, while the others return false and stay visible
    // as text.
    bool Close(const std::string& name) {
        auto it = std::find(openTags.rbegin(), openTags.rend(), name);
        if (it == openTags.rend())
            return name == "color" || name == "size" || name == "b" || name == "i";
        Flush();
        // With b, color, i open, closing color gives rend - it = 2 and keep = 1: only b stays
        // open, and stack keeps the plain style and the one for b.
        const size_t keep = static_cast<size_t>(openTags.rend() - it) - 1;
        openTags.resize(keep);
        stack.resize(keep + 1);
        return true;
    }

    // Applies one tag; false when it is not a known tag (it is then kept as text).
    bool Apply(std::string_view body) {
        const bool closing = !body.empty() && body.front() == '/';
        if (closing)
            body.remove_prefix(1);
        const size_t cut = body.find_first_of("= ");
        const std::string name = Lower(body.substr(0, cut));
        const std::string value =
            cut == std::string_view::npos ? std::string() : Unquote(body.substr(cut + 1));
        if (closing) {
            if (name == "uppercase" || name == "allcaps" || name == "lowercase") {
                // Either closing name pops the latest case, whichever tag opened it. The bottom
                // entry has to stay because Append reads back().
                if (caseStack.size() > 1)
                    caseStack.pop_back();
                return true;
            }
            if (name == "nobr")
                return true;
            static const char* known[] = {"b", "i", "u", "s", "color", "alpha", "size", "link"};
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return name == k; }) ==
                std::end(known))
                return false;
            return Close(name);
        }
        // Starting from a copy of the current style lets nested tags add to the outer ones. A
        // value that fails to parse returns before Push, so nothing has changed by then.
        TextStyle style = stack.back();
        if (name == "b")
            style.bold = true;
        else if (name == "i")
            style.italic = true;
        else if (name == "u")
            style.underline = true;
        else if (name == "s")
            style.strikethrough = true;
        else if (name == "color") {
            auto c = Color::Parse(value);
            if (!c)
                return false;
            style.color = c;
        } else if (name == "alpha") {
            // A short value such as "#80" becomes "#FFFFFF80", so that its two digits land in the
            // alpha place. Any other length is parsed as a colour of which only the alpha is used.
            auto c = Color::Parse(value.size() == 3 ? "#FFFFFF" + value.substr(1) : value);
            if (!c)
                return false;
            style.alpha = c->a;
        } else if (name == "size") {
            if (!value.empty() && value.back() == '%') {
                auto n = ParseNumber(std::string_view(value).substr(0, value.size() - 1));
                if (!n)
                    return false;
                // A percentage and an absolute size replace each other, so at most one is set.
                // Nested percentages do not multiply: 50% inside 150% gives 0.5.
                style.sizeFactor = *n / 100.0f;
                style.size.reset();
            } else {
                auto n = ParseNumber(value);
                if (!n)
                    return false;
                style.size = *n;
                style.sizeFactor.reset();
            }
        } else if (name == "link") {
            style.link = value;
        } else if (name == "sprite") {
            std::string spriteName = value;
            // Lower keeps the length, so the position found also fits body, from which the name is
            // cut in its original case.
            const size_t at = Lower(body).find("name=");
            if (at != std::string::npos) {
                std::string rest(body.substr(at + 5));
                const size_t end = rest.find_first_of(' ', rest.front() == '"' ? rest.find('"', 1) : 0);
                spriteName = Unquote(rest.substr(0, end));
            }
            // The sprite becomes a span at once, after the text before it, and inherits the style
            // around it. It is not pushed, so it needs no closing tag.
            Flush();
            TextStyle spriteStyle = stack.back();
            spriteStyle.sprite = spriteName;
            spans.push_back({std::string(), spriteStyle});
            return true;
        } else if (name == "br") {
            pending += '\n';
            return true;
        } else if (name == "uppercase" || name == "allcaps") {
            caseStack.push_back(Case::Upper);
            return true;
        } else if (name == "lowercase") {
            caseStack.push_back(Case::Lower);
            return true;
        } else if (name == "nobr") {
            return true;
        } else {
            return false;
        }
        Push(name, std::move(style));
        return true;
    }
};

} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text) {
    Parser parser;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            // Matched in lower case only. The raw text still passes through Append, so an open
            // case tag applies to it; without a closing tag it runs to the end.
            if (text.substr(i, 9) == "<noparse>") {
                const size_t end = text.find("</noparse>", i + 9);
                const std::string_view raw =
                    text.substr(i + 9, end == std::string_view::npos ? std::string_view::npos : end - i - 9);
                for (char r : raw)
                    parser.Append(r);
                i = end == std::string_view::npos ? text.size() : end + 10;
                continue;
            }
            const size_t close = text.find('>', i + 1);
            // After a refusal only the '<' is taken as text and the scan goes on right behind it,
            // so in "a < b" followed by a real tag, that tag is still found.
            if (close != std::string_view::npos && close > i + 1 &&
                parser.Apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        parser.Append(c);
        ++i;
    }
    parser.Flush();
    return parser.spans;
}

// Case changes are applied here too, and br gives a newline.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const auto& span : Parse(text))
        out += span.text;
    return out;
}

} // namespace Engine
