/*
 * Parses delimited text held in memory, one character at a time. Both constructors end in Start,
 * which drops the byte order mark, settles the delimiter and reads the first row as the header.
 * After that, Read fills _record through the same ReadRow, and the field getters look into that
 * one record. A reference from GetField is therefore good only until the next Read.
 */
#include "engine/text/CsvReader.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace Engine {

CsvReader::CsvReader(std::istream& input, std::optional<char> delimiter) {
    // Characters are copied through the stream buffer, so a read failure shows up as badbit
    // afterwards rather than as a short text taken for complete.
    std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    if (input.bad()) {
        throw IOException("CSV text: the reader failed while reading the text");
    }
    Start(std::move(text), delimiter);
}

CsvReader::CsvReader(std::string text, std::optional<char> delimiter) { Start(std::move(text), delimiter); }

void CsvReader::Start(std::string text, std::optional<char> delimiter) {
    // A UTF-8 byte order mark is not part of the first column's name.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    // Detection runs even when a delimiter was given; its result is then dropped. Without a line
    // break, find gives npos and the whole text counts as the first line.
    _delimiter = delimiter.value_or(DetectDelimiter(std::string_view(text).substr(0, text.find('\n'))));
    _input.str(std::move(text));
    if (ReadRow(_header)) {
        for (size_t i = 0; i < _header.size(); ++i) {
            // emplace keeps an existing entry, so of two columns with the same name the first is
            // found by name; the second is reachable by index.
            _columns.emplace(_header[i], i);
        }
    }
}

char CsvReader::DetectDelimiter(std::string_view firstLine) const {
    std::array<std::pair<char, int>, 3> counts{{{',', 0}, {';', 0}, {'\t', 0}}};
    bool quoted = false;
    for (const char c : firstLine) {
        // A doubled quote flips the flag twice and so leaves the state as it was.
        if (c == '"') {
            quoted = !quoted;
        }
        for (auto& [candidate, count] : counts) {
            count += !quoted && c == candidate ? 1 : 0;
        }
    }
    // max_element returns the first of equal counts, so a tie goes to the comma, then the
    // semicolon. For a;b;c,d the counts are 1, 2 and 0, and the semicolon wins.
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return best->second > 0 ? best->first : ',';
}

bool CsvReader::ReadRow(std::vector<std::string>& fields) {
    fields.clear();
    while (true) {
        _rowLine = _line;
        // Kept as int, so that EOF stays distinct from any byte of the text.
        int c = _input.get();
        if (c == EOF) {
            return false;
        }
        if (c == '\r' || c == '\n') {
            // A blank line is no row.
            if (c == '\r' && _input.peek() == '\n') {
                _input.get();
            }
            ++_line;
            continue;
        }
        std::string field;
        bool quoted = false;
        bool afterQuote = false;
        while (true) {
            if (quoted) {
                if (c == EOF) {
                    throw FormatException(fmt::format(
                        "CSV text: the quoted field opened on line {} is never closed", _rowLine));
                }
                if (c == '"') {
                    if (_input.peek() == '"') {
                        field.push_back('"');
                        _input.get();
                    } else {
                        quoted = false;
                        afterQuote = true;
                    }
                } else {
                    // Counting the LF alone makes a CRLF inside a quoted field one line.
                    if (c == '\n') {
                        ++_line;
                    }
                    field.push_back(static_cast<char>(c));
                }
            } else if (c == EOF || c == '\n' || c == '\r') {
                fields.push_back(std::move(field));
                if (c == '\r' && _input.peek() == '\n') {
                    _input.get();
                }
                if (c != EOF) {
                    ++_line;
                }
                return true;
            } else if (c == _delimiter) {
                fields.push_back(std::move(field));
                // A moved-from string has unspecified content, so it is cleared before it collects
                // the next field.
                field.clear();
                afterQuote = false;
            } else if (c == '"' && field.empty() && !afterQuote) {
                quoted = true;
            } else if (afterQuote) {
                throw FormatException(
                    fmt::format("CSV text: unexpected character after a closing quote on line {}", _line));
            } else {
                field.push_back(static_cast<char>(c));
            }
            c = _input.get();
        }
    }
}

bool CsvReader::Read() { return ReadRow(_record); }

const std::string& CsvReader::GetField(size_t index) const {
    if (index >= _record.size()) {
        throw KeyNotFoundException(
            fmt::format("CSV row on line {} has no field {} (it has {})", _rowLine, index, _record.size()));
    }
    return _record[index];
}

const std::string& CsvReader::GetField(std::string_view columnName) const {
    const auto it = _columns.find(std::string(columnName));
    if (it == _columns.end()) {
        throw KeyNotFoundException(fmt::format("CSV text has no column \"{}\"", columnName));
    }
    // A row shorter than the header raises here as well, from the index overload.
    return GetField(it->second);
}

bool CsvReader::TryGetField(size_t index, std::string& value) const {
    if (index >= _record.size()) {
        return false;
    }
    value = _record[index];
    return true;
}

bool CsvReader::TryGetField(std::string_view columnName, std::string& value) const {
    const auto it = _columns.find(std::string(columnName));
    return it != _columns.end() && TryGetField(it->second, value);
}

bool CsvReader::HasColumn(std::string_view columnName) const {
    return _columns.contains(std::string(columnName));
}

} // namespace Engine
