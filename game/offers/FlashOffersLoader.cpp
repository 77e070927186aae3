/*
 * Decides which flash offers open at a moment of the game flow and opens them in turn. The
 * downloaded JSON becomes the config list; a run copies it, narrows it to the offers of the
 * location, finds a popup template for each, and then tests pack availability, the day's
 * conditions and the cooldowns. Cooldowns rest on opening times in the save, which a successful
 * availability test writes itself, so calling that test is not a mere query. The run is a
 * coroutine that awaits each popup, and configs may be replaced meanwhile.
 */
#include "game/offers/FlashOffersLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

// Looked up as substrings of a condition, after the number before its first underscore has been
// parsed.
constexpr const char* GAMES_OF_THE_DAY = "AfterXGames_Day";
constexpr const char* MINUTES_OF_THE_DAY = "MinutesPlayed_Day";

// The function-local static is built on first use, and the reset is registered once with it. A
// reset destroys the loader, so references obtained before it dangle, and the next Instance()
// starts with an empty config list.
std::unique_ptr<FlashOffersLoader>& Holder() {
    static std::unique_ptr<FlashOffersLoader> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&FlashOffersLoader::ResetForTests);
    return instance;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool IsStarterPack(const FlashOfferConfig& config) {
    return Contains(config.Id, IAPLoader::STARTER_PACK_PREFIX);
}

Common::DateTime Now() { return Common::DateTimeNowProvider::GetNow()(); }

// Both switches are needed for openings by the game flow. The popup class checks only the first,
// so switching off the second stops these runs without closing popups opened in another way.
bool FlashOffersSwitchedOn() {
    return Common::RemoteConfigManager::GetBool("shopFlashOffersEnabled") &&
           Common::RemoteConfigManager::GetBool("shopFlashOffersInGameFlowEnabled");
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

std::optional<int> ParseWholeInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "15" gives 15, while "15x", an empty text or a value too
    // large for int gives nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// One condition of the day; a number that does not parse never unlocks.
bool ConditionIsMet(const std::string& id, const std::string& condition) {
    // "2_AfterXGames_Day" gives "2". Without an underscore find returns npos, and the whole
    // condition is taken as the number.
    const std::string number = condition.substr(0, condition.find('_'));
    const std::optional<int> valueToUnlock = ParseWholeInt(number);
    if (!valueToUnlock) {
        Common::Log::Error("We failed to parse in int " + number + ". Check the flash offer " + id +
                           " UnlockConditions config.");
        return false;
    }
    const auto today = Common::CurrentUserLifeCycleManager::GetCurrentPlayedDayData();
    if (Contains(condition, GAMES_OF_THE_DAY)) {
        const bool met = *valueToUnlock <= today.nGameToday;
        Common::Log::Info(fmt::format(
            fmt::runtime(met ? "There is a flash offer {0} to open: currentUserPlayedDayData.nGameToday "
                               "{1} >= valueToUnlock {2}"
                             : "There is NO flash offer {0} to open: "
                               "currentUserPlayedDayData.nGameToday {1} < valueToUnlock {2}"),
            id, today.nGameToday, *valueToUnlock));
        if (met)
            return true;
    }
    if (Contains(condition, MINUTES_OF_THE_DAY)) {
        // Play time is compared with its fraction: for "15_MinutesPlayed_Day", 14.9 minutes do not
        // unlock and 15 do.
        const bool met = today.playTimeInMinutesToday >= static_cast<float>(*valueToUnlock);
        Common::Log::Info(fmt::format(
            fmt::runtime(met ? "There is a flash offer {0} to open: "
                               "currentUserPlayedDayData.playTimeInMinutesToday {1} >= valueToUnlock {2}"
                             : "There is NO flash offer {0} to open: "
                               "currentUserPlayedDayData.playTimeInMinutesToday {1} < valueToUnlock {2}"),
            id, today.playTimeInMinutesToday, *valueToUnlock));
        return met;
    }
    return false;
}

} // namespace

const char* ToString(GameFlowLocation location) {
    switch (location) {
        case GameFlowLocation::AfterMainMenuOpening:
            return "AfterMainMenuOpening";
        case GameFlowLocation::AfterEndGameRewards:
            return "AfterEndGameRewards";
        case GameFlowLocation::AfterInterstitialAds:
            return "AfterInterstitialAds";
    }
    return "Unknown";
}

void ThrowUnknownGameFlowLocation(int number) {
    throw Engine::FormatException("Unknown game flow location " + std::to_string(number) +
                                  ". Action: use 0, 1 or 2 in the flash offers config.");
}

FlashOffersLoader& FlashOffersLoader::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance.reset(new FlashOffersLoader());
    return *instance;
}

void FlashOffersLoader::ResetForTests() { Holder().reset(); }

std::string FlashOffersLoader::RemoteConfigKey() const {
    return IAPManager::VIPSubscriptionEnabled() ? "shopFlashOffersConfigForSubscriptions"
                                                : "shopFlashOffersConfigForThemes";
}

