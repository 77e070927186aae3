/*
 * Plays a short reward flight from a source position to a counter, outside any reward screen.
 * TryPlay creates an instance from the template and picks a target: a counter already in the scene
 * if one suits, otherwise the instance's own. Start hides the unused counters and launches Fly,
 * which plays the sequence and then destroys the instance. The flight grants nothing, so a failure
 * in it costs only the visuals.
 */
#include "game/rewards/RewardFastAnim.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/tools/Log.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UIManager.h"

namespace Quorvanel::Zolto {

namespace {

// On screen: active, and its rectangle meets the UI root's.
bool IsVisible(const PlayCollectRewardAnimation& animation) {
    if (!animation.Owner().ActiveInHierarchy())
        return false;
    const auto* rect = animation.GetComponent<Engine::RectTransform>();
    const auto* root = Common::UIManager::Root();
    if (rect == nullptr || root == nullptr)
        return false;
    const Engine::UIRect shown = rect->WorldRect();
    const Engine::UIRect screen = root->WorldRect();
    // Two rectangles meet when each one starts before the other ends on both axes. The comparisons
    // are strict, so a counter that just touches the screen's edge counts as off screen.
    return shown.width > 0.0f && shown.height > 0.0f && shown.xMax() > screen.xMin() &&
           shown.xMin() < screen.xMax() && shown.yMax() > screen.yMin() && shown.yMin() < screen.yMax();
}

} // namespace

bool RewardFastAnim::TryPlay(const Common::Reward& reward, glm::vec3 sourcePosition) {
    // Rejected before an instance is created, so a false result leaves nothing to clean up.
    if (reward.type != "COIN" && reward.type != "EVENT_POINT") {
        Common::Log::Error("We try to call DoFastRewardAnim with a reward type \"" + reward.type +
                           "\". It's not supported for the moment. Action: if you need it enhance the "
                           "RewardFastAnim script.");
        return false;
    }
    Common::UIManager::ThrowIfNotInitializedOrNoRootCanvas("RewardFastAnim");
    auto* animation = Common::ResourcesTools::CreateInstanceFromPrefabOrThrow<RewardFastAnim>(TEMPLATE_PATH);
    animation->Owner().SetParent(&Common::UIManager::Root()->Owner(), false);
    if (reward.type == "COIN")
        animation->StartCoinAnimation(sourcePosition, reward);
    else
        animation->StartEventPointsAnimation(sourcePosition, reward);
    return true;
}

// Takes the first other coin wallet found, without testing whether it is on screen. The instance's
// own wallet is in the scene too, so it is passed over in the search and used as the fallback.
PlayCollectRewardAnimation* RewardFastAnim::CoinTarget() const {
    for (auto* candidate : Engine::Scene::Instance().FindObjectsOfType<PlayCollectWalletRewardAnimation>()) {
        const Wallet* wallet = candidate->wallet.Get();
        if (candidate != defaultCoinsWallet.Get() && wallet != nullptr &&
            wallet->consumableType == Consumable::Coin)
            return candidate;
    }
    return defaultCoinsWallet.Get();
}

// Unlike the coin search, this one tests visibility, and it does so for the first matching counter
// alone: if that one is hidden, later ones are not tried.
PlayCollectRewardAnimation* RewardFastAnim::EventPointsTarget() const {
    for (auto* candidate : Engine::Scene::Instance().FindObjectsOfType<PlayCollectRewardAnimation>()) {
        if (candidate == defaultEventPointsWallet.Get() ||
            candidate->RewardType() != CollectedRewardType::EVENT_POINT)
            continue;
        // the first counter decides: a culled one means the template's own
        return IsVisible(*candidate) ? candidate : defaultEventPointsWallet.Get();
    }
    return defaultEventPointsWallet.Get();
}

void RewardFastAnim::StartCoinAnimation(glm::vec3 sourcePosition, const Common::Reward& reward) {
    Start(CoinTarget(), defaultCoinsWallet.Get(), sourcePosition, reward.amount);
}

void RewardFastAnim::StartEventPointsAnimation(glm::vec3 sourcePosition, const Common::Reward& reward) {
    Start(EventPointsTarget(), defaultEventPointsWallet.Get(), sourcePosition, reward.amount);
}

void RewardFastAnim::Start(PlayCollectRewardAnimation* target, PlayCollectRewardAnimation* defaultTarget,
                           glm::vec3 sourcePosition, int amount) {
    // only the counter in use shows
    for (PlayCollectRewardAnimation* own :
         {static_cast<PlayCollectRewardAnimation*>(defaultCoinsWallet.Get()), defaultEventPointsWallet.Get()})
        if (own != nullptr && own != target)
            own->Owner().SetActive(false);
    // Weak references are passed because the instance and the target can each be destroyed during
    // the flight. With a scene counter as target, isDefault is false, so that counter is neither
    // opened nor closed here. A null target also gives false, and Fly goes straight to its
    // cleanup.
    Fly(Engine::WeakRef<RewardFastAnim>(this), Engine::WeakRef<PlayCollectRewardAnimation>(target),
        target != nullptr && target == defaultTarget, sourcePosition, amount)
        .Forget();
}

Engine::Task<void> RewardFastAnim::Fly(Engine::WeakRef<RewardFastAnim> self,
                                       Engine::WeakRef<PlayCollectRewardAnimation> target, bool isDefault,
                                       glm::vec3 sourcePosition, int amount) {
    try {
        // The template's own counter has to be activated and opened first; one from the scene is
        // used as it stands.
        if (isDefault) {
            if (auto* counter = target.Get()) {
                counter->Owner().SetActive(true);
                co_await PlayCollectRewardAnimation::WaitClip(counter->PlayOpeningAnimation(amount));
            }
        }
        // The target is looked up again after each wait, since it may be gone by then.
        if (auto* counter = target.Get()) {
            // Moves the burst to the source before the sequence starts emitting. Without a burst
            // or rectangle the sequence still runs.
            if (auto* particles = counter->CurrencyParticle())
                if (auto* rect = particles->GetComponent<Engine::RectTransform>())
                    rect->SetPosition({sourcePosition.x, sourcePosition.y});
            co_await counter->PlayCollectSequenceAnimation(amount);
        }
        if (isDefault) {
            if (auto* counter = target.Get())
                co_await PlayCollectRewardAnimation::WaitClip(counter->PlayClosingAnimation());
        }
    } catch (const Engine::OperationCanceledException&) {
        // the counter went with its screen: the reward was granted already
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    // Placed after the try block so that success, cancellation and a logged failure all end with
    // the instance being destroyed.
    if (auto* animation = self.Get()) {
        animation->done_.TrySetResult();
        Engine::SceneObject::Destroy(&animation->Owner());
    }
}

// Completes the task when the instance is destroyed before Fly ends; after a normal end it has no
// effect.
void RewardFastAnim::OnDestroy() { done_.TrySetResult(); }

} // namespace Quorvanel::Zolto
