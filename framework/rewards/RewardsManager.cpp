/*
 * Turns reward ids into rewards, grants them through the game's handler and shows them as quick
 * animations or popups. Parsing matches an id against the suffixes in the handler's config table;
 * granting passes each reward to the handler and collects what it reports back; ClaimThenDisplay
 * chains the two and hands the result to Display. One shared instance holds the handler and the
 * initialization state, and Initialize has to come first: parsing, config lookups and display
 * throw without it. An id that fails to parse or a grant that fails is logged and skipped, so the
 * rest of the batch still goes through.
 */
#include "framework/rewards/RewardsManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/tools/Log.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <typeinfo>

namespace Quorvanel::Common {
namespace {

// Narrows the view from both ends without copying, so the result lives only as long as the text
// behind it. The casts matter because isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A decimal 32-bit integer with an optional sign and surrounding blanks.
std::int32_t ParseInt32(std::string_view text) {
    text = Trimmed(text);
    // from_chars reads a minus sign but rejects a plus, so the plus is dropped here: "+5" is read
    // as 5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the format so that an overflow gets its own message: 3000000000 is well formed
    // but above 2147483647.
    if (result.ec == std::errc::result_out_of_range) {
        throw Engine::Exception("Value was either too large or too small for an Int32.");
    }
    // The parse must have consumed the whole text; without the pointer test "12x" would pass as
    // 12.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw Engine::FormatException("The input string '" + std::string(text) +
                                      "' was not in a correct format.");
    }
    return value;
}

// Gives the handler's concrete class for log messages: typeid on a polymorphic reference yields
// the dynamic type. When demangling fails, the raw name is used.
std::string TypeNameOf(const IRewardsManagerHandler& handler) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(handler).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(handler).name();
    // __cxa_demangle allocates its result with malloc, so the caller frees it; free accepts the
    // null of a failed call.
    std::free(demangled);
    return name;
}

// The claim context falls back to the ads context; an ads context is required.
std::string CheckContexts(const std::string& rewardedAdsContext, const std::string& claimPrecizeContext) {
    std::string claim = claimPrecizeContext;
    if (claim.empty()) {
        Log::Warning(
            "claimPrecizeContext is empty, we will fallback to rewardedAdsContext. Action: provide a "
            "claimPrecizeContext "
            "for the claim.");
        claim = rewardedAdsContext;
    }
    // Required even when a claim context was given, because the popup receives both.
    if (rewardedAdsContext.empty()) {
        throw Engine::ArgumentException(
            "rewardedAdsContext is empty. Action: provide a rewardedAdsContext for the claim.");
    }
    return claim;
}

// Where the object stands for the quick animations: a UI object's transform position is that of its
// parent's origin, not of its rectangle.
glm::vec3 SourcePositionOf(Engine::SceneObject& object) {
    if (const auto* rect = object.GetComponent<Engine::RectTransform>()) {
        const glm::vec2 onScreen = rect->Position();
        return {onScreen.x, onScreen.y, 0.0f};
    }
    return object.Transform().Position();
}

} // namespace

RewardsManager& RewardsManager::Instance() {
    static RewardsManager instance;
    // A static local is initialized once, so the reset hook is registered a single time however
    // often Instance is called.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Instance().ResetForTests(); });
    return instance;
}

void RewardsManager::Initialize(std::shared_ptr<IRewardsManagerHandler> handler) {
    state_ = InitializationState::IsInitializing;
    handler_ = std::move(handler);
    state_ = InitializationState::Initialized;
}

void RewardsManager::ThrowIfNotInitialized() const {
    if (state_ != InitializationState::Initialized) {
        throw Engine::InvalidOperationException(
            "Trying to use RewardsManager before it has been initialized. Action: call Initialize before "
            "using it.");
    }
}

