#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/sounds/Sound.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The star chest of the end-of-match popup: a bar of the stars held out of those that fill it, each
// star of the match arriving in turn, and, once full, taps that shake it until the last one opens it
// and grants one reward drawn by weight.
class ChestReward : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> chestProgressBar;
    Engine::WeakRef<Engine::Text> chestProgressBarCounterText;
    Engine::WeakRef<Engine::RectTransform> chestBody;
    Engine::WeakRef<Engine::SceneObject> chestLid;
    Engine::WeakRef<Engine::SceneObject> completedGlow;
    float chestIncrementationDurationCoeff = 1.0f;
    int nTapToOpenChest = 3;
    float openingSeconds = 0.6f;
    // How long a star takes from its slot to the chest; the arrival sound plays halfway.
    float starToChestSeconds = 0.5f;
    // Sounds of the game's sounds list (which lives for the process); a chest built without them takes
    // the list's defaults when it starts.
    const Common::Sound* chestCompletedSound = nullptr;
    const Common::Sound* starGoToChestSound = nullptr;
    const Common::Sound* starArrivedToChest = nullptr;
    // One a tap, the last one also for the opening; a tap past the list plays its last sound.
    std::vector<const Common::Sound*> tapSounds;

    Engine::EventSource<>& OnChestOpened() { return onChestOpened_; }
    Engine::EventSource<>& OnReturnFromRewardPopup() { return onReturnFromRewardPopup_; }

    // The stars held before this match.
    void Initialize(int previousAmountOfStars);
    // One fully earned star of the match reaches the chest.
    Engine::Task<void> UpdateProgression(int starIndex, int previousAmountOfStars,
                                         int nStarCompletedInLastGame);
    // One tap; the last of nTapToOpenChest opens the chest.
    void TapAndOpenChestAfterLastTap();

    bool ChestAlreadyOpened() const { return chestAlreadyOpened_; }
    int CurrentNTap() const { return currentNTap_; }
    const std::string& CounterText() const;
    // The reward id the opening granted; empty before or when none could be granted.
    const std::string& OpenedRewardId() const { return openedRewardId_; }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> Open();
    void ShowProgress(int held);
    void Shake();
    void PlayTapSound();

    std::optional<glm::vec2> restPosition_;
    int currentNTap_ = 0;
    int lastTapAnimationIndex_ = 0;
    bool chestAlreadyOpened_ = false;
    std::string openedRewardId_;
    Engine::Event<> onChestOpened_;
    Engine::Event<> onReturnFromRewardPopup_;
};

} // namespace Quorvanel::Zolto
