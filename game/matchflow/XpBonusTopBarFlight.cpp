/*
 * Animates a won bonus into the top bar, either by flying the popup's own display or by spawning
 * sparkles with staggered delays. Both entry points look up the display under the UI root and the
 * bonus label in the top bar, then hand the objects to Fly, which moves, shrinks and destroys
 * them. No state is kept between calls: the scene itself carries the display from the popup to
 * here, so the early exits have to remove it too.
 */
#include "game/matchflow/XpBonusTopBarFlight.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "game/home/XpBonusDisplay.h"
#include "game/home/XpBonusManager.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/TopBar.h"

#include <vector>

namespace Quorvanel::Zolto {

namespace {

constexpr float SPARKLE_SIZE = 60.0f;
constexpr float SPARKLE_STAGGER = 0.05f;

// The display the popup left under the UI root (the latest one).
XpBonusDisplay* HandedOverDisplay() {
    auto* root = Common::UIManager::Root();
    if (root == nullptr)
        return nullptr;
    XpBonusDisplay* found = nullptr;
    // Only direct children are looked at, and a later child replaces an earlier match.
    for (auto* child : root->Owner().Children())
        if (auto* display = child->GetComponent<XpBonusDisplay>())
            found = display;
    return found;
}

Engine::RectTransform* BonusLabelOfTopBar() {
    TopBar* bar = GameScreenUtils::FindTopBar();
    if (bar == nullptr)
        return nullptr;
    auto* label = bar->xpBonusLabel.Get();
    // Without a label the flight aims at the bar itself; the result can still be null, which both
    // callers check.
    return (label != nullptr ? label->Owner() : bar->Owner()).GetComponent<Engine::RectTransform>();
}

// Moves an object to the target while it shrinks; the object is destroyed on landing.
Engine::Task<void> Fly(Engine::SceneObject* object, glm::vec2 target, float delay, float endScale) {
    auto& transform = object->Transform();
    auto* rect = object->GetComponent<Engine::RectTransform>();
    // Without a rect there is no position to animate, so the object is dropped at once rather than
    // left on screen.
    if (rect == nullptr) {
        Engine::SceneObject::Destroy(object);
        co_return;
    }
    auto move = Engine::Tweens::To<glm::vec2>([rect] { return rect->Position(); },
                                              [rect](const glm::vec2& at) { rect->SetPosition(at); }, target,
                                              XpBonusTopBarFlight::FLIGHT_SECONDS);
    move->SetEase(Engine::Ease::InOutCubic).SetDelay(delay);
    // The lambdas above hold raw pointers into the object, so the tween is tied to it.
    Engine::Tweens::Link(*move, object);
    auto shrink =
        Engine::Tweens::To<glm::vec3>([&transform] { return transform.LocalScale(); },
                                      [&transform](const glm::vec3& s) { transform.SetLocalScale(s); },
                                      glm::vec3(endScale), XpBonusTopBarFlight::FLIGHT_SECONDS);
    shrink->SetEase(Engine::Ease::InQuad).SetDelay(delay);
    Engine::Tweens::Link(*shrink, object);
    // Held weakly across the wait, as the object can be destroyed meanwhile and the raw pointer
    // would dangle.
    Engine::WeakRef<Engine::SceneObject> flying(object);
    try {
        // Awaiting the move covers the shrink too: both have the same delay and duration.
        co_await Engine::Tweens::AwaitCompletion(move);
    } catch (const Engine::OperationCanceledException&) {
        // the object went first (the screen closed): nothing left to land
    }
    if (auto* landed = flying.Get())
        Engine::SceneObject::Destroy(landed);
}

} // namespace

Engine::Task<void> XpBonusTopBarFlight::MoveDisplay(std::string xpMultiplier) {
    XpBonusDisplay* display = HandedOverDisplay();
    if (xpMultiplier.empty() || xpMultiplier == XpBonusManager::NO_BONUS) {
        if (display != nullptr)
            Engine::SceneObject::Destroy(&display->Owner());
        co_return;
    }
    if (display == nullptr)
        co_return;
    Engine::RectTransform* target = BonusLabelOfTopBar();
    // No landing spot: the display is removed here, since Fly will not run to do it.
    if (target == nullptr) {
        Engine::SceneObject::Destroy(&display->Owner());
        co_return;
    }
    display->Owner().SetActive(true);
    co_await Fly(&display->Owner(), target->Position(), 0.0f, 0.3f);
}

Engine::Task<void> XpBonusTopBarFlight::MoveParticles(std::string xpMultiplier) {
    // sparkles stand for the bonus: a display handed over by the popup has no use left
    if (XpBonusDisplay* display = HandedOverDisplay())
        Engine::SceneObject::Destroy(&display->Owner());
    // Tested after the display is removed, so a match without a bonus loses it as well.
    if (xpMultiplier.empty() || xpMultiplier == XpBonusManager::NO_BONUS)
        co_return;
    auto* root = Common::UIManager::Root();
    Engine::RectTransform* target = BonusLabelOfTopBar();
    if (root == nullptr || target == nullptr)
        co_return;
    std::vector<Engine::Task<void>> flights;
    for (int i = 0; i < SPARKLE_COUNT; ++i) {
        auto* sparkle = Engine::UIFactory::CreateObject("XpBonusSparkle", &root->Owner());
        Engine::UIFactory::PlaceCentered(
            sparkle, {Engine::Random::Range(-120.0f, 120.0f), Engine::Random::Range(-80.0f, 160.0f)},
            {SPARKLE_SIZE, SPARKLE_SIZE});
        auto* image =
            Engine::UIFactory::AddImage(sparkle, Engine::Color::FromBytes(255, 222, 90), SPARKLE_SIZE / 2);
        image->raycastTarget = false;
        // Sparkle i waits i x 0.05 s: the first leaves at once, the eighth after 0.35 s.
        flights.push_back(Fly(sparkle, target->Position(), SPARKLE_STAGGER * static_cast<float>(i), 0.2f));
    }
    // Completes when the last flight has landed or been cancelled.
    for (auto& flight : flights)
        co_await flight;
}

} // namespace Quorvanel::Zolto
