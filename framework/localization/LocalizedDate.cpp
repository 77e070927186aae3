/*
 * Reads and writes dates through ICU, using two locales. Parsing and the short date follow the
 * culture, which is the name given to SetCulture or else the device's default; month titles follow
 * the language the game shows and turn to the culture when ICU lacks that language. Two helpers
 * convert between DateTime ticks and ICU's milliseconds since 1970. When ICU fails, the writing
 * methods turn to plainer text, and TryParse answers nothing.
 */
#include "framework/localization/LocalizedDate.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "framework/timing/TimeSpan.h"
#include "platform/localization/LocalizationService.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Quorvanel::Common {

namespace {

// 0001-01-01 to 1970-01-01, in ticks of 100 ns.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
// 10,000 ticks of 100 ns make one millisecond, the unit of ICU's UDate.
constexpr int64_t TICKS_PER_MILLISECOND = 10'000;

std::string& CultureName() {
    static std::string name;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { LocalizedDate::SetCulture({}); });
    return name;
}

// Built anew on each call, so a changed culture applies to the next date.
icu::Locale Culture() {
    const std::string& name = CultureName();
    return name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
}

// The locale of the language the game shows, when ICU has its words; else the culture's.
icu::Locale LanguageLocale() {
    const std::string& code = Platform::LocalizationService::Instance().CurrentLanguageCode();
    UErrorCode status = U_ZERO_ERROR;
    // Expects a language tag with hyphens ("pt-BR"), while Culture takes an ICU name with
    // underscores ("fr_FR").
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    if (U_FAILURE(status) || code.empty())
        return Culture();
    status = U_ZERO_ERROR;
    // Built only for its status. For a language without data ICU succeeds with a warning and uses
    // default data, which U_FAILURE alone would not notice. The status is reset first so that the
    // warning can only come from this call.
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING)
        return Culture();
    return locale;
}

// Runs before the month is used as month - 1, either as an array index or as ICU's month number.
void CheckMonth(int month) {
    if (month < 1 || month > 12)
        throw Engine::ArgumentOutOfRangeException("Must be between 1 and 12 (both included)");
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

UDate ToUDate(const DateTime& local) {
    const DateTime utc = local.ToUniversalTime();
    // One second after the epoch is 10,000,000 ticks past it, which gives 1000. Anything finer
    // than a millisecond is dropped.
    return static_cast<UDate>((utc.Ticks() - UNIX_EPOCH_TICKS) / TICKS_PER_MILLISECOND);
}

std::optional<DateTime> FromUDate(UDate date) {
    const int64_t ticks = UNIX_EPOCH_TICKS + static_cast<int64_t>(date) * TICKS_PER_MILLISECOND;
    // ICU can represent years that DateTime cannot, so the range is checked before the DateTime is
    // built.
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}

// The pattern reads the whole text, or nothing. Fields out of range (a 13th month) are refused rather
// than rolled over: the leniency is in the many patterns tried, not in the calendar.
std::optional<DateTime> ParseWith(icu::DateFormat* format, const icu::UnicodeString& text) {
    // ICU's create functions return null when they cannot build a format; that counts as no match
    // and the next pattern gets its turn.
    if (format == nullptr)
        return std::nullopt;
    format->setLenient(false);
    icu::ParsePosition position(0);
    const UDate date = format->parse(text, position);
    // ICU is content with a matching beginning, so the end position must be checked: "3/4/2027x"
    // under a month/day/year pattern stops at 8 of 9 characters and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
        return std::nullopt;
    return FromUDate(date);
}

} // namespace

