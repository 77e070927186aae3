/*
 * Builds and queries a table with one row per term and one text slot per language. A slot's index
 * is the position of its language in languages_, so every step that adds languages or texts has to
 * keep the two in line. ImportCsv either replaces the table or merges into it. After a merge, rows
 * the new text did not mention may be shorter than the language list, until UpdateDictionary pads
 * them; lookups allow for that.
 */
#include "platform/localization/LanguageSource.h"

#include "engine/core/Exceptions.h"
#include "engine/text/CsvReader.h"

#include <algorithm>
#include <cctype>

namespace Platform {
namespace {

std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The reverse search stops at the last character that is not a space, and base() points just
    // past it, which is where the tail to erase begins.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string CodeOfName(const std::string& name) {
    static const std::map<std::string, std::string> known{
        {"english", "en"}, {"french", "fr"},     {"german", "de"},   {"spanish", "es"},
        {"italian", "it"}, {"portuguese", "pt"}, {"japanese", "ja"}, {"korean", "ko"},
        {"chinese", "zh"}, {"russian", "ru"},    {"turkish", "tr"},  {"dutch", "nl"},
        {"arabic", "ar"},  {"hebrew", "he"},     {"persian", "fa"},  {"urdu", "ur"}};
    const auto it = known.find(Lower(name));
    // An unlisted name becomes its own code in lower case: "Dutch" gives "nl", but "Klingon" gives
    // "klingon".
    return it != known.end() ? it->second : Lower(name);
}

// "English [en]" or "English".
LanguageData LanguageOfHeader(const std::string& header) {
    const auto open = header.find('[');
    // The search starts at the opening bracket, so a stray "]" before it is ignored. A header
    // lacking either bracket is taken as a plain name.
    const auto close = header.find(']', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && close != std::string::npos) {
        return {Trim(header.substr(0, open)), Trim(header.substr(open + 1, close - open - 1)), false};
    }
    return {Trim(header), CodeOfName(Trim(header)), false};
}

} // namespace

void LanguageSource::ImportCsv(std::string_view csv, char separator, bool replace) {
    // Every row is read before the table changes: a text the reader rejects leaves the terms as they were.
    Engine::CsvReader reader(std::string(csv), separator);
    // The header record sits at index 0, which is why the terms are read from index 1 further
    // down.
    std::vector<std::vector<std::string>> rows{reader.HeaderRecord()};
    while (reader.Read())
        rows.push_back(reader.Record());
    if (rows.front().empty() || Lower(Trim(rows.front().front())) != "key") {
        throw Engine::FormatException("Localization CSV needs a header row starting with \"Key\"");
    }
    const auto& header = rows.front();
    std::vector<std::size_t> languageColumns;
    std::vector<LanguageData> languages;
    for (std::size_t column = 1; column < header.size(); ++column) {
        const std::string name = Lower(Trim(header[column]));
        if (name == "type" || name == "desc" || name.empty()) {
            continue;
        }
        // Stores the position in the CSV, which differs from the language index once "Type" or
        // "Desc" columns are skipped. For "Key,Type,English,French" the columns are 2 and 3, and
        // they pair with languages 0 and 1.
        languageColumns.push_back(column);
        languages.push_back(LanguageOfHeader(header[column]));
    }
    if (replace) {
        terms_.clear();
        languages_ = languages;
    } else {
        for (const auto& language : languages) {
            // Languages are matched by code, so a known one keeps its slot and its existing name.
            // New ones are appended, which leaves the indexes of earlier texts valid.
            if (std::none_of(languages_.begin(), languages_.end(),
                             [&](const auto& l) { return l.code == language.code; })) {
                languages_.push_back(language);
            }
        }
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string term = row.empty() ? std::string() : Trim(row.front());
        if (term.empty()) {
            continue;
        }
        auto& translations = terms_[term];
        // Brings the row up to the current number of languages before it is written by index; new
        // slots start empty.
        translations.resize(languages_.size());
        for (std::size_t i = 0; i < languageColumns.size(); ++i) {
            // The slot is looked up by code because in a merge the order of the CSV may differ
            // from that of the table. The search always succeeds, as every imported code is in
            // languages_ by now.
            const auto target = std::find_if(languages_.begin(), languages_.end(),
                                             [&](const auto& l) { return l.code == languages[i].code; });
            const auto index = static_cast<std::size_t>(target - languages_.begin());
            // A row too short to reach the column stores an empty text, which also overwrites one
            // from an earlier import.
            translations[index] = languageColumns[i] < row.size() ? row[languageColumns[i]] : std::string();
        }
    }
}

void LanguageSource::MarkAllLanguagesLoaded() {
    for (auto& language : languages_) {
        language.loaded = true;
    }
}

void LanguageSource::UpdateDictionary(bool) {
    // Pads rows left short by a merge with empty texts. The flag is not consulted, so each call
    // visits all terms.
    for (auto& [term, translations] : terms_) {
        translations.resize(languages_.size());
    }
}

std::vector<std::string> LanguageSource::Terms() const {
    std::vector<std::string> terms;
    // The map is ordered, so the terms come out sorted by bytes rather than in CSV order.
    for (const auto& [term, translations] : terms_) {
        terms.push_back(term);
    }
    return terms;
}

bool LanguageSource::TryGetTranslation(std::string_view term, std::string_view language,
                                       std::string& translation) const {
    // The map's transparent comparison lets the view be searched for without building a string.
    const auto found = terms_.find(term);
    if (found == terms_.end()) {
        return false;
    }
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i].code == language || languages_[i].name == language) {
            // The first language that matches decides: a short row or an empty text there means
            // false, and the output is left untouched.
            if (i < found->second.size() && !found->second[i].empty()) {
                translation = found->second[i];
                return true;
            }
            return false;
        }
    }
    return false;
}

} // namespace Platform
