#include "framework/localization/LocalizedDate.h"

#include "engine/core/ServiceResets.h"
#include "framework/timing/TimeSpan.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

namespace Quorvanel::Common {

namespace {

// 0001-01-01 to 1970-01-01, in ticks of 100 ns.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr int64_t TICKS_PER_MILLISECOND = 10'000;

std::string& CultureName() {
    static std::string name;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { LocalizedDate::SetCulture({}); });
    return name;
}

icu::Locale Culture() {
    const std::string& name = CultureName();
    return name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
}

UDate ToUDate(const DateTime& local) {
    const DateTime utc = local.ToUniversalTime();
    return static_cast<UDate>((utc.Ticks() - UNIX_EPOCH_TICKS) / TICKS_PER_MILLISECOND);
}

std::optional<DateTime> FromUDate(UDate date) {
    const int64_t ticks = UNIX_EPOCH_TICKS + static_cast<int64_t>(date) * TICKS_PER_MILLISECOND;
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}

// The pattern reads the whole text, or nothing. Fields out of range (a 13th month) are refused rather
// than rolled over: the leniency is in the many patterns tried, not in the calendar.
std::optional<DateTime> ParseWith(icu::DateFormat* format, const icu::UnicodeString& text) {
    if (format == nullptr)
        return std::nullopt;
    format->setLenient(false);
    icu::ParsePosition position(0);
    const UDate date = format->parse(text, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
        return std::nullopt;
    return FromUDate(date);
}

} // namespace

std::optional<DateTime> LocalizedDate::TryParse(std::string_view text) {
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

void LocalizedDate::SetCulture(const std::string& localeName) { CultureName() = localeName; }

} // namespace Quorvanel::Common
