/*
 * Checks month names, alone and with a year or a day, in the language the localization service
 * currently has. The fixture first fixes the culture to en_US, then the cases set only the
 * language, so a result shows which of the two was used.
 */
#include "framework/localization/LocalizedDate.h"

#include "engine/core/Exceptions.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quorvanel::Common;

namespace {

class LocalizedDateTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixed so that the fallback for a language without words is known: zz reads as May only
        // because the culture is English.
        LocalizedDate::SetCulture("en_US");
    }
    // Changes the service's language and leaves the culture as it is.
    static void Speak(const char* code) {
        Platform::LocalizationService::Instance().SetCurrentLanguageCode(code);
    }
};

struct MonthCase {
    const char* language;
    int month;
    const char* name;
    const char* monthAndYear;
    const char* monthAndDay;
};

class LocalizedMonthTest : public LocalizedDateTest, public testing::WithParamInterface<MonthCase> {};

} // namespace

// The words and their order come from ICU for the language the game shows, not from the device's culture.
TEST_P(LocalizedMonthTest, MonthsReadInTheCurrentLanguage) {
    // The year 2027 and the day 3 are the same for all cases, so word order and punctuation vary
    // by language alone, as in January 3, 3 mars and 3. Dezember.
    const MonthCase& c = GetParam();
    Speak(c.language);
    EXPECT_EQ(LocalizedDate::MonthName(c.month), c.name);
    EXPECT_EQ(LocalizedDate::MonthAndYear(c.month, 2027), c.monthAndYear);
    EXPECT_EQ(LocalizedDate::MonthAndDay(c.month, 3), c.monthAndDay);
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedMonthTest,
                         testing::Values(MonthCase{"en", 1, "January", "January 2027", "January 3"},
                                         MonthCase{"fr", 3, "mars", "mars 2027", "3 mars"},
                                         MonthCase{"de", 12, "Dezember", "Dezember 2027", "3. Dezember"},
                                         // a language ICU has no words for reads in the culture's
                                         MonthCase{"zz", 5, "May", "May 2027", "May 3"}));

TEST_F(LocalizedDateTest, AMonthOutOfRangeIsRefused) {
    // Months run from 1 to 12; 0 and 13 lie just outside, and -1 covers negative input.
    for (const int month : {0, 13, -1})
        EXPECT_THROW(LocalizedDate::MonthName(month), Engine::ArgumentOutOfRangeException) << month;
    EXPECT_THROW(LocalizedDate::MonthAndYear(13, 2027), Engine::ArgumentOutOfRangeException);
}
