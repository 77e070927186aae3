/*
 * Turns outside values, given as JSON or as text, into numbers for the templates of BoundedReader,
 * and records which places were read, refused and logged. The converters do not throw on a bad
 * value: they return an empty optional and fill in a refusal phrase, which the caller hands to
 * Refuse or Drop. Both of these go through Report, which decides whether the line is new. The
 * record is one static object shared by all readers.
 */
#include "framework/configs/BoundedReader.h"

#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/serialization/JsonInteger.h"
#include "framework/tools/Log.h"

#include <charconv>
#include <cmath>

namespace Quorvanel::Common {

namespace {

// A hostile text is quoted only this far in a log line.
constexpr std::size_t MAX_QUOTED_CHARACTERS = 80;

// `refused` holds bare places while `logged` holds "place=value", so a second bad value at the
// same place gives a new log line but no new refused place.
struct ReaderState {
    std::set<std::string> read;
    std::set<std::string> refused;
    std::set<std::string> logged;
};

ReaderState& State() {
    static ReaderState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&BoundedReader::ResetForTests);
    return state;
}

std::string Quoted(std::string_view text) {
    if (text.size() <= MAX_QUOTED_CHARACTERS)
        return std::string(text);
    return std::string(text.substr(0, MAX_QUOTED_CHARACTERS)) + "...";
}

// True the first time a place is logged with this value.
bool FirstReport(const std::string& place, std::string_view valueText) {
    auto& state = State();
    // Recorded before the duplicate check, and the pair below uses the whole text: two long values
    // that differ only after the quoted part are logged separately.
    state.refused.insert(place);
    return state.logged.insert(place + "=" + std::string(valueText)).second;
}

// Logs a refusal once per place and value: `what` places the place, the value and the outcome.
void Report(const std::string& place, std::string_view valueText, const std::string& outcome,
            std::string_view what) {
    if (!FirstReport(place, valueText))
        return;
    // The pattern arrives as an argument, so fmt::runtime is needed to format it without the
    // compile-time check.
    Log::Error(fmt::format(fmt::runtime(what), place, Quoted(valueText), outcome) +
               ". Action: correct it in the remote config or the downloaded config");
}

// std::from_chars skips no blanks and refuses a leading plus, so both go first: " +5\n" becomes
// "5".
std::string_view Trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    // Without this return a text of blanks would call substr with npos, which throws.
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    text = text.substr(begin, end - begin + 1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return text;
}

} // namespace

namespace BoundedReaderDetail {

std::optional<std::int64_t> WholeNumber(const nlohmann::json& value, std::string& refusal) {
    if (!value.is_number()) {
        refusal = std::string("is not a number but ") + value.type_name();
        return std::nullopt;
    }
    // out_of_range derives from the general JSON exception, so it must be caught first to keep its
    // own phrase.
    try {
        return ReadJsonInteger<std::int64_t>(value);
    } catch (const nlohmann::json::out_of_range&) {
        refusal = "is beyond a 64-bit integer";
    } catch (const nlohmann::json::exception&) {
        refusal = "is not a whole number";
    }
    return std::nullopt;
}

std::optional<double> FiniteNumber(const nlohmann::json& value, std::string& refusal) {
    if (!value.is_number()) {
        refusal = std::string("is not a number but ") + value.type_name();
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        refusal = "is not a finite number";
        return std::nullopt;
    }
    return number;
}

std::optional<std::int64_t> WholeNumberText(std::string_view text, std::string& refusal) {
    const std::string_view trimmed = Trimmed(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The whole text must be consumed: "12abc" parses as 12 but stops at the "a", and is refused.
    if (!trimmed.empty() && error == std::errc() && end == trimmed.data() + trimmed.size())
        return value;
    refusal =
        error == std::errc::result_out_of_range ? "is beyond a 64-bit integer" : "is not a whole number";
    return std::nullopt;
}

std::optional<double> FiniteNumberText(std::string_view text, std::string& refusal) {
    const std::string_view trimmed = Trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // std::from_chars also reads "inf" and "nan" as doubles, hence the last test.
    if (!trimmed.empty() && error == std::errc() && end == trimmed.data() + trimmed.size() &&
        std::isfinite(value))
        return value;
    refusal = "is not a finite number";
    return std::nullopt;
}

// A missing key makes GetString throw; the exception ends here as a refusal, which lets the
// callers fall back.
std::optional<std::string> RemoteText(std::string_view key, std::string& refusal) {
    try {
        return RemoteConfigManager::GetString(std::string(key));
    } catch (const std::exception& failure) {
        refusal = std::string("cannot be read: ") + failure.what();
        return std::nullopt;
    }
}

// An empty part is left out with its slash, so a remote key read by itself is listed under the key
// alone.
std::string Joined(std::string_view source, std::string_view name) {
    if (name.empty())
        return std::string(source);
    if (source.empty())
        return std::string(name);
    return std::string(source) + "/" + std::string(name);
}

std::string Dumped(const nlohmann::json& value) {
    // The -1 keeps the text on one line; the default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void NoteRead(std::string_view source, std::string_view name) { State().read.insert(Joined(source, name)); }

void Refuse(std::string_view source, std::string_view name, std::string_view valueText,
            std::string_view refusal, std::string_view fallbackText) {
    // With place "a/b", value 50, bound [1, 10] and fallback 5, the line reads: The outside value
    // "a/b" 50 is outside [1, 10]: using 5 instead.
    Report(Joined(source, name), valueText, fmt::format("{0}: using {1} instead", refusal, fallbackText),
           "The outside value \"{0}\" {1} {2}");
}

void Drop(std::string_view source, std::string_view name, std::string_view valueText,
          std::string_view refusal) {
    Report(Joined(source, name), valueText, fmt::format("{0}: it is left out", refusal),
           "An entry of the outside list \"{0}\", {1}, {2}");
}

} // namespace BoundedReaderDetail

nlohmann::json BoundedReader::Json(std::string_view key) {
    using namespace BoundedReaderDetail;
    NoteRead(key, {});
    std::string refusal;
    const auto text = RemoteText(key, refusal);
    if (text) {
        auto json = Engine::ParseExternalJsonOrDiscarded(*text);
        if (!json.is_discarded())
            return json;
        refusal = "is not JSON";
    }
    // Both failures arrive here: the refusal is RemoteText's when there was no text, and "is not
    // JSON" otherwise.
    Refuse(key, {}, text.value_or(""), refusal, "the built-in settings");
    // Becomes a JSON null, which Member answers with its fallback and Entries with an empty list.
    return nullptr;
}

const std::set<std::string>& BoundedReader::ReadPlaces() { return State().read; }
const std::set<std::string>& BoundedReader::RefusedPlaces() { return State().refused; }

// Assigns over the static object, so references returned by ReadPlaces and RefusedPlaces stay
// valid and show the emptied sets.
void BoundedReader::ResetForTests() { State() = ReaderState{}; }

} // namespace Quorvanel::Common
