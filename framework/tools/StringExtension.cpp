/*
 * Cuts, fills, groups and simplifies text, returning new strings and leaving the input alone.
 * Template filling loops over two helpers: FindPlaceholder marks the next brace group and
 * Replacement produces its text, while the loop copies what lies between. Number grouping only
 * parses here and leaves the layout to IntExtension; accent removal relies on ICU's normalisers.
 */
#include "framework/tools/StringExtension.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/IntExtension.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>

namespace Quorvanel::Common {
namespace {

// Positions are byte offsets into the searched text and inner is a view of it, so a Placeholder
// must not outlive that text.
struct Placeholder {
    size_t begin = 0;
    size_t end = 0; // one past the last closing brace
    size_t openings = 0;
    size_t closings = 0;
    std::string_view inner;
};

// Finds the next run of opening braces, text without a closing brace, and run of closing braces,
// at or after `from`, the way a leftmost regular-expression search for \{+[^}]+\}+ would.
bool FindPlaceholder(std::string_view str, size_t from, Placeholder& found) {
    for (size_t start = str.find('{', from); start != std::string_view::npos;
         start = str.find('{', start + 1)) {
        const size_t closing = str.find('}', start);
        // No closing brace from here on means none for a later opening either, so the search can
        // stop.
        if (closing == std::string_view::npos) {
            return false;
        }
        // In "{{name}}" start is 0, runEnd 2, closing 6 and closingsEnd 8, which gives two
        // openings, two closings and the inner text "name".
        size_t runEnd = str.find_first_not_of('{', start);
        // "{}" has no brace to spare and stays literal text, while "{{}" counts as one opening,
        // the inner text "{" and one closing.
        if (runEnd == closing) {
            // Braces straight up to the closing one: the last opening brace must be the inner text.
            if (runEnd - start < 2) {
                continue;
            }
            --runEnd;
        }
        const size_t closingsEnd = std::min(str.find_first_not_of('}', closing), str.size());
        found = {start, closingsEnd, runEnd - start, closingsEnd - closing,
                 str.substr(runEnd, closing - runEnd)};
        return true;
    }
    return false;
}

// Each pair of braces yields one literal brace, and an odd one left over asks for a value:
// "{{{name}}}" gives the value inside single braces. Only the parity of the two counts must agree,
// so "{name}}" throws but "{{{{a}}" gives "{{a}".
std::string Replacement(const Placeholder& placeholder, const TemplateValues& values) {
    if (placeholder.openings % 2 != placeholder.closings % 2) {
        throw Engine::InvalidOperationException("Unbalanced braces");
    }
    std::string text(placeholder.openings / 2, '{');
    if (placeholder.openings % 2 == 0) {
        text += placeholder.inner;
    } else {
        const auto value = values.find(placeholder.inner);
        if (value == values.end()) {
            throw Engine::ArgumentException("Not found: " + std::string(placeholder.inner));
        }
        text += value->second;
    }
    text.append(placeholder.closings / 2, '}');
    return text;
}

} // namespace

// With the cutter "/", "a/b/c" gives "b/c" here, "c" from StringAfterLast, "a" from
// StringBeforeFirst and "a/b" from StringBeforeLast. An empty cutter matches at the start for the
// First forms and at the end for the Last forms.
std::string StringExtension::StringAfterFirst(std::string_view str, std::string_view cutter) {
    const auto at = str.find(cutter);
    return std::string(at == std::string_view::npos ? str : str.substr(at + cutter.size()));
}

std::string StringExtension::StringAfterLast(std::string_view str, std::string_view cutter) {
    const auto at = str.rfind(cutter);
    return std::string(at == std::string_view::npos ? str : str.substr(at + cutter.size()));
}

std::string StringExtension::StringBeforeFirst(std::string_view str, std::string_view cutter) {
    const auto at = str.find(cutter);
    return std::string(at == std::string_view::npos ? str : str.substr(0, at));
}

std::string StringExtension::StringBeforeLast(std::string_view str, std::string_view cutter) {
    const auto at = str.rfind(cutter);
    return std::string(at == std::string_view::npos ? str : str.substr(0, at));
}

std::string StringExtension::FormatWithTemplate(std::string_view str, const TemplateValues* values) {
    // A null pointer throws even when the text has no placeholder to fill.
    if (values == nullptr) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'template')");
    }
    return FormatWithTemplate(str, *values);
}

std::string StringExtension::FormatWithTemplate(std::string_view str, const TemplateValues& values) {
    std::string result;
    result.reserve(str.size());
    size_t copied = 0;
    Placeholder placeholder;
    // The search goes on in the source text after the placeholder, so braces inside an inserted
    // value are copied as they are and never expanded.
    while (FindPlaceholder(str, copied, placeholder)) {
        result += str.substr(copied, placeholder.begin - copied);
        result += Replacement(placeholder, values);
        copied = placeholder.end;
    }
    result += str.substr(copied);
    return result;
}

std::string StringExtension::WithSpaceSeparator(std::string_view numberAsStr) {
    auto text = numberAsStr;
    const auto first = text.find_first_not_of(" \t\r\n");
    text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
    // For blank text find_last_not_of gives npos, and adding 1 wraps it to 0, which leaves the
    // text empty.
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    // from_chars does not accept a leading plus, so it is dropped; "+-5" keeps its plus and is
    // therefore rejected instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Comparing end with the end of the text rejects leftovers such as "12a"; a number beyond 32
    // bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw Engine::ArgumentException("WithSpaceSeparator can only be used on string parsable as int. " +
                                        std::string(numberAsStr) + " is not parsable as int.");
    }
    return IntExtension::WithSpaceSeparator(number);
}

std::string StringExtension::RemoveDiacritics(std::string_view str) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* decompose = icu::Normalizer2::getNFDInstance(status);
    const auto* compose = icu::Normalizer2::getNFCInstance(status);
    // The normalisers may be null after a failure, so the status is checked before either is used.
    if (U_FAILURE(status)) {
        return std::string(str);
    }
    const auto decomposed = decompose->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(str.data(), static_cast<int32_t>(str.size()))), status);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 codePoint = decomposed.char32At(i);
        // Decomposition splits "é" into "e" and a non-spacing mark, which is dropped here. A
        // letter without a decomposition, such as "ø", stays.
        if (u_charType(codePoint) != U_NON_SPACING_MARK) {
            stripped.append(codePoint);
        }
        // A code point outside the basic plane takes two UTF-16 units, so the step depends on it.
        i += U16_LENGTH(codePoint);
    }
    // Recomposing joins what decomposition split but the filter kept, such as Hangul syllables. An
    // earlier failure stays in status, so one check covers both calls.
    const auto recomposed = compose->normalize(stripped, status);
    if (U_FAILURE(status)) {
        return std::string(str);
    }
    std::string result;
    recomposed.toUTF8String(result);
    return result;
}

} // namespace Quorvanel::Common
