/*
 * Loads the stored months into controllers, finds or creates the one for the current date and
 * writes them back when one changes. Initialize parses the saved text member by member; a readable
 * member becomes a controller whose Updated event triggers SaveMonths, and the others are set
 * aside as raw JSON. Both lists live in one static ManagerState, and saving merges them into a
 * single object. A reset of the save manager returns the state to None, which lets Initialize run
 * again.
 */
#include "game/tournament/TournamentTrophiesManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/OrderedMapIndex.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TextExcerpt.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "game/tournament/TournamentTrophiesSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace Quorvanel::Zolto {

namespace {

using Common::InitializationState;
using Common::SaveManager;
using Json = nlohmann::ordered_json;

struct ManagerState {
    InitializationState initializationState = InitializationState::None;
    std::vector<std::shared_ptr<TournamentTrophiesInMonthController>> months;
    // Members of the saved object that could not be loaded, kept as they were stored.
    std::vector<std::pair<std::string, Json>> unreadMembers;
    Engine::Subscription resetSubscription;
};

// The function-local statics are built on first use, which also registers the reset hook once.
ManagerState& M() {
    static ManagerState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&TournamentTrophiesManager::ResetForTests);
    return state;
}

// The whole text must be a number that fits an int: "12" gives 12, while "12x", " 12", an empty
// text or an overflowing number gives nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The month is not padded: March 2024 is "2024_3".
std::string MonthKey(int year, int month) { return fmt::format("{0}_{1}", year, month); }

void SaveMonths() {
    Json months = Json::object();
    // A reference to the object's own storage, so what is written through the index ends up in the
    // dumped text.
    auto& members = months.get_ref<Json::object_t&>();
    Engine::OrderedMapIndex byName(members);
    for (const auto& month : M().months)
        byName[MonthKey(month->Year(), month->Month())] = month->State();
    // Controllers are written first and win a shared name; an unread member fills in where its
    // name is still free.
    for (const auto& [name, value] : M().unreadMembers) {
        if (byName.find(name) == members.end())
            byName[name] = value;
    }
    SaveManager::SetString(TournamentTrophiesManager::SAVE_KEY, months.dump());
}

// Subscribing raises no event, so loading months through here does not trigger a save for each of
// them.
void Append(std::shared_ptr<TournamentTrophiesInMonthController> month) {
    // The controllers live until the manager reloads; the subscription ends with them.
    month->Updated().Subscribe([](TournamentTrophiesInMonthController&) { SaveMonths(); }).Release();
    M().months.push_back(std::move(month));
}

// One stored member: a month, or the failure that made it unreadable.
std::exception_ptr TryLoadMonth(const std::string& name, const Json& value) {
    // Splits at the first underscore, so "2024_5_1" leaves "5_1" as the month, which ParseInt
    // refuses.
    const auto separator = name.find('_');
    const auto year =
        separator == std::string::npos ? std::nullopt : ParseInt(std::string_view(name).substr(0, separator));
    const auto month = separator == std::string::npos
                           ? std::nullopt
                           : ParseInt(std::string_view(name).substr(separator + 1));
    if (!year || !month) {
        return std::make_exception_ptr(Engine::FormatException(
            fmt::format("Fail to extract date and year from key \"{0}\", skipping it. Action: ensure the "
                        "year/month are rightly user on serialization",
                        name)));
    }
    // Covers both the conversion of the state and the month range check of the constructor. Either
    // one fails before Append runs, so no half-loaded controller is left in the list. The failure
    // is returned, not thrown, which lets the loop in LoadMonths go on with the next member.
    try {
        Append(std::make_shared<TournamentTrophiesInMonthController>(value.get<TournamentTrophiesState>(),
                                                                     *year, *month));
        return nullptr;
    } catch (...) {
        return std::make_exception_ptr(Engine::Exception(
            fmt::format("Fail to load the trophies month \"{0}\", keeping it as stored", name),
            std::current_exception()));
    }
}

void LoadMonths() {
    const std::string text = SaveManager::GetString(TournamentTrophiesManager::SAVE_KEY, {});
    if (text.empty())
        return;
    Json stored;
    try {
        stored = Engine::ParseExternalJson<Json>(text);
        if (!stored.is_object())
            throw Engine::FormatException("The trophies months are not a JSON object");
    } catch (...) {
        Common::Log::Exception(Engine::Exception(
            fmt::format("Fail to deserialize json \"{0}\" of the trophies months, copied under \"{1}\"",
                        Engine::Excerpt(text), TournamentTrophiesManager::BACKUP_SAVE_KEY),
            std::current_exception()));
        // The copy is needed because loading ends with no months, and the next change rewrites
        // SAVE_KEY from that list. A backup already present is left as it is, so the earliest
        // unreadable text is the one kept.
        if (SaveManager::GetString(TournamentTrophiesManager::BACKUP_SAVE_KEY, {}).empty()) {
            SaveManager::SetString(TournamentTrophiesManager::BACKUP_SAVE_KEY, text);
        }
        return;
    }
    std::vector<std::exception_ptr> errors;
    for (const auto& [name, value] : stored.items()) {
        if (auto error = TryLoadMonth(name, value)) {
            errors.push_back(std::move(error));
            // SaveMonths writes this list back, so a member dropped here would vanish from the
            // save at the next change.
            M().unreadMembers.emplace_back(name, value);
        }
    }
    // The failures are gathered into one log entry after the loop.
    if (!errors.empty())
        Common::Log::Exception(
            Engine::AggregateException(errors, "Some trophies months could not be loaded"));
}

// The months stay in memory until the next Initialize clears them.
void OnSaveManagerReset() {
    M().resetSubscription.Reset();
    M().initializationState = InitializationState::None;
}

} // namespace

void TournamentTrophiesManager::Initialize() {
    if (M().initializationState != InitializationState::None) {
        Common::Log::Warning(
            "Trying to initialize twice. Action: ensure to call Initialize method only one time");
        return;
    }
    M().initializationState = InitializationState::IsInitializing;
    // Append only adds, so without clearing both lists a second load after a reset would hold the
    // months twice.
    M().months.clear();
    M().unreadMembers.clear();
    LoadMonths();
    M().initializationState = InitializationState::Initialized;
    M().resetSubscription = SaveManager::OnReset().Subscribe([] { OnSaveManagerReset(); });
}

Common::InitializationState TournamentTrophiesManager::GetInitializationState() {
    return M().initializationState;
}

bool TournamentTrophiesManager::Enabled() { return TournamentTrophiesSettings::Instance().Enabled(); }

// The reference is to the live list. Appending a month can reallocate it, so do not hold iterators
// across a call that may create one; a copied shared_ptr stays valid.
const std::vector<std::shared_ptr<TournamentTrophiesInMonthController>>&
TournamentTrophiesManager::GetMonthControllers() {
    CreateIfNeededAndGetCurrentMonthController();
    return M().months;
}

std::shared_ptr<TournamentTrophiesInMonthController>
TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController() {
    const auto now = Common::DateTimeNowProvider::GetNow()();
    for (const auto& month : M().months) {
        // Both parts are needed, or March 2025 would pick up the trophies of March 2024.
        if (month->Month() == now.Month() && month->Year() == now.Year())
            return month;
    }
    Append(std::make_shared<TournamentTrophiesInMonthController>(TournamentTrophiesState{}, now.Year(),
                                                                 now.Month()));
    return M().months.back();
}

void TournamentTrophiesManager::ResetForTests() { M() = ManagerState(); }

} // namespace Quorvanel::Zolto
