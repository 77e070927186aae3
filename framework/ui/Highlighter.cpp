/*
 * Keeps one child object per highlighted rectangle, each carrying an Unmask fitted to its target.
 * No list is stored: GetHoles searches the children afresh, and FindHole, Unhighlight and Raycast
 * all build on that search. The overlay is shown once a hole is made and hidden when the last one
 * goes.
 */
#include "framework/ui/Highlighter.h"

#include "engine/core/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Common {

void Highlighter::Awake() { SetVisible(false); }

void Highlighter::SetVisible(bool visible) {
    // Hiding clears the colour and the touch flag but leaves the object active and its holes in
    // place.
    color = visible ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0);
    raycastTarget = visible;
}

bool Highlighter::CheckUIElement(Engine::SceneObject* object) const {
    if (object->GetComponent<Engine::RectTransform>())
        return true;
    Engine::Console::LogError("Highlighter: " + object->Name() +
                              " is not a UI element. Action: make it has a RectTransform component.");
    return false;
}

std::vector<Engine::Unmask*> Highlighter::GetHoles() const {
    std::vector<Engine::Unmask*> holes;
    // Holes already being destroyed are left out, so a target highlighted again right after
    // Unhighlight gets a new hole, not the dying one.
    for (auto* hole : Owner().GetComponentsInChildren<Engine::Unmask>(true))
        if (&hole->Owner() != &Owner() && !hole->Owner().IsDestroying())
            holes.push_back(hole);
    return holes;
}

Engine::Unmask* Highlighter::FindHole(Engine::RectTransform* rect) const {
    for (auto* hole : GetHoles())
        if (hole->FitTarget() == rect)
            return hole;
    return nullptr;
}

Engine::Unmask* Highlighter::Highlight(Engine::SceneObject* object) {
    if (!object || !CheckUIElement(object))
        return nullptr;
    return Highlight(object->GetComponent<Engine::RectTransform>());
}

Engine::Unmask* Highlighter::Highlight(Engine::RectTransform* rect) {
    if (!rect)
        return nullptr;
    // Repeated calls for one target share a hole, so a single Unhighlight undoes them all.
    if (auto* existing = FindHole(rect))
        return existing;
    auto* holeObject = Engine::SceneObject::Create("Highlight-of-" + rect->Owner().Name(), &Owner());
    holeObject->AddComponent<Engine::RectTransform>();
    holeObject->SetAsFirstSibling();
    auto* image = holeObject->AddComponent<Engine::Image>();
    image->raycastTarget = false;
    image->color = Engine::Color::Clear();
    auto* hole = holeObject->AddComponent<Engine::Unmask>();
    hole->fitOnLateUpdate = true;
    // an area without a picture of its own (a row, the dice) is shown with the rounded corners of the
    // panels around it, not as a square
    hole->cornerRadiusWithoutImage = AREA_CORNER_RADIUS;
    hole->SetFitTarget(rect);
    SetVisible(true);
    return hole;
}

void Highlighter::Unhighlight(Engine::SceneObject* object) {
    if (!object || !CheckUIElement(object))
        return;
    Unhighlight(object->GetComponent<Engine::RectTransform>());
}

void Highlighter::Unhighlight(Engine::RectTransform* rect) {
    if (!rect)
        return;
    auto* hole = FindHole(rect);
    if (!hole)
        return;
    // Counted while the hole is still listed: 1 means none will remain, while 2 keeps the overlay
    // up for the other.
    const bool wasOnly = GetHoles().size() == 1;
    Engine::SceneObject::Destroy(&hole->Owner());
    if (wasOnly)
        SetVisible(false);
}

void Highlighter::UnhighlightAll() {
    // GetHoles returns its own vector, so destroying objects at once does not disturb the loop.
    for (auto* hole : GetHoles())
        Engine::SceneObject::DestroyImmediate(&hole->Owner());
    SetVisible(false);
}

bool Highlighter::Raycast(glm::vec2 screenPoint) const {
    // A point inside any hole counts as a miss, which lets the touch go on to what lies beneath.
    for (auto* hole : GetHoles()) {
        if (hole->ScreenRect().Contains(screenPoint))
            return false;
    }
    return Engine::Image::Raycast(screenPoint);
}

} // namespace Quorvanel::Common