void FlashOffersLoader::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing FlashOffersLoader config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    // The member is assigned only after the whole list has been read, so an exception from any
    // entry leaves the previous configs in place.
    configs_ = Engine::ParseExternalJson(config.content).get<std::vector<FlashOfferConfig>>();
}

std::vector<FlashOfferConfig> FlashOffersLoader::CandidatesAt(const std::vector<FlashOfferConfig>& configs,
                                                              GameFlowLocation location) {
    std::vector<FlashOfferConfig> candidates;
    std::copy_if(configs.begin(), configs.end(), std::back_inserter(candidates),
                 [&](const FlashOfferConfig& c) {
                     return std::find(c.GameFlowLocations.begin(), c.GameFlowLocations.end(), location) !=
                            c.GameFlowLocations.end();
                 });
    const auto firstStarter = std::find_if(candidates.begin(), candidates.end(), IsStarterPack);
    if (firstStarter != candidates.end()) {
        // The id is copied because erase_if moves elements while it runs, and firstStarter would
        // then point at another offer. Starter packs with a different id are dropped, and the rest
        // keep their order.
        const std::string keptId = firstStarter->Id;
        std::erase_if(candidates,
                      [&](const FlashOfferConfig& c) { return IsStarterPack(c) && c.Id != keptId; });
    }
    return candidates;
}

std::string FlashOffersLoader::PopupTemplateFor(const std::string& id, bool vipEnabled) {
    // Tested before the membership switch, so a starter pack has its popup in both modes. A no-ads
    // id opens one only with the membership off, a membership id only with it on.
    if (Contains(id, IAPLoader::STARTER_PACK_PREFIX))
        return FLASH_OFFER_STATERPACK_PREFAB;
    if (vipEnabled) {
        const bool sellsMembership = Contains(id, IAPLoader::VIP_ADFREE_MEMBERSHIP_SUBSCRIPTION_GROUP_ID) ||
                                     Contains(id, IAPLoader::VIP_MEMBERSHIP_SUBSCRIPTION_GROUP_ID);
        return sellsMembership ? std::string(FLASH_OFFER_SUBSCRIPTION_PREFAB) : std::string();
    }
    return Contains(id, IAPLoader::NO_ADS_PACK_PREFIX) ? std::string(FLASH_OFFER_NOADSPACK_PREFAB)
                                                       : std::string();
}

std::string FlashOffersLoader::GetSaveKey(const FlashOfferConfig& config) {
    // An id "abc_1" gives "flashOffersOpeningabc", the same key as "abc_2". An id without an
    // underscore is used whole.
    return FLASH_OFFERS_OPENING_KEY_PREFIX + config.Id.substr(0, config.Id.find('_'));
}

bool FlashOffersLoader::TryGetSavedFlashOfferOpeningDateTime(const std::vector<FlashOfferConfig>& configs,
                                                             std::vector<Common::DateTime>& openings) {
    openings.clear();
    for (const auto& config : configs) {
        Common::DateTime opening;
        if (Common::SaveManager::TryGetObject(GetSaveKey(config), opening))
            openings.push_back(opening);
    }
    // Callers read the latest opening from back(), so the ascending order matters.
    std::sort(openings.begin(), openings.end());
    return !openings.empty();
}

void FlashOffersLoader::SaveOpening(const FlashOfferConfig& config, const Common::DateTime& when) {
    Common::SaveManager::SetObject(GetSaveKey(config), when);
    Common::SaveManager::Save();
}

bool FlashOffersLoader::UnlockConditionsAreMet(const FlashOfferConfig& config) {
    const auto& conditions = *config.UnlockConditions;
    Common::Log::Info("Flash offer " + config.Id + " has UnlockConditions " + Joined(conditions) + ".");
    // One met condition is enough, and the ones after it are not evaluated. A list that is present
    // but empty never unlocks, unlike an absent list. The caller must have checked that the
    // optional holds a value.
    return std::any_of(conditions.begin(), conditions.end(),
                       [&](const std::string& condition) { return ConditionIsMet(config.Id, condition); });
}