RewardConfig RewardsManager::GetConfigForType(std::string_view type) {
    ThrowIfNotInitialized();
    // The first entry with the type's name wins. The config is returned by value because the table
    // is a temporary that ends with this loop.
    for (auto& [name, config] : handler_->GetConfig()) {
        if (name == type) {
            return config;
        }
    }
    throw Engine::KeyNotFoundException("No config found for reward type \"" + std::string(type) +
                                       "\". Action: add it to the config.");
}

// Adds one reward for each table entry whose suffix ends the id. With suffix "_COIN" and
// HasAmount, " 100_COIN " is trimmed, cut to the prefix "100" and becomes 100 of that type. An id
// that matches no suffix adds nothing and raises no error.
void RewardsManager::AppendRewardsOf(const std::string& rewardID, const RewardConfigTable& table,
                                     std::vector<Reward>& rewards) {
    const std::string_view id = Trimmed(rewardID);
    for (const auto& [type, config] : table) {
        if (!id.ends_with(config.Suffix)) {
            continue;
        }
        const std::string prefix(id.substr(0, id.size() - config.Suffix.size()));
        if (!config.HasAmount) {
            rewards.emplace_back(type, prefix, 1);
            // The search goes on after a match, so an id that ends with the suffixes of two types
            // yields two rewards, in table order.
            continue;
        }
        const std::int32_t amount = ParseInt32(prefix);
        // Zero and negative amounts are refused, so "0_COIN" throws here and ParseRewards logs it
        // and moves on.
        if (amount <= 0) {
            throw Engine::ArgumentException(
                fmt::format("Invalid number of {0}: {1}. Action: check that the number of {2} is valid "
                            "before calling this method.",
                            type, amount, type));
        }
        rewards.emplace_back(type, amount);
    }
}

std::vector<Reward> RewardsManager::ParseRewards(const std::vector<std::string>* rewardIDs) {
    ThrowIfNotInitialized();
    std::vector<Reward> rewards;
    if (rewardIDs == nullptr) {
        return rewards;
    }
    // Read once per call, so all ids of the batch are matched against the same table.
    const RewardConfigTable table = handler_->GetConfig();
    for (const auto& rewardID : *rewardIDs) {
        // The try sits inside the loop: a malformed id costs only its own warning, and rewards
        // already collected stay in the list.
        try {
            AppendRewardsOf(rewardID, table, rewards);
        } catch (const std::exception& error) {
            Log::Warning(fmt::format(
                "Failed to parse reward {0}. We will ignore this reward and continue. Reason: {1}", rewardID,
                error.what()));
        }
    }
    return rewards;
}

Reward RewardsManager::ParseReward(const std::string& rewardID) {
    const std::vector<std::string> ids{rewardID};
    auto rewards = ParseRewards(&ids);
    // ParseRewards swallows parse errors, so an unknown or malformed id shows up here as an empty
    // list.
    if (rewards.empty()) {
        throw Engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (Parameter 'index')");
    }
    // When several types match the id, the one earliest in the config table is returned.
    return rewards.front();
}

std::vector<Reward> RewardsManager::GiveRewards(const std::vector<std::string>& rewardIDs,
                                                const std::string& sourceName) {
    return GiveRewards(ParseRewards(&rewardIDs), sourceName);
}

std::vector<Reward> RewardsManager::GiveRewards(const std::vector<Reward>& rewards,
                                                const std::string& sourceName) {
    if (sourceName.empty()) {
        throw Engine::ArgumentException("sourceName is empty. Action: provide a sourceName for the rewards.");
    }
    std::vector<Reward> granted;
    for (const auto& reward : rewards) {
        try {
            // Keeps the handler's answer rather than the request, since the granted reward may
            // differ from the one asked for.
            granted.push_back(handler_->GiveReward(reward, sourceName));
        } catch (const std::exception& error) {
            std::string id;
            // Id() looks up the type's config and can throw for an unknown type. This inner try
            // keeps that from escaping the handler of the first error and ending the batch; the
            // bare type is logged instead.
            try {
                id = reward.Id();
            } catch (const std::exception&) {
                id = reward.type;
            }
            Log::Warning(fmt::format(
                "Failed to give reward {0} to user. We will ignore this reward and continue. {1} Reason: {2}",
                id, TypeNameOf(*handler_), error.what()));
        }
    }
    return granted;
}

