/*
 * Decides when the XP bonus popup is offered, draws weighted bonuses for it and turns the text of
 * a won bonus into final XP. Initialize has to succeed before TryShowXpBonusPopup opens anything.
 * It fills two lists with the same bonuses: one stays as read, while the weights of the other are
 * lowered by RecalculateOdds after a roll. The popup calls back here to reset the list, draw a
 * bonus and adjust the odds. All this state is static and so shared by every caller, while the
 * display counter and the first-display flag live in SaveManager.
 */
#include "game/home/XpBonusManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/SaturatedInt.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/math/MathTools.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/app/UserDatas.h"
#include "game/home/XpBonusPopup.h"
#include "game/home/XpBonusSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace Quorvanel::Zolto {

namespace {

using Common::InitializationState;
using Common::Log;
using Common::SaveManager;

// The rest of a bonus text as a decimal integer; false when it is not one.
bool ParseInt(const std::string& text, std::int64_t& value) {
    // The whole text must be consumed, so "12" passes while "2.5", "3 " and "" fail.
    // std::from_chars also refuses a leading "+" and reports a number beyond 64 bits as an error.
    // A minus sign is accepted, so callers have to check the sign themselves.
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

// A failing remote lookup counts as switched off, so the exception never reaches the code that
// starts a match.
bool RemoteEnabled() {
    try {
        return Common::RemoteConfigManager::GetBool(XpBonusManager::ENABLED_REMOTE_CONFIG_KEY);
    } catch (const std::exception& failure) {
        Log::Exception(failure);
        return false;
    }
}

// C-like remainder: a divider of 0 leaves the count itself.
int Remainder(int count, int divider) {
    if (divider == 0)
        return count;
    // Anything divides evenly by -1, and answering here avoids INT_MIN % -1, whose quotient does
    // not fit an int and is undefined behaviour.
    if (divider == -1)
        return 0;
    return count % divider;
}

// The pointer leads into the given vector and holds only while that vector is neither refilled nor
// reassigned. With duplicate names the first one wins; an unknown name gives nullptr.
const XpBonusConfig* FindByName(const std::vector<XpBonusConfig>& configs, const std::string& name) {
    const auto found = std::find_if(configs.begin(), configs.end(),
                                    [&](const XpBonusConfig& config) { return config.bonusName == name; });
    return found == configs.end() ? nullptr : &*found;
}

} // namespace

// Puts the static state back to its starting values, so Initialize can run again. Saved counters
// and the unlock flag are not touched.
void XpBonusManager::ResetForTests() {
    state_ = InitializationState::None;
    bonusConfigs_.clear();
    initialBonusConfig_.clear();
    displayConfig_ = DisplayConfig{};
}

void XpBonusManager::Initialize() {
    // A function-local static is initialised once per process, so repeated Initialize calls
    // register the reset a single time.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetForTests);
    if (state_ != InitializationState::None) {
        Log::Warning(
            "Trying to initialize twice XpBonusManager. Action: ensure you call Initialize only one time");
        return;
    }
    state_ = InitializationState::IsInitializing;
    // The display rules are not read when the bonuses fail. If just the display rules fail, the
    // bonus lists are already filled, but the state returns to None, which keeps ShouldShowPopup
    // false and lets a later Initialize call try again.
    if (!TryReadBonuses() || !TryReadDisplayConfig()) {
        state_ = InitializationState::None;
        return;
    }
    state_ = InitializationState::Initialized;
}

bool XpBonusManager::TryReadBonuses() {
    try {
        const auto list =
            Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(BONUSES_REMOTE_CONFIG_KEY));
        if (!list.is_array())
            throw Engine::FormatException("The XP bonuses are not a JSON array");
        const std::string source = std::string(BONUSES_REMOTE_CONFIG_KEY) + "/[]";
        auto bonuses = Common::BoundedReader::Records<XpBonusConfig>(list, source);
        // A record refused for its id, rank or weight is dropped alone and the others stay. Even a
        // list left empty counts as a successful read; ShouldShowPopup then rejects it through its
        // own emptiness check.
        std::erase_if(bonuses, [&source](const XpBonusConfig& bonus) {
            return !Common::BoundedReader::Keeps(bonus.id, XpBonusConfig::ID, source) ||
                   !Common::BoundedReader::Keeps(bonus.qualityRank, XpBonusConfig::QUALITY_RANK, source) ||
                   !Common::BoundedReader::Keeps(bonus.weight, XpBonusConfig::WEIGHT, source);
        });
        // Both lists are assigned after parsing and filtering are done, so an exception thrown by
        // those steps leaves the previous lists in place. The second list is a full copy, which
        // later weight changes do not reach.
        bonusConfigs_ = std::move(bonuses);
        initialBonusConfig_ = bonusConfigs_;
        return true;
    } catch (...) {
        Log::Exception(
            Engine::Exception("Fail to get/parse \"xpMultiplierConfig\" from remote settings. Action: "
                              "ensure the key exist and contains the right json format",
                              std::current_exception()));
        return false;
    }
}

