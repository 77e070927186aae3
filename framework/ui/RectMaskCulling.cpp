/*
 * Works out a mask's clip rectangle in each LateUpdate and lists the graphics beneath it that fall
 * outside. PerformClipping intersects this object's rectangle with those of the enclosing masks,
 * compares the result with the previous one, and lets Cull test the child graphics. IsCulled
 * answers from the list Cull leaves. The root canvas and the chain of masks are cached between
 * frames.
 */
#include "framework/ui/RectMaskCulling.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Quorvanel::Common {

namespace {

// An overlap test that also accepts rectangles of negative size.
bool OverlapsAllowingInverse(const Engine::UIRect& a, const Engine::UIRect& b) {
    // Puts the edges in order first: a rectangle running from 10 back to 4 is treated as 4 to 10.
    // Rectangles that merely touch do not overlap.
    const auto normalized = [](const Engine::UIRect& r) {
        return Engine::UIRect::MinMax(std::min(r.xMin(), r.xMax()), std::min(r.yMin(), r.yMax()),
                                      std::max(r.xMin(), r.xMax()), std::max(r.yMin(), r.yMax()));
    };
    const Engine::UIRect na = normalized(a), nb = normalized(b);
    return nb.xMax() > na.x && nb.x < na.xMax() && nb.yMax() > na.y && nb.y < na.yMax();
}

Engine::UIRect ScreenRectOf(const Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    return rect ? rect->WorldRect() : Engine::UIRect{};
}

} // namespace

Engine::Canvas* RectMaskCulling::RootCanvas() {
    if (!canvas_) {
        Engine::Canvas* outermost = nullptr;
        // Each match overwrites the one before, so the topmost enabled and active canvas wins.
        // While none is found, later calls search again.
        for (Engine::SceneObject* at = &Owner(); at != nullptr; at = at->Parent()) {
            auto* canvas = at->GetComponent<Engine::Canvas>();
            if (canvas != nullptr && canvas->Enabled() && at->ActiveInHierarchy())
                outermost = canvas;
        }
        canvas_ = Engine::WeakRef<Engine::Canvas>(outermost);
    }
    return canvas_.Get();
}

void RectMaskCulling::RebuildClippers() {
    clippers_.clear();
    for (Engine::SceneObject* at = Owner().Parent(); at != nullptr; at = at->Parent()) {
        // A canvas with its own sorting ends the walk, so masks on it or above it do not clip this
        // one.
        if (auto* canvas = at->GetComponent<Engine::Canvas>(); canvas != nullptr && canvas->overrideSorting)
            break;
        auto* mask = at->GetComponent<Engine::RectMask2D>();
        if (mask != nullptr && mask->IsActiveAndEnabled())
            clippers_.insert(clippers_.begin(), mask);
    }
    clippers_.push_back(this);
    clippersBuilt_ = true;
}

void RectMaskCulling::LateUpdate() { PerformClipping(); }

void RectMaskCulling::PerformClipping() {
    Engine::Canvas* canvas = RootCanvas();
    if (canvas == nullptr)
        return;
    // Changes among the masks above are not noticed by themselves; they take effect once
    // shouldRecalculateClipRects is set.
    if (!clippersBuilt_ || shouldRecalculateClipRects) {
        RebuildClippers();
        shouldRecalculateClipRects = false;
    }
    Engine::UIRect clip = ScreenRectOf(Owner());
    bool valid = clip.width > 0.0f && clip.height > 0.0f;
    for (Engine::RectMask2D* mask : clippers_) {
        if (mask == this)
            continue;
        const Engine::UIRect other = ScreenRectOf(mask->Owner());
        // Tested before the clip is narrowed, and once false it stays false. A clip from 0 to 100
        // against a mask from 60 to 200 leaves 60 to 100.
        valid = valid && clip.Overlaps(other);
        clip = clip.Intersect(other);
    }
    if (canvas->renderMode != Engine::RenderMode::WorldSpace &&
        !OverlapsAllowingInverse(clip, ScreenRectOf(canvas->Owner()))) {
        clip = {};
        valid = false;
    }
    // The previous values must be compared before they are overwritten just below.
    const bool changed = !hasLastClipRect_ || clip != lastClipRect_ || valid != lastClipRectValid_;
    lastClipRect_ = clip;
    lastClipRectValid_ = valid;
    hasLastClipRect_ = true;
    if (useCulling)
        Cull(!changed && forceClip);
    else
        culled_.clear();
}

void RectMaskCulling::Cull(bool onlyMoved) {
    std::vector<std::pair<const Engine::Graphic*, Engine::UIRect>> places;
    std::vector<const Engine::Graphic*> culled;
    for (Engine::Graphic* graphic : Owner().GetComponentsInChildren<Engine::Graphic>()) {
        // The mask's own graphic and those that are not maskable never enter the list, so IsCulled
        // is false for them.
        if (&graphic->Owner() == &Owner() || !graphic->maskable)
            continue;
        const Engine::UIRect place = ScreenRectOf(graphic->Owner());
        places.emplace_back(graphic, place);
        const auto previous = std::find_if(lastPlaces_.begin(), lastPlaces_.end(),
                                           [graphic](const auto& entry) { return entry.first == graphic; });
        // A graphic with no recorded place counts as moved and is therefore tested.
        const bool moved = previous == lastPlaces_.end() || previous->second != place;
        const bool wasCulled = std::find(culled_.begin(), culled_.end(), graphic) != culled_.end();
        // An unmoved graphic under an unchanged clip keeps its last answer. Any other is culled if
        // the clip is invalid or does not overlap it.
        const bool cull =
            onlyMoved && !moved ? wasCulled : !lastClipRectValid_ || !lastClipRect_.Overlaps(place);
        if (cull)
            culled.push_back(graphic);
    }
    // Replaced only after the loop, which still reads the old lists; graphics no longer found drop
    // out here.
    lastPlaces_ = std::move(places);
    culled_ = std::move(culled);
}

bool RectMaskCulling::IsCulled(const Engine::Graphic& graphic) const {
    return std::find(culled_.begin(), culled_.end(), &graphic) != culled_.end();
}

} // namespace Quorvanel::Common