bool FlashOffersLoader::IsFlashOfferAvailable(const std::vector<FlashOfferConfig>& configs,
                                              const PackAvailability& isPackAvailable,
                                              const FlashOfferConfig& config) {
    if (!isPackAvailable || !isPackAvailable(config.Id))
        return false;
    if (config.UnlockConditions) {
        if (!UnlockConditionsAreMet(config))
            return false;
    } else {
        Common::Log::Info("Flash offer " + config.Id + " doesn't have UnlockConditions.");
    }
    const Common::DateTime now = Now();

    const float generalCooldown = Common::BoundedReader::GetFloat(GENERAL_COOLDOWN_HOURS);
    std::vector<Common::DateTime> openings;
    // The test covers all the offers passed in, not just those of one location. The call comes
    // first so that back() is never read from an empty list. With 24 hours set, an opening 10
    // hours ago blocks every offer, and one exactly 24 hours ago does not; a setting of 0 lets
    // several popups follow each other in one run.
    if (TryGetSavedFlashOfferOpeningDateTime(configs, openings) &&
        (now - openings.back()).TotalHours() < generalCooldown) {
        Common::Log::Info(
            fmt::format("We already opened a flash offers in the last {0} hours.", generalCooldown));
        return false;
    }

    Common::DateTime lastOpening;
    // Once an opening is saved, only the reopening cooldown counts and the first-opening one is
    // ignored. With 48 hours set and the last opening 30 hours ago, the general limit of 24 is
    // passed but the offer still waits; zero or less means no wait of its own.
    if (Common::SaveManager::TryGetObject(GetSaveKey(config), lastOpening)) {
        const double hoursSince = (now - lastOpening).TotalHours();
        if (config.ReOpeningCooldownInHours <= 0 || hoursSince >= config.ReOpeningCooldownInHours) {
            SaveOpening(config, now);
            return true;
        }
        Common::Log::Info(
            fmt::format("No flash offer {0} to open: we opened it less than {1} hours ago: {2}.", config.Id,
                        config.ReOpeningCooldownInHours, hoursSince));
        return false;
    }
    // Conditions, if there are any, were met above, so they take the place of the first-opening
    // wait. Only an offer without conditions goes on to count hours since the first play.
    if (config.UnlockConditions || config.FirstOpeningCooldownInHours <= 0) {
        SaveOpening(config, now);
        return true;
    }
    // The absolute value lets a first-play date later than the present clock count as elapsed
    // hours too. With a wait of 12 hours, a distance of 5 refuses the offer and one of 12 opens
    // it.
    const double hoursSinceFirstPlay =
        std::abs((now - Common::CurrentUserLifeCycleManager::GetCurrent().firstPlayedDateTime).TotalHours());
    Common::Log::Info(
        fmt::format("Flash offer {0} has no save but is unlocked (= no unlock conditions). Waiting "
                    "for {1} hours before opening it: {2}",
                    config.Id, config.FirstOpeningCooldownInHours, hoursSinceFirstPlay));
    if (hoursSinceFirstPlay >= config.FirstOpeningCooldownInHours) {
        SaveOpening(config, now);
        return true;
    }
    Common::Log::Info(
        fmt::format("No flash offer {0} to open: we need to wait {1} hours before opening it: {2}.",
                    config.Id, config.FirstOpeningCooldownInHours, hoursSinceFirstPlay));
    return false;
}

// The name is held by reference, so the caller must keep its string alive until the task ends; the
// run does so by awaiting it at once.
Engine::Task<void> FlashOffersLoader::OpenAndWait(const std::string& templateName) {
    Common::BasePopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<Common::BasePopup>(templateName);
    } catch (...) {
        // A popup that cannot be created is logged and ends only this task, so the run can go on
        // to its next candidate.
        Common::Log::Exception(std::current_exception());
        co_return;
    }
    co_await popup->OpenAndWaitClose();
}

Engine::Task<void> FlashOffersLoader::TryToOpenFlashOfferPopups(GameFlowLocation location) {
    if (!FlashOffersSwitchedOn())
        co_return;
    auto& store = IAPManager::Instance();
    // The run is dropped, not postponed: nothing here waits for the store, and the next call
    // starts afresh.
    if (store.InitializationState() != Common::InitializationState::Initialized) {
        Common::Log::Info("IAPManager is not initialized. We can't open flash offers.");
        co_return;
    }
    // A copy: a config parsed while a popup is open does not change this run.
    const std::vector<FlashOfferConfig> configs = configs_;
    const auto isPackAvailable = [](const std::string& id) {
        return IAPManager::Instance().IsPackAvailable(id);
    };
    // The candidate list is a temporary that the loop keeps alive in the coroutine's frame, so the
    // references stay valid across each await.
    for (const auto& candidate : CandidatesAt(configs, location)) {
        Common::Log::Info(
            fmt::format("Try to open a flash offer popup {0} at {1}.", candidate.Id, ToString(location)));
        // An offer that opens nothing starts no cooldown.
        const std::string popup = PopupTemplateFor(candidate.Id, IAPManager::VIPSubscriptionEnabled());
        if (popup.empty()) {
            Common::Log::Info("The flash offer " + candidate.Id + " has no popup to open; skipped.");
            continue;
        }
        // Gets the full config list, not the candidates, so that openings at other locations count
        // towards the general cooldown.
        if (!IsFlashOfferAvailable(configs, isPackAvailable, candidate))
            continue;
        // Overwrites the time that the availability test has just stored. It is written before the
        // await, so the cooldown runs from the opening and not from the closing of the popup.
        SaveOpening(candidate, Now());
        co_await OpenAndWait(popup);
        if (IsStarterPack(candidate))
            co_return;
    }
}

} // namespace Quorvanel::Zolto
