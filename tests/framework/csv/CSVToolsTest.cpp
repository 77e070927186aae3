/*
 * Checks how CSVTools passes the rows after the header to a delegate and gathers the results. Data
 * rows are numbered from 1, and that number appears both in the delegate's argument and in error
 * messages. An exception from the delegate is wrapped with the row number, whereas one from the
 * CSV reader passes through unchanged.
 */
#include "framework/csv/CSVTools.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

struct Row {
    std::string name;
    int score = 0;
};

// Reads one field by header name and one by zero-based index. std::stoi throws
// std::invalid_argument on text such as "oops", which the failure test relies on.
const CsvRecordReader<Row> READ_ROW = [](Engine::CsvReader& csv, int) {
    return Row{csv.GetField("name"), std::stoi(csv.GetField(1))};
};

TEST(CSVToolsTest, RecordsInRowOrder) {
    const auto rows = CSVTools::GetRecords<Row>("name,score\nann,3\nbob,5\n", READ_ROW);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1].name, "bob");
    EXPECT_EQ(rows[1].score, 5);
}

TEST(CSVToolsTest, HeaderOnlyNeverCallsTheDelegate) {
    int calls = 0;
    const auto rows =
        CSVTools::GetRecords<int>("name,score\n", [&](Engine::CsvReader&, int) { return ++calls; });
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(calls, 0);
}

TEST(CSVToolsTest, AFailingRowIsNamedAndEarlierRowsStay) {
    std::string text = "name,score\n";
    for (int i = 1; i <= 6; ++i) {
        // Row 5 is the bad one; row 6 is valid but is not reached.
        text += "p" + std::to_string(i) + "," + (i == 5 ? "oops" : std::to_string(i)) + "\n";
    }
    std::vector<Row> output;
    try {
        CSVTools::GetRecords<Row>(text, READ_ROW, output);
        FAIL();
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(), "Exception happened by parsing line 5");
        EXPECT_THROW(std::rethrow_exception(error.InnerException()), std::invalid_argument);
    }
    // Rows 1 to 4 were already appended to the caller's vector and stay there after the exception.
    EXPECT_EQ(output.size(), 4U);
}

TEST(CSVToolsTest, AReaderFailurePassesThroughUnwrapped) {
    std::vector<Row> output;
    // The quote in the second row is never closed, so the reader itself fails after ann has been
    // stored.
    EXPECT_THROW(CSVTools::GetRecords<Row>("name,score\nann,1\n\"bad\n", READ_ROW, output),
                 Engine::FormatException);
    EXPECT_EQ(output.size(), 1U);
}

TEST(CSVToolsTest, ForEachLineStartsLateAndStopsEarly) {
    std::vector<int> seen;
    CSVTools::ForEachLine(
        "a\n1\n2\n3\n4\n",
        [&](Engine::CsvReader&, int row) {
            seen.push_back(row);
            return true;
        },
        3);
    // The start value 3 is a row number, so rows 1 and 2 are skipped.
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    seen.clear();
    CSVTools::ForEachLine(
        "a\n1\n2\n3\n",
        [&](Engine::CsvReader& csv, int row) {
            seen.push_back(std::stoi(csv.GetField(0)));
            // Returning false stops the loop after the current row: row 2 is still recorded, row 3
            // is not read.
            return row < 2;
        },
        0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(CSVToolsTest, TaskFormCompletesWithTheList) {
    std::istringstream text("name,score\nann,3\n");
    // The cast to std::istream& selects the form that returns a task, which is already completed
    // when the call returns.
    auto task = CSVTools::GetRecords<Row>(static_cast<std::istream&>(text), READ_ROW);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().size(), 1U);
}

} // namespace
} // namespace Quorvanel::Common
