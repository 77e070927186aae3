#pragma once

#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The one CSV reader of the tree: forward-only, in the common dialect (RFC 4180). Fields are separated
// by the given delimiter, else by a comma, a semicolon or a tab (the one the header row uses);
// double-quoted fields hold separators, line breaks and doubled quotes; rows end with LF or CRLF. A
// UTF-8 byte order mark is skipped. The first row holds the column names; Read() moves to the next
// data row, whose fields are read by index or by column name. Blank lines are skipped. Malformed text
// (a quote never closed, a character after a closing quote) raises Engine::FormatException naming the
// line; a stream that fails while being read raises Engine::IOException.
class CsvReader {
public:
    explicit CsvReader(std::istream& input, std::optional<char> delimiter = std::nullopt);
    explicit CsvReader(std::string text, std::optional<char> delimiter = std::nullopt);

    // Advances to the next data row; false at the end of the text.
    bool Read();

    const std::vector<std::string>& HeaderRecord() const { return _header; }
    const std::vector<std::string>& Record() const { return _record; }
    size_t FieldCount() const { return _record.size(); }
    char Delimiter() const { return _delimiter; }
    // The line of the text on which the current row starts, from 1.
    int LineNumber() const { return _rowLine; }

    // Raise Engine::KeyNotFoundException for a missing field.
    const std::string& GetField(size_t index) const;
    const std::string& GetField(std::string_view columnName) const;
    bool TryGetField(size_t index, std::string& value) const;
    bool TryGetField(std::string_view columnName, std::string& value) const;
    bool HasColumn(std::string_view columnName) const;

private:
    void Start(std::string text, std::optional<char> delimiter);
    bool ReadRow(std::vector<std::string>& fields);
    char DetectDelimiter(std::string_view firstLine) const;

    // The whole text is read at once, so that any stream (seekable or not) can be looked ahead.
    std::istringstream _input;
    char _delimiter = ',';
    int _line = 1;
    int _rowLine = 0;
    std::vector<std::string> _header;
    std::unordered_map<std::string, size_t> _columns;
    std::vector<std::string> _record;
};

} // namespace Engine
