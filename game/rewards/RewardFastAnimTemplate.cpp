/*
 * Builds the object behind RewardFastAnim and registers the builder under its template key. Build
 * makes the root with its animation component, then the coin wallet and event-point counter, hands
 * both to the component, and last gives each a particle burst. The counters must exist before
 * AddParticles, which looks inside them for the icon that draws the particles.
 */
#include "game/rewards/RewardFastAnimTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/rewards/RewardCounterTemplates.h"
#include "game/rewards/RewardFastAnim.h"

namespace Quorvanel::Zolto {

namespace {

// Puts the burst at the centre of the root, not inside the counter. Without an "Icon" child the
// attractor stays unset, yet the counter still gets its burst.
void AddParticles(Engine::SceneObject* root, PlayCollectRewardAnimation* counter, const char* icon,
                  const std::string& name) {
    auto* object = Engine::UIFactory::CreateObject(name, root);
    Engine::UIFactory::PlaceCentered(object, {0, 0}, {1, 1});
    auto* burst = object->AddComponent<CurrencyParticleBurst>();
    burst->look = RewardShapeGraphic::LookForIcon(icon);
    burst->particleSize = 64;
    burst->burstRadius = 180;
    if (auto* target = counter->Owner().FindChild("Icon"))
        burst->attractor = target->GetComponent<Engine::RectTransform>();
    counter->currencyParticle = burst;
}

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* root = Engine::SceneObject::Create(RewardFastAnim::TEMPLATE_PATH, parent);
    // Stays inactive until the counters and bursts are wired, then is switched on as the last
    // step.
    root->SetActive(false);
    root->AddComponent<Engine::RectTransform>()->Stretch();
    auto* animation = root->AddComponent<RewardFastAnim>();
    auto* coins =
        RewardCounterTemplates::Wallet(root, "DefaultCoinsWallet", Consumable::Coin, "Icon_Coin", {320, 840});
    coins->hiddenBeforeCollectSequence = true;
    animation->defaultCoinsWallet = coins;
    auto* points = RewardCounterTemplates::Counter(
        root, "DefaultEventPointsWallet", CollectedRewardType::EVENT_POINT, "Icon_EventPoint", {-320, 840});
    points->hiddenBeforeCollectSequence = true;
    animation->defaultEventPointsWallet = points;
    AddParticles(root, coins, "Icon_Coin", "CoinParticles");
    AddParticles(root, points, "Icon_EventPoint", "EventPointParticles");
    root->SetActive(true);
    return root;
}

} // namespace

void RewardFastAnimTemplate::Register() {
    Engine::Resources::RegisterTemplate(RewardFastAnim::TEMPLATE_PATH, Build);
}

} // namespace Quorvanel::Zolto
