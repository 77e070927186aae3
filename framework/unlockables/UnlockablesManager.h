#pragma once

#include "engine/core/Event.h"
#include "framework/tools/InitializationState.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// The items the player owns for good, by text id, and the ids whose unlock animation was already
// played. Both sets live in the save store ("unlocked", "unlockedAnimations") and every change is
// saved to disk at once. Main thread only.
class UnlockablesManager {
public:
    static constexpr const char* UNLOCKED_KEY = "unlocked";
    static constexpr const char* UNLOCKED_ANIMATIONS_KEY = "unlockedAnimations";
    using IdSet = std::set<std::string, std::less<>>;

    static void Initialize();
    static void Unlock(std::string_view id, std::string_view source);
    // Raises Updated when either set changed.
    static void UndoUnlock(std::string_view id);
    static void MarkUnlockAnimationAsPlayed(std::string_view id);
    static bool IsUnlocked(std::string_view id);
    static bool UnlockAnimationHasBeenPlayed(std::string_view id);
    // Works in any state.
    static void Clear();

    static const IdSet& Unlocked();
    // The same ids, the most recently unlocked last (a save of an older version lists them sorted).
    static const std::vector<std::string>& UnlockedInOrder();
    static const IdSet& UnlockedAnimations();
    static InitializationState State();
    static Engine::EventSource<>& Updated();

    static void ResetForTests();

private:
    static void ThrowIfNotInitialized(std::string_view operation);
};

} // namespace Quorvanel::Common
