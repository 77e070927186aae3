#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One language of a source: its display name and its code ("English", "en").
struct LanguageData {
    std::string name;
    std::string code;
    bool loaded = false;
};

// A table of terms by language, imported from CSV: a header row "Key[,Type][,Desc],<language>..." where
// a language column is "English" or "English [en]", then one row per term.
class LanguageSource {
public:
    // Throws Engine::FormatException for malformed CSV or a text without a usable header; the table
    // is then unchanged.
    void ImportCsv(std::string_view csv, char separator = ',', bool replace = true);
    void MarkAllLanguagesLoaded();
    // Rebuilds the lookup of terms (only when terms changed, unless forced).
    void UpdateDictionary(bool force = false);
    void UpdateAssetDictionary() {}

    const std::vector<LanguageData>& Languages() const { return languages_; }
    std::vector<std::string> Terms() const;
    // The translation of a term in a language (by code or name); false when the term or its text is missing.
    bool TryGetTranslation(std::string_view term, std::string_view language, std::string& translation) const;

private:
    std::vector<LanguageData> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> terms_;
};

} // namespace Platform
