/*
 * Runs the star chest from progress bar to reward. Initialize and UpdateProgression draw the bar
 * from star counts handed in by the caller, while taps count up to Open, which draws a reward,
 * takes the stars from the wallet and then shows the claim. The coroutines hold a weak reference
 * to the chest and test it after their waits, because the chest can be destroyed meanwhile.
 */
#include "game/matchengine/ChestReward.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/ScoreRatingManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

// At least 1, because the result is used as a divisor for the bar's fill.
int ChestSize() { return std::max(1, ScoreRatingManager::NStarToCompleteChest()); }

// A sound that fails to play is logged and swallowed, so it cannot stop the star animation or the
// opening.
void PlaySound(const Common::Sound* sound) {
    try {
        if (sound != nullptr)
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace

void ChestReward::Start() {
    // One sound set beforehand is enough to skip the defaults, so a partly configured chest keeps
    // its silent slots.
    if (chestCompletedSound != nullptr || starGoToChestSound != nullptr || starArrivedToChest != nullptr ||
        !tapSounds.empty())
        return;
    try {
        const SoundsList& sounds = SoundsList::Instance();
        chestCompletedSound = sounds.SNDXPBarFull();
        starGoToChestSound = sounds.SNDStarsMove1();
        starArrivedToChest = sounds.SNDStarsMove2();
        tapSounds = {sounds.SNDPickDice0(), sounds.SNDPickDice1(), sounds.SNDReward()};
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void ChestReward::Initialize(int previousAmountOfStars) { ShowProgress(previousAmountOfStars); }

void ChestReward::ShowProgress(int held) {
    const int size = ChestSize();
    // The bar stops at full while the counter does not: 7 stars for a chest of 5 fill the bar and
    // read 7/5.
    if (auto* bar = chestProgressBar.Get())
        bar->SetFillAmount(std::clamp(static_cast<float>(held) / static_cast<float>(size), 0.0f, 1.0f));
    if (auto* counter = chestProgressBarCounterText.Get())
        counter->SetText(fmt::format("{0}/{1}", held, ScoreRatingManager::NStarToCompleteChest()));
    if (auto* glow = completedGlow.Get())
        glow->SetActive(held >= size);
}

const std::string& ChestReward::CounterText() const {
    static const std::string none;
    auto* counter = chestProgressBarCounterText.Get();
    return counter != nullptr ? counter->GetText() : none;
}

Engine::Task<void> ChestReward::UpdateProgression(int starIndex, int previousAmountOfStars,
                                                  int nStarCompletedInLastGame) {
    Engine::WeakRef<ChestReward> self(this);
    const int size = ChestSize();
    // starIndex counts from 0, so this is the number held before the star lands. With 3 held
    // earlier, star 0 moves the count from 3 to 4.
    const int current = previousAmountOfStars + starIndex;
    ShowProgress(current);
    PlaySound(starGoToChestSound);
    co_await Engine::Delay(starToChestSeconds / 2);
    if (!self)
        co_return;
    PlaySound(starArrivedToChest);
    const float from = static_cast<float>(current) / static_cast<float>(size);
    const float to = static_cast<float>(current + 1) / static_cast<float>(size);
    // The time grows with the level reached, up to the coefficient itself. In a chest of 5, going
    // from 3 to 4 fills 0.6 to 0.8 in 0.8 seconds at a coefficient of 1.
    const float duration = std::min(to, 1.0f) * chestIncrementationDurationCoeff;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Engine::NextFrame();
        if (!self)
            co_return;
        elapsed += static_cast<float>(Engine::Application::Instance().DeltaTime());
        if (auto* bar = chestProgressBar.Get())
            bar->SetFillAmount(
                std::clamp(from + (to - from) * std::min(elapsed / duration, 1.0f), 0.0f, 1.0f));
    }
    // Redraws from the whole count, so the bar ends on the exact value and the counter and glow
    // catch up with it.
    ShowProgress(current + 1);
    // Only the last star of the match can trigger this sound, and the test reads the wallet's
    // amount, not the count being animated.
    if (starIndex + 1 == nStarCompletedInLastGame && Wallet::GetAmount(Consumable::ScoreRatingStar) >= size)
        PlaySound(chestCompletedSound);
}

void ChestReward::TapAndOpenChestAfterLastTap() {
    if (chestAlreadyOpened_)
        return;
    ++currentNTap_;
    // With 3 taps needed, taps 1 and 2 shake the chest and tap 3 falls through to the opening.
    if (currentNTap_ < nTapToOpenChest) {
        Shake();
        PlayTapSound();
        return;
    }
    // Set before Open starts, so taps during the opening delay or the reward popup are ignored.
    chestAlreadyOpened_ = true;
    currentNTap_ = 0;
    Open().Forget();
}

void ChestReward::PlayTapSound() {
    if (tapSounds.empty())
        return;
    // The index is held to the list's end, so a list shorter than the number of taps repeats its
    // last sound.
    PlaySound(tapSounds[static_cast<std::size_t>(
        std::min(lastTapAnimationIndex_, static_cast<int>(tapSounds.size()) - 1))]);
    // The cap leaves out the opening tap, whose sound Open plays. With 3 taps needed the index
    // goes 0, 1 and stays at 1.
    lastTapAnimationIndex_ = std::min(lastTapAnimationIndex_ + 1, std::max(0, nTapToOpenChest - 2));
}

void ChestReward::Shake() {
    auto* body = chestBody.Get();
    if (body == nullptr)
        return;
    // Taken once, before the first push, so that later shakes and the opening have an undisturbed
    // position to return to.
    if (!restPosition_)
        restPosition_ = body->AnchoredPosition();
    // Each tap pushes the chest the other way, a little further each time.
    const float offset = (currentNTap_ % 2 == 0 ? -1.0f : 1.0f) * 10.0f * static_cast<float>(currentNTap_);
    // Measured from the rest position, so pushes do not add up: the first tap lands at +10 and the
    // second at -20.
    body->SetAnchoredPosition(*restPosition_ + glm::vec2(offset, 0));
}

Engine::Task<void> ChestReward::Open() {
    Engine::WeakRef<ChestReward> self(this);
    if (auto* body = chestBody.Get(); body != nullptr && restPosition_)
        body->SetAnchoredPosition(*restPosition_);
    if (auto* lid = chestLid.Get())
        lid->SetActive(false);
    if (!tapSounds.empty())
        PlaySound(tapSounds.back());
    // Raised before the delay, so listeners react as the lid goes and not when the reward is
    // ready.
    onChestOpened_.Invoke();
    co_await Engine::Delay(openingSeconds);
    if (!self)
        co_return;
    // The reward is known before the stars go: a chest whose rewards cannot be read keeps its stars.
    std::optional<Common::Reward> reward;
    try {
        const std::string rewardId = ScoreRatingManager::GetRandomReward();
        reward = Common::RewardsManager::Instance().ParseReward(rewardId);
        openedRewardId_ = rewardId;
    } catch (...) {
        Common::Log::Exception(Engine::Exception(
            "The star chest has no reward to give; the stars are kept. Action: check ScoreRatingRewards",
            std::current_exception()));
    }
    // The order of the two conditions matters: without a parsed reward the removal is never
    // attempted, and a refused removal means nothing is claimed.
    if (reward && Wallet::TryRemove(Consumable::ScoreRatingStar, ScoreRatingManager::NStarToCompleteChest(),
                                    Common::SinkType::Other, ScoreRatingManager::CHEST_SINK_NAME)) {
        ShowProgress(Wallet::GetAmount(Consumable::ScoreRatingStar));
        const std::string context = ScoreRatingManager::CHEST_REWARD_CONTEXT;
        std::vector<Common::Reward> rewards{*reward};
        try {
            co_await Common::RewardsManager::Instance().ClaimThenDisplay(std::move(rewards), context, context,
                                                                         true, nullptr, false);
        } catch (...) {
            // A failed claim or display is only logged, so the return event below is still raised
            // and listeners waiting for it can go on.
            Common::Log::Exception(std::current_exception());
        }
    } else {
        // The id was stored before the stars were taken, so it is withdrawn when they could not
        // be.
        openedRewardId_.clear();
    }
    // The popup may have outlived the chest, so the chest is looked up again before its event is
    // touched.
    if (auto* chest = self.Get())
        chest->onReturnFromRewardPopup_.Invoke();
}

void ChestReward::OnDestroy() {
    onChestOpened_.Clear();
    onReturnFromRewardPopup_.Clear();
}

} // namespace Quorvanel::Zolto
