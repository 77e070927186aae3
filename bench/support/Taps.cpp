/*
 * Finds controls by slash-separated path and presses them through the event system at their
 * centre, as a finger would. Tap relies on Find and refuses what is inactive or covered, so its
 * false is an ordinary answer that callers test.
 */
#include "bench/support/Taps.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/HomeScreen.h"

namespace ZoltoBench {

// For "UIManager/HomeScreen" the root must be named "UIManager" and the rest is searched below it.
// If that fails, the next root of the same name is tried.
Engine::SceneObject* Taps::Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (Engine::SceneObject* root : Engine::Scene::Instance().RootObjects()) {
        if (root->IsDestroying() || root->Name() != path.substr(0, slash))
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Engine::SceneObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Taps::IsActive(std::string_view path) {
    Engine::SceneObject* object = Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

bool Taps::Tap(std::string_view path) {
    Engine::SceneObject* object = Find(path);
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (object == nullptr || events == nullptr || !object->ActiveInHierarchy())
        return false;
    // Refreshed before the centre and the raycast, which both depend on the current layout.
    Engine::UISystem::Refresh();
    auto* rect = object->GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
        return false;
    const glm::vec2 centre = rect->TransformPoint(rect->Rect().center());
    // a player's finger: nothing happens when something else covers the control
    Engine::Graphic* hit = Engine::UISystem::Raycast(centre);
    // A hit on a child, such as a button's label, counts as the control.
    if (hit == nullptr || !(&hit->Owner() == object || hit->Owner().IsChildOf(object)))
        return false;
    // Both results are stored first, so the release is sent even when the press was not accepted.
    const bool down = events->PointerDown(centre);
    const bool up = events->PointerUp(centre);
    return down && up;
}

// A screen that exists but is still opening does not count.
bool Taps::HomeIsOpen() {
    Quorvanel::Zolto::HomeScreen* home = nullptr;
    return Quorvanel::Common::UIManager::TryGetScreen(home) &&
           home->CurrentState() == Quorvanel::Common::UIState::Opened;
}

void Taps::CloseOffers(const std::function<void()>& afterEachClose) {
    // One pass in list order; an offer appearing after its turn stays open.
    for (const char* close : OFFER_CLOSE_BUTTONS) {
        if (IsActive(close) && Tap(close))
            afterEachClose();
    }
}

} // namespace ZoltoBench