bool XpBonusManager::TryReadDisplayConfig() {
    try {
        auto json =
            Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(DISPLAY_REMOTE_CONFIG_KEY));
        Common::BoundedReader::Screen(json, DISPLAY_REMOTE_CONFIG_KEY, DisplayConfig::GAMES_FOR_UNLOCK,
                                      DisplayConfig::DISPLAY_FREQUENCY,
                                      DisplayConfig::DISPLAYS_BEFORE_FREE_SPIN,
                                      DisplayConfig::WEIGHT_DIVIDER);
        displayConfig_ = json.get<DisplayConfig>();
        return true;
    } catch (...) {
        Log::Exception(
            Engine::Exception("Fail to get/parse \"xpMultiplierDisplayConfig\" from remote settings. "
                              "Action: ensure the key exist and contains the right json format",
                              std::current_exception()));
        return false;
    }
}

// Asks less than ShouldShowPopup: neither the loaded configs nor the number of games played matter
// here.
bool XpBonusManager::IsAvailable() { return UserDatas::XpMultiplierIsUnlocked() && RemoteEnabled(); }

bool XpBonusManager::ShouldShowPopup(GameMode mode) {
    const int count =
        Common::CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCountInSession(ToString(mode));
    // The unlock is a latch. With nGameForUnlock at 3, the third ended game of this mode in a
    // session sets the flag, and a later session starting from 0 games still finds it set. This
    // happens even while the remote switch is off.
    if (!UserDatas::XpMultiplierIsUnlocked() && count >= displayConfig_.nGameForUnlock)
        UserDatas::SetXpMultiplierIsUnlocked(true);
    // With a displayFrequency of 3 the popup is due after 0, 3 and 6 ended games, but not after 4.
    // A frequency of 0 makes it due at a count of 0 alone, because Remainder then returns the
    // count itself.
    return RemoteEnabled() && state_ == InitializationState::Initialized &&
           UserDatas::XpMultiplierIsUnlocked() && Remainder(count, displayConfig_.displayFrequency) == 0 &&
           !initialBonusConfig_.empty();
}

Engine::Task<XpBonusManager::XpBonusResult> XpBonusManager::TryShowXpBonusPopup(GameMode mode) {
    if (!ShouldShowPopup(mode))
        return Engine::Task<XpBonusResult>::FromResult(XpBonusResult{});
    return XpBonusPopup::Open();
}

int XpBonusManager::GetFinalXp(int playerXp, const std::string& xpBonus) {
    if (xpBonus.empty()) {
        Log::Warning(
            "Xp multiplier is null or empty. Action: check caller logic to understand how we can reach "
            "that situation.");
        return playerXp;
    }
    if (xpBonus[0] != 'x' && xpBonus[0] != '+') {
        Log::Exception(Engine::Exception("Multipler \"" + xpBonus +
                                         "\" not handle. Action: check the config or add support for it."));
        return playerXp;
    }
    std::int64_t number = 0;
    // "x" alone leaves an empty rest and "x1.5" an unread tail, so both give the XP back
    // unchanged.
    if (!ParseInt(xpBonus.substr(1), number))
        return playerXp;
    if (number < 0) {
        Log::Error("Multipler \"" + xpBonus +
                   "\" is negative and is ignored. Action: check the config, bonuses are positive.");
        return playerXp;
    }
    // a factor of at most the 32-bit maximum keeps the product within 64 bits before saturating
    number = std::min<std::int64_t>(number, std::numeric_limits<int>::max());
    // For 120 XP, "x3" gives 360 and "+50" gives 170. For 2,000,000,000 XP, "x2" makes
    // 4,000,000,000 in 64 bits, which is then held at 2,147,483,647. "x0" is accepted and gives 0.
    if (xpBonus[0] == 'x')
        return Engine::SaturatedInt(static_cast<std::int64_t>(playerXp) * number);
    return Engine::SaturatedInt(static_cast<std::int64_t>(playerXp) + number);
}

std::string XpBonusManager::OfferedBonus(const std::string& xpBonus) {
    // Looks in the list as it was read. The working list has the same names, since rerolls change
    // weights alone. While the list is empty, "x1" is the one text that passes.
    if (xpBonus == NO_BONUS || FindByName(initialBonusConfig_, xpBonus) != nullptr)
        return xpBonus;
    Log::Error(
        "The XP bonus \"" + xpBonus +
        "\" is not one the XP multiplier offers, the match gets none. Action: check the saved match and "
        "\"xpMultiplierConfig\"");
    return NO_BONUS;
}

int XpBonusManager::NXpBonusPopupDisplayed() { return SaveManager::GetInt(N_XP_BONUS_POPUP_DISPLAYED, 0); }

void XpBonusManager::SetNXpBonusPopupDisplayed(int value) {
    SaveManager::SetInt(N_XP_BONUS_POPUP_DISPLAYED, value);
    SaveManager::Save();
}

bool XpBonusManager::IsFirstXpBonusPopupDisplay() {
    return SaveManager::GetBool(IS_FIRST_XP_BONUS_POPUP_DISPLAY, true);
}

