#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "engine/text/CsvReader.h"

#include <fmt/format.h>

#include <functional>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// Reads one row (the reader is positioned on it; rows count from 1 after the header) into a T.
template <typename T>
using CsvRecordReader = std::function<T(Engine::CsvReader& csv, int row)>;
// Visits one row; false stops the visit.
using CsvRecord = std::function<bool(Engine::CsvReader& csv, int row)>;

// Turns CSV text into records or visits its rows. A failure of a delegate is raised again as
// "Exception happened by parsing line {row}" with the delegate's failure inside; a failure of the
// reader itself passes through. Rows read before a failure stay in the output list.
class CSVTools {
public:
    template <typename T>
    static Engine::Task<void> GetRecords(std::istream& text, CsvRecordReader<T> recordReader,
                                         std::vector<T>& output);

    template <typename T>
    static Engine::Task<std::vector<T>> GetRecords(std::istream& text, CsvRecordReader<T> recordReader);

    template <typename T>
    static void GetRecords(const std::string& csv, const CsvRecordReader<T>& recordReader,
                           std::vector<T>& output);

    template <typename T>
    static std::vector<T> GetRecords(const std::string& csv, const CsvRecordReader<T>& recordReader);

    // Rows numbered below startLine are skipped (0 and 1 visit every row).
    static Engine::Task<void> ForEachLine(std::istream& text, CsvRecord record, int startLine);
    static void ForEachLine(const std::string& csv, const CsvRecord& record, int startLine);

    static Engine::Exception LineFailure(int row);

private:
    template <typename Body>
    static void ReadRows(std::istream& text, int startLine, const Body& body);
};

inline Engine::Exception CSVTools::LineFailure(int row) {
    return Engine::Exception(fmt::format("Exception happened by parsing line {0}", row),
                             std::current_exception());
}

// The body returns false to stop; its failures are wrapped with the row number.
template <typename Body>
void CSVTools::ReadRows(std::istream& text, int startLine, const Body& body) {
    int row = 0;
    Engine::CsvReader csv(text);
    while (csv.Read()) {
        ++row;
        if (row < startLine) {
            continue;
        }
        bool goOn = true;
        try {
            goOn = body(csv, row);
        } catch (...) {
            throw LineFailure(row);
        }
        if (!goOn) {
            return;
        }
    }
}

template <typename T>
Engine::Task<void> CSVTools::GetRecords(std::istream& text, CsvRecordReader<T> recordReader,
                                        std::vector<T>& output) {
    ReadRows(text, 0, [&](Engine::CsvReader& csv, int row) {
        output.push_back(recordReader(csv, row));
        return true;
    });
    co_return;
}

template <typename T>
Engine::Task<std::vector<T>> CSVTools::GetRecords(std::istream& text, CsvRecordReader<T> recordReader) {
    std::vector<T> output;
    co_await GetRecords<T>(text, std::move(recordReader), output);
    co_return output;
}

template <typename T>
void CSVTools::GetRecords(const std::string& csv, const CsvRecordReader<T>& recordReader,
                          std::vector<T>& output) {
    std::istringstream text(csv);
    GetRecords<T>(static_cast<std::istream&>(text), recordReader, output).Result();
}

template <typename T>
std::vector<T> CSVTools::GetRecords(const std::string& csv, const CsvRecordReader<T>& recordReader) {
    std::vector<T> output;
    GetRecords<T>(csv, recordReader, output);
    return output;
}

} // namespace Quorvanel::Common
