/*
 * Splits CSV text into rows in one pass, with one flag for being inside quotes and one for whether
 * the current field has begun. Rows may differ in length, and a blank line yields a row with one
 * empty field.
 */
#include "platform/localization/CsvTable.h"

#include <stdexcept>

namespace Platform {

std::vector<std::vector<std::string>> CsvTable::Parse(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Looks one character ahead to tell a doubled quote from a closing one, so "a""b" in
            // quotes gives a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            // Only a quote at the start of a field opens quoting; in ab"c it is plain text.
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == '\n') {
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        throw std::invalid_argument("CSV text ends inside a quoted field");
    }
    // Adds a last row that has no line break, while text ending in one gains no extra row.
    if (fieldStarted || !row.empty()) {
        endRow();
    }
    return rows;
}

} // namespace Platform
