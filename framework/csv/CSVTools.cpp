/*
 * Both row visits end in ReadRows; the string overload wraps its text in a local stream that lives
 * until Result has returned.
 */
#include "framework/csv/CSVTools.h"

namespace Quorvanel::Common {

Engine::Task<void> CSVTools::ForEachLine(std::istream& text, CsvRecord record, int startLine) {
    ReadRows(text, startLine, record);
    co_return;
}

void CSVTools::ForEachLine(const std::string& csv, const CsvRecord& record, int startLine) {
    std::istringstream text(csv);
    ForEachLine(static_cast<std::istream&>(text), record, startLine).Result();
}

} // namespace Quorvanel::Common