void XpBonusManager::SetIsFirstXpBonusPopupDisplay(bool value) {
    SaveManager::SetBool(IS_FIRST_XP_BONUS_POPUP_DISPLAY, value);
    SaveManager::Save();
}

// Asking uses the answer up: the first call clears the saved flag and later ones return false. A
// caller has to keep the result if it needs it twice.
bool XpBonusManager::IsTuto() {
    if (!IsFirstXpBonusPopupDisplay())
        return false;
    SetIsFirstXpBonusPopupDisplay(false);
    return true;
}

// The display is counted before the comparison. With nDisplayBeforeFreeSpin at 3 and a stored 2,
// this opening becomes the third and is free. The counter also rises while free spins are
// disabled, and this method never resets it; the popup does so when the free roll is tapped.
bool XpBonusManager::IsFreeSpin(bool countThisDisplay) {
    if (countThisDisplay)
        SetNXpBonusPopupDisplayed(NXpBonusPopupDisplayed() + 1);
    return displayConfig_.freeSpinEnabled &&
           NXpBonusPopupDisplayed() >= displayConfig_.nDisplayBeforeFreeSpin;
}

void XpBonusManager::ResetBonusConfigToInitialValues() { bonusConfigs_ = initialBonusConfig_; }

std::string XpBonusManager::GetRandomBonus() {
    if (bonusConfigs_.empty())
        return {};
    std::vector<std::pair<std::string, float>> weighted;
    weighted.reserve(bonusConfigs_.size());
    for (const auto& config : bonusConfigs_) {
        weighted.emplace_back(config.bonusName, static_cast<float>(config.weight));
        Log::Info(
            fmt::format("GetRandomBonus:: bonus {0} with weight {1} ", config.bonusName, config.weight));
    }
    return Common::MathTools::GetRandomFromWeightedValues(weighted);
}

// Rank 1 is the best rank and several bonuses may share it. A multiplying one is then preferred:
// with "+100" and "x5" both at rank 1, the result is "x5". If none starts with "x", the first in
// list order is returned.
std::string XpBonusManager::GetHighestBonus() {
    std::vector<const XpBonusConfig*> best;
    for (const auto& config : bonusConfigs_)
        if (config.qualityRank == 1)
            best.push_back(&config);
    if (best.empty()) {
        Log::Exception(Engine::Exception(
            "GetHighestBonus:: No XpBonus config with qualityRank 1, there must be one to define the highest "
            "bonus. Please check the XpMultiplierConfig"));
        return {};
    }
    for (const auto* config : best)
        if (!config->bonusName.empty() && config->bonusName[0] == 'x')
            return config->bonusName;
    return best.front()->bonusName;
}

// Makes results that are no better than the last win rarer, so a reroll leans towards better ones.
// Weights shrink again on each call until ResetBonusConfigToInitialValues restores them.
void XpBonusManager::RecalculateOdds(const std::string& lastBonusWon) {
    if (!displayConfig_.reRollEnabled)
        return;
    const XpBonusConfig* won = FindByName(bonusConfigs_, lastBonusWon);
    if (won == nullptr) {
        Log::Warning(
            "RecalculateOdds:: bonus \"" + lastBonusWon +
            "\" is not in the bonus list, the odds stay as they are. Action: check the XpMultiplierConfig");
        return;
    }
    const int lastRank = won->qualityRank;
    const std::string best = GetHighestBonus();
    for (auto& config : bonusConfigs_) {
        // A smaller rank number is better, so bonuses above the last win keep their weight, and so
        // does the best bonus even when it was the one just won.
        if (config.qualityRank < lastRank || (!best.empty() && config.bonusName == best))
            continue;
        const int quotient =
            displayConfig_.weightDivider == 0 ? 0 : config.weight / displayConfig_.weightDivider;
        // Take a divider of 2, a win at rank 3 and weights 10, 30, 60 and 100 for ranks 1 to 4.
        // They become 10, 30, 30 and 50, so rank 1 goes from 10 in 200 to 10 in 120. The division
        // truncates and the floor of 1 keeps a small weight in the draw; a divider of 0 sends
        // every affected weight to 1.
        config.weight = std::max(1, quotient);
    }
}

Engine::SpritePtr XpBonusManager::GetSprite(const std::string& bonusName) {
    const auto& settings = XpBonusSettings::Instance();
    // The atlas entry is the prefix joined to the bonus text, such as "Multipliersx2". The sprite
    // is then renamed to the bare bonus. An empty bonus gets the default sprite without an error
    // being logged.
    if (auto sprite = settings.bonusesAtlas.GetSprite("Multipliers" + bonusName)) {
        sprite->SetName(bonusName);
        return sprite;
    }
    if (!bonusName.empty())
        Log::Error("Fail to load sprite with id \"" + bonusName +
                   "\". Falling back to default avatar. Action: ensure avatarID exist");
    return settings.defaultSprite;
}

} // namespace Quorvanel::Zolto