std::vector<Reward> RewardsManager::GiveRewards(const std::vector<Reward>& rewards,
                                                const std::string& sourceName, const GrantKey& cause) {
    // Checked before the cause is recorded; otherwise a call with an empty source name would use
    // up the cause and grant nothing.
    if (sourceName.empty()) {
        throw Engine::ArgumentException("sourceName is empty. Action: provide a sourceName for the rewards.");
    }
    if (!GrantRecord::TryRecord(cause))
        return {};
    return GiveRewards(rewards, sourceName);
}

Engine::Task<void> RewardsManager::ClaimThenDisplay(std::vector<Reward> rewards,
                                                    std::string rewardedAdsContext,
                                                    std::string claimPrecizeContext, bool allowDouble,
                                                    Engine::SceneObject* fastRewardSourceGo,
                                                    bool allowFastRewardAnim) {
    ThrowIfNotInitialized();
    const Engine::WeakRef<Engine::SceneObject> source(fastRewardSourceGo);
    // Done before any grant, so an empty ads context throws while the player has received nothing
    // yet.
    const std::string claim = CheckContexts(rewardedAdsContext, claimPrecizeContext);
    std::vector<Reward> granted;
    for (const auto& reward : rewards) {
        // Each reward makes a round trip through its id: 100 coins become "100_COIN" and are
        // parsed back against the current table. A reward whose id no longer parses is dropped,
        // and a named one comes back with amount 1.
        const std::vector<std::string> ids{reward.Id()};
        for (auto& given : GiveRewards(ParseRewards(&ids), claim)) {
            granted.push_back(std::move(given));
        }
    }
    // A named task: GCC 12 destroys temporaries of a co_await expression twice.
    auto display = Display(std::move(granted), rewardedAdsContext, claimPrecizeContext, allowDouble,
                           source.Get(), allowFastRewardAnim);
    co_await display;
}

Engine::Task<void> RewardsManager::Display(std::vector<Reward> rewards, std::string rewardedAdsContext,
                                           std::string claimPrecizeContext, bool allowDouble,
                                           Engine::SceneObject* fastRewardSourceGo,
                                           bool allowFastRewardAnim) {
    ThrowIfNotInitialized();
    // The raw pointer is not used across the awaits below, as the object could be destroyed while
    // a popup is open.
    const Engine::WeakRef<Engine::SceneObject> source(fastRewardSourceGo);
    const std::string claim = CheckContexts(rewardedAdsContext, claimPrecizeContext);
    for (const auto& reward : rewards) {
        if (allowFastRewardAnim) {
            // Looked up anew for each reward, because an earlier popup may have outlived the
            // source object. A missing source only logs a warning and falls through to the popup.
            if (auto* object = source.Get()) {
                // A true answer means the animation has shown this reward, so its popup is
                // skipped; false leads on to the popup.
                if (handler_->DoFastRewardAnim(reward, SourcePositionOf(*object))) {
                    continue;
                }
            } else {
                Log::Warning("We want to call DoFastRewardAnim in this context " + claim +
                             " but we don't give a fastRewardSourceGo used by the animation. Action: give a "
                             "fastRewardSourceGo as "
                             "Display function parameter.");
            }
        }
        auto popup = handler_->OpenRewardPopup(reward, rewardedAdsContext, claim, allowDouble);
        // Waiting here keeps the popups in sequence: the next reward is not shown until this one's
        // popup has closed.
        co_await popup;
    }
}

// Drops this object's share of the handler; until the next Initialize, the guarded methods throw
// again.
void RewardsManager::ResetForTests() {
    state_ = InitializationState::None;
    handler_.reset();
}

} // namespace Quorvanel::Common
