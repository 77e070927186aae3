#include "platform/localization/LanguageSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The repository's root, from this file's place in it (a path relative to the build folder when the compiler
// cache rewrote it).
fs::path SourceRoot() {
    fs::path file(__FILE__);
    if (file.is_relative()) {
        std::error_code error;
        file = fs::canonical("/proc/self/exe", error).parent_path().parent_path() / file;
    }
    return fs::weakly_canonical(file).parent_path().parent_path().parent_path().parent_path();
}

// The top-level arguments of the call whose "(" is at `open`, as written.
std::vector<std::string_view> Arguments(std::string_view text, std::size_t open) {
    std::vector<std::string_view> arguments;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t at = open; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at)
                at += text[at] == '\\' ? 1 : 0;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) {
                arguments.push_back(text.substr(start, at - start));
                return arguments;
            }
        } else if (c == ',' && depth == 1) {
            arguments.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return {};
}

// The argument as a plain string literal's text, or nothing.
std::optional<std::string> Literal(std::string_view argument) {
    const auto first = argument.find_first_not_of(" \t\r\n");
    const auto last = argument.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos || argument[first] != '"' || argument[last] != '"' || last == first)
        return std::nullopt;
    const std::string_view inner = argument.substr(first + 1, last - first - 1);
    if (inner.find('"') != std::string_view::npos)
        return std::nullopt; // two literals, or one with quotes: not a plain term
    return std::string(inner);
}

// The terms a file names literally: the term of each (term, fallback) pair of literals given to a lookup, and
// the term given to a template text.
std::set<std::string> TermsWrittenIn(const std::string& text) {
    static const std::vector<std::string> lookups{"GetLocalizedValue(",
                                                  "Translate(",
                                                  "Localized(",
                                                  "Translated(",
                                                  "Format(",
                                                  "Bind(",
                                                  "SetLabel(",
                                                  "SetTerm(",
                                                  "setTerm(",
                                                  "SetCaption(",
                                                  "SetCountdownCaption("};
    std::set<std::string> terms;
    for (const std::string& name : lookups) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            if (at > 0 &&
                (std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0 || text[at - 1] == '_'))
                continue;
            const auto arguments = Arguments(text, at + name.size() - 1);
            for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
                const auto term = Literal(arguments[i]);
                if (term && Literal(arguments[i + 1]) && !term->empty()) {
                    terms.insert(*term);
                    break;
                }
            }
        }
    }
    const std::string localize = "LocalizedText::Localize(";
    for (std::size_t at = text.find(localize); at != std::string::npos; at = text.find(localize, at + 1)) {
        const auto arguments = Arguments(text, at + localize.size() - 1);
        if (arguments.size() == 2)
            if (const auto term = Literal(arguments[1]))
                terms.insert(*term);
    }
    return terms;
}

} // namespace

// A term the code writes out that the shipped table lacks would show its fallback in every language.
TEST(BuiltInTermsTest, EveryTermTheCodeWritesShipsInTheBuiltInTable) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::exists(root / "assets/StreamingAssets/localizationConfig.json")) << root;
    const auto config =
        nlohmann::json::parse(std::ifstream(root / "assets/StreamingAssets/localizationConfig.json"));
    Platform::LanguageSource table;
    table.ImportCsv(config.at("content").get<std::string>());
    std::size_t scanned = 0;
    for (const char* folder : {"app", "game", "framework"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ostringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            for (const std::string& term : TermsWrittenIn(text.str())) {
                ++scanned;
                std::string words;
                EXPECT_TRUE(table.TryGetTranslation(term, "en", words))
                    << "\"" << term << "\" (" << fs::relative(entry.path(), root).string()
                    << ") is not in the built-in table";
            }
        }
    }
    EXPECT_GT(scanned, 100u) << "the scan found too few terms to be reading the code";
}

// The scan reads the forms the code writes its terms in, and skips texts that are no terms.
TEST(BuiltInTermsTest, TheScanReadsTheFormsTermsAreWrittenIn) {
    const std::string code = R"(
        Common::LocalizedText::Bind(text.Get(), "A/Bound", "Fallback");
        Localized("A/Looked\"Up", "x");
        GetLocalizedValue("A/Value", "Fallback {0}");
        Common::LocalizedText::Localize(Kit::Label(card, "Hint", "Words", 46, {0, -40}), "A/Template");
        SetCaption("A/Caption", "START");
        Bind(text, [] { return Translate("A/Inside", "words"); });
        Log::Error("Not a term", "nor this");
        text->SetText("Plain words");
        NotBind("A/Other", "words");
    )";
    EXPECT_EQ(TermsWrittenIn(code),
              (std::set<std::string>{"A/Bound", "A/Value", "A/Template", "A/Caption", "A/Inside"}));
}
