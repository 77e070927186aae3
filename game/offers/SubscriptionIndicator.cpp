/*
 * Builds the round VIP badge and decides once, in Start, whether it may be seen.
 */
#include "game/offers/SubscriptionIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

SubscriptionIndicator* SubscriptionIndicator::AddTo(Engine::SceneObject& parent, glm::vec2 centre,
                                                    float diameter) {
    Engine::SceneObject* badge = Engine::UIFactory::CreateObject(OBJECT_NAME, &parent);
    Engine::UIFactory::PlaceCentered(badge, centre, {diameter, diameter});
    auto* indicator = badge->AddComponent<SubscriptionIndicator>();
    Engine::SceneObject* disc = Engine::UIFactory::CreateStretched("Image", badge);
    // A corner radius of half the diameter turns the square into a circle: 110 wide gives a radius
    // of 55. The lettering scales too, to 0.38 of the diameter, or about 42.
    Engine::Image* image =
        Engine::UIFactory::AddImage(disc, Engine::Color(1.0f, 0.8f, 0.2f, 1), diameter / 2);
    image->raycastTarget = false;
    Engine::Text* label = Engine::UIFactory::CreateLabel(
        disc, "Text", "VIP", diameter * 0.38f, Engine::Color(0.25f, 0.1f, 0.35f, 1), {0, 0},
        {diameter, diameter}, Engine::TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    indicator->vipImage = Engine::WeakRef<Engine::Image>(image);
    return indicator;
}

void SubscriptionIndicator::Start() {
    // This deactivates the whole badge, including this component. The switch is read only here, so
    // a later change does not bring the badge back.
    if (!IAPManager::VIPSubscriptionEnabled()) {
        Owner().SetActive(false);
        return;
    }
    if (auto* image = vipImage.Get())
        image->Owner().SetActive(true);
}

} // namespace Quorvanel::Zolto