std::optional<DateTime> LocalizedDate::TryParse(std::string_view text) {
    // ISO text means the same in any culture, so it is settled before a culture's pattern can read
    // its numbers in another order.
    if (auto iso = DateTime::TryParse(text)) {
        if (iso->Kind() == DateTimeKind::Utc)
            return iso->ToLocalTime();
        return iso;
    }
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    const icu::Locale culture = Culture();
    constexpr std::array styles{icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong,
                                icu::DateFormat::kFull};
    // The first pattern that reads the whole text wins. A date followed by a time cannot be taken
    // for a date alone, because the unread time makes the date-only pattern fail.
    for (const auto style : styles) {
        std::unique_ptr<icu::DateFormat> dateTime(
            icu::DateFormat::createDateTimeInstance(style, style, culture));
        if (auto parsed = ParseWith(dateTime.get(), unicode))
            return parsed;
        std::unique_ptr<icu::DateFormat> dateOnly(icu::DateFormat::createDateInstance(style, culture));
        if (auto parsed = ParseWith(dateOnly.get(), unicode))
            return parsed;
    }
    return std::nullopt;
}

std::string LocalizedDate::ShortDate(const DateTime& local) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, Culture()));
    if (format == nullptr)
        return local.ToString().substr(0, 10);
    icu::UnicodeString shown;
    format->format(ToUDate(local), shown);
    std::string text;
    shown.toUTF8String(text);
    return text;
}

namespace {

// The date (at noon UTC) written with the current language's best pattern for the ICU skeleton ("yMMMM").
std::string FormatWithSkeleton(const char* skeleton, const char* fallbackPattern, int year, int month,
                               int day) {
    const icu::Locale locale = LanguageLocale();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // The skeleton names the wanted fields, and ICU supplies their order and punctuation: "MMMMd"
    // becomes "MMMM d" in English and "d MMMM" in French.
    icu::UnicodeString pattern = U_SUCCESS(status) ? patterns->getBestPattern(skeleton, status) : "";
    if (U_FAILURE(status) || pattern.isEmpty()) {
        // ICU functions do nothing when handed a failed status, so without this reset the fallback
        // pattern would never get a working format.
        status = U_ZERO_ERROR;
        pattern = fallbackPattern;
    }
    icu::SimpleDateFormat format(pattern, locale, status);
    // Empty text tells the callers to put the title together themselves.
    if (U_FAILURE(status))
        return {};
    // Format and calendar share GMT, so the device's time zone cannot move the date to a
    // neighbouring day.
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), locale, status);
    if (U_FAILURE(status))
        return {};
    // ICU counts months from 0, so January goes in as 0 and December as 11.
    calendar.set(year, month - 1, day, 12, 0, 0);
    icu::UnicodeString shown;
    icu::FieldPosition position;
    format.format(calendar, shown, position);
    return ToUtf8(shown);
}

} // namespace

std::string LocalizedDate::MonthAndYear(int month, int year) {
    CheckMonth(month);
    std::string shown = FormatWithSkeleton("yMMMM", "MMMM y", year, month, 1);
    // The substitute has a fixed order, month then year, and MonthName brings its own English
    // fallback.
    return shown.empty() ? MonthName(month) + " " + std::to_string(year) : shown;
}

std::string LocalizedDate::MonthAndDay(int month, int day) {
    CheckMonth(month);
    // a leap year, so that February 29 reads as itself
    std::string shown = FormatWithSkeleton("MMMMd", "MMMM d", 2024, month, std::clamp(day, 1, 31));
    return shown.empty() ? MonthName(month) + " " + std::to_string(day) : shown;
}

std::string LocalizedDate::MonthName(int month) {
    CheckMonth(month);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(LanguageLocale(), status);
    int32_t count = 0;
    // The standalone form matters in languages that inflect a month inside a date, such as
    // Russian. The array belongs to `symbols`, so the name is copied into a string before that
    // object goes away.
    const icu::UnicodeString* names =
        U_SUCCESS(status)
            ? symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE)
            : nullptr;
    static constexpr std::array<const char*, 12> ENGLISH{"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
    // Also covers a list shorter than the requested month, which would otherwise be read past its
    // end.
    if (names == nullptr || count < month)
        return ENGLISH[static_cast<std::size_t>(month - 1)];
    return ToUtf8(names[month - 1]);
}

// No format is cached, so the next call already uses the new name.
void LocalizedDate::SetCulture(const std::string& localeName) { CultureName() = localeName; }

} // namespace Quorvanel::Common
