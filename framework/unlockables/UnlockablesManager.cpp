/*
 * Keeps the unlocked ids and the played animations in memory and writes them as JSON through
 * SaveManager. Initialize loads both lists; unlocking, undoing, marking and the two queries throw
 * until it has finished. A change goes to memory first, then to the save, then to Updated
 * subscribers. A SaveManager reset empties everything and returns to the uninitialised state, so
 * Initialize must run again.
 */
#include "framework/unlockables/UnlockablesManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TextExcerpt.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/unlockables/IUnlockablesAnalytics.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Quorvanel::Common {
namespace {

struct UnlockablesState {
    // Holds the same ids as unlockOrder: the set answers lookups, the vector keeps the order. Any
    // change must touch both.
    UnlockablesManager::IdSet unlocked;
    // The unlocked ids in the order they were unlocked; the saved list keeps this order.
    std::vector<std::string> unlockOrder;
    UnlockablesManager::IdSet animations;
    InitializationState state = InitializationState::None;
    Engine::Event<> updated;
    Engine::Subscription resetSubscription;
};

// The state is created on first use, and the test reset is registered once along with it.
UnlockablesState& Data() {
    static UnlockablesState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&UnlockablesManager::ResetForTests);
    return state;
}

// An absent entry leaves the target as it was. The target is assigned only after parsing and
// conversion succeed, so malformed text is logged and loading goes on with the former content.
template <class Ids>
void ReadList(const char* key, Ids& set) {
    const std::string text = SaveManager::GetString(key, {});
    if (text.empty()) {
        return;
    }
    try {
        set = Engine::ParseExternalJson(text).get<Ids>();
    } catch (...) {
        Log::Exception(
            Engine::Exception("Failed to deserialize json \"" + Engine::Excerpt(text) + "\" to HashSet",
                              std::current_exception()));
    }
}

// The saved unlocked list in its order; an id listed twice counts once, at its first place.
void ReadUnlocked(UnlockablesState& data) {
    // A saved list of b, a, b gives the order b, a. The insert copies the id, so moving it into
    // the vector afterwards does not disturb the set.
    std::vector<std::string> listed;
    ReadList(UnlockablesManager::UNLOCKED_KEY, listed);
    for (auto& id : listed)
        if (data.unlocked.insert(id).second)
            data.unlockOrder.push_back(std::move(id));
}

// A failing save keeps the change in memory; the next save writes it.
template <class Ids>
bool SaveSet(const char* key, const Ids& set) {
    // The result tells whether the write went through. Only the animation marking acts on it; the
    // other callers carry on after a failure.
    try {
        SaveManager::SetString(key, nlohmann::json(set).dump());
        SaveManager::Save();
        return true;
    } catch (...) {
        Log::Exception(Engine::Exception(std::string("Failed to save ") + key, std::current_exception()));
        return false;
    }
}

// Runs when the save store is reset. Dropping the subscription lets the next Initialize subscribe
// again without a second handler, and Updated is not raised here.
void OnSaveManagerReset() {
    auto& data = Data();
    data.resetSubscription.Reset();
    data.state = InitializationState::None;
    data.unlocked.clear();
    data.unlockOrder.clear();
    data.animations.clear();
}

std::string Quoted(std::string_view id) { return "\"" + std::string(id) + "\""; }

} // namespace

void UnlockablesManager::Initialize() {
    auto& data = Data();
    if (data.state != InitializationState::None) {
        Log::Warning("Trying to initialize twice. Action: ensure you call Initialize only one time");
        return;
    }
    data.state = InitializationState::IsInitializing;
    ReadUnlocked(data);
    ReadList(UNLOCKED_ANIMATIONS_KEY, data.animations);
    data.state = InitializationState::Initialized;
    data.resetSubscription = SaveManager::OnReset().Subscribe(OnSaveManagerReset);
}

void UnlockablesManager::Unlock(std::string_view id, std::string_view source) {
    ThrowIfNotInitialized("Unlock");
    auto& data = Data();
    // The emplace both tests and inserts. A repeated unlock therefore stops here, with no save, no
    // analytics call and no event.
    if (!data.unlocked.emplace(id).second) {
        Log::Warning(Quoted(id) + " is already unlocked");
        return;
    }
    data.unlockOrder.emplace_back(id);
    // The result is ignored: after a failed save the id still counts as unlocked, is tracked and
    // raises Updated.
    SaveSet(UNLOCKED_KEY, data.unlockOrder);
    Common::Slot<IUnlockablesAnalytics>::Get().TrackUnlock(std::string(id), std::string(source));
    data.updated.Invoke();
}

void UnlockablesManager::UndoUnlock(std::string_view id) {
    ThrowIfNotInitialized("UndoUnlock");
    auto& data = Data();
    const auto found = data.unlocked.find(id);
    if (found == data.unlocked.end()) {
        Log::Warning(Quoted(id) + " is not unlocked");
        return;
    }
    data.unlocked.erase(found);
    std::erase(data.unlockOrder, id);
    SaveSet(UNLOCKED_KEY, data.unlockOrder);
    // Forgetting the played animation too lets it count as unplayed if the id is unlocked again.
    // The second list is saved only when it really changed.
    if (const auto played = data.animations.find(id); played != data.animations.end()) {
        data.animations.erase(played);
        SaveSet(UNLOCKED_ANIMATIONS_KEY, data.animations);
    }
    data.updated.Invoke();
}

void UnlockablesManager::MarkUnlockAnimationAsPlayed(std::string_view id) {
    ThrowIfNotInitialized("MarkUnlockAnimationAsPlayed");
    auto& data = Data();
    // Only the animation set is consulted, so an id can be marked without being unlocked.
    if (!data.animations.emplace(id).second) {
        Log::Warning(Quoted(id) + " is already unlocked");
        return;
    }
    // After a failed save the mark stays in memory, but subscribers are not told.
    if (!SaveSet(UNLOCKED_ANIMATIONS_KEY, data.animations)) {
        return;
    }
    // An exception from raising Updated is logged here, whereas Unlock and UndoUnlock let it reach
    // their caller.
    try {
        data.updated.Invoke();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

bool UnlockablesManager::IsUnlocked(std::string_view id) {
    ThrowIfNotInitialized("IsUnlocked");
    return Data().unlocked.contains(id);
}

bool UnlockablesManager::UnlockAnimationHasBeenPlayed(std::string_view id) {
    ThrowIfNotInitialized("UnlockAnimationHasBeenPlayed");
    return Data().animations.contains(id);
}

// Leaves the initialisation state and the reset subscription alone. Saving is not wrapped as in
// SaveSet, so a failure reaches the caller and Updated is not raised.
void UnlockablesManager::Clear() {
    auto& data = Data();
    data.unlocked.clear();
    data.unlockOrder.clear();
    data.animations.clear();
    SaveManager::SetString(UNLOCKED_KEY, "");
    SaveManager::SetString(UNLOCKED_ANIMATIONS_KEY, "");
    SaveManager::Save();
    data.updated.Invoke();
}

// These getters return references to the live containers, so later changes show through them. Copy
// the container before looping if the loop may unlock or undo.
const UnlockablesManager::IdSet& UnlockablesManager::Unlocked() { return Data().unlocked; }
const std::vector<std::string>& UnlockablesManager::UnlockedInOrder() { return Data().unlockOrder; }
const UnlockablesManager::IdSet& UnlockablesManager::UnlockedAnimations() { return Data().animations; }
InitializationState UnlockablesManager::State() { return Data().state; }
Engine::EventSource<>& UnlockablesManager::Updated() { return Data().updated; }

// Assigning a fresh state also drops the Updated subscribers, which a SaveManager reset keeps.
void UnlockablesManager::ResetForTests() { Data() = UnlockablesState{}; }

void UnlockablesManager::ThrowIfNotInitialized(std::string_view operation) {
    // IsInitializing is refused as well, not only None.
    if (Data().state != InitializationState::Initialized) {
        throw Engine::InvalidOperationException(
            "Cannot use " + std::string(operation) +
            " until UnlockablesManager initialization. Action: call Initialize first");
    }
}

} // namespace Quorvanel::Common
