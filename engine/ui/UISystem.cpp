/*
 * Builds the per-frame list of UI graphics and serves hit tests and drawing from it. Refresh
 * gathers the root canvases, lays them out and walks their trees with a Collector, which passes
 * matrix, alpha, clip and raycast flags down and appends to the static items_. A nested canvas
 * that overrides sorting is queued as a draw root of its own, which keeps the list in drawing
 * order. RaycastAll reads the list as it stands, so a caller that needs this frame's state calls
 * EnsureFresh first, whereas BuildDrawList refreshes by itself.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Application.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/FrameHook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// What a node inherits from its ancestors. It is passed by value, so a change made for one subtree
// does not reach its siblings.
struct VisitState {
    glm::mat3 matrix{1.0f};
    float alpha = 1.0f;
    // No value means no clipping at all; nested masks narrow it by intersection.
    std::optional<UIRect> clip;
    bool blocks = true;
    bool interactable = true;
    bool raycastable = true;
    float scale = 1.0f;
};

// A subtree waiting for its turn, with the state inherited at the place where it was found.
// Between equal layer and order, the lower discovery number draws first.
struct DrawRoot {
    SceneObject* object;
    VisitState state;
    int layer;
    int order;
    size_t discovery;
};

// All four corners are transformed because a rotation can make any of them the extreme: a 2 by 2
// square turned by 45 degrees has bounds about 2.83 wide.
UIRect Bounds(const glm::mat3& m, const UIRect& r) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 p : {r.min(), r.max(), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMin())}) {
        const glm::vec2 w(m * glm::vec3(p, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return UIRect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

class Collector {
public:
    std::vector<UIFrameItem>& items;
    std::vector<DrawRoot>& pending;
    size_t& discovery;

    // Appends the object's graphic before visiting the children, so children lie above their
    // parent and later siblings above earlier ones. isDrawRoot keeps a canvas taken from the queue
    // from being queued again.
    void Visit(SceneObject& object, VisitState state, bool isDrawRoot) {
        if (!object.ActiveSelf() || object.IsDestroying())
            return;
        // one scan of the components finds everything the pass needs
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        for (Component* component : object.Components()) {
            if (!rect)
                if ((rect = ComponentCast<RectTransform>(component)))
                    continue;
            if (auto* g = ComponentCast<Graphic>(component)) {
                // The first enabled graphic wins, whereas for the other kinds the first component
                // found is kept whatever its state.
                if (!graphic && g->Enabled())
                    graphic = g;
                continue;
            }
            if (!canvas)
                if ((canvas = ComponentCast<Canvas>(component)))
                    continue;
            if (!group)
                if ((group = ComponentCast<CanvasGroup>(component)))
                    continue;
            if (!mask)
                if ((mask = ComponentCast<Mask>(component)))
                    continue;
            if (!rectMask)
                if ((rectMask = ComponentCast<RectMask2D>(component)))
                    continue;
            if (!raycaster)
                raycaster = ComponentCast<GraphicRaycaster>(component);
        }
        if (canvas) {
            if (!canvas->Enabled())
                return;
            // Queued before this object's own matrix and group are applied, because its later
            // visit as a draw root applies them; doing it here as well would count them twice.
            if (!isDrawRoot && canvas->overrideSorting) {
                pending.push_back({&object, state, Canvas::SortingLayerIndex(canvas->sortingLayerName),
                                   canvas->sortingOrder, discovery++});
                return;
            }
            if (raycaster)
                state.raycastable = raycaster->Enabled();
        }
        if (rect) {
            state.matrix = state.matrix * rect->LocalMatrix();
            rect->NotifyIfDimensionsChanged();
        }
        if (group && group->Enabled()) {
            // Alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25; a group that ignores
            // its parents starts again from its own values.
            state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
            state.blocks =
                group->ignoreParentGroups ? group->blocksRaycasts : state.blocks && group->blocksRaycasts;
            state.interactable =
                group->ignoreParentGroups ? group->interactable : state.interactable && group->interactable;
        }
        // A Mask needs an enabled graphic on the same object; without one it neither clips nor
        // hides.
        const bool masking = mask && mask->Enabled() && graphic;
        if (graphic) {
            UIFrameItem item;
            item.graphic = graphic;
            // This is still the ancestors' clip. The object's own mask is added further down, so
            // it limits the children but not this graphic.
            item.context = {state.matrix, state.alpha, graphic->maskable ? state.clip : std::nullopt,
                            state.scale, nullptr};
            item.visible = !masking || mask->showMaskGraphic;
            item.blocksRaycasts = state.blocks;
            item.interactable = state.interactable;
            item.raycastable = state.raycastable;
            item.localRect = rect ? rect->Rect() : UIRect{};
            items.push_back(item);
        }
        if (rect) {
            std::optional<UIRect> ownClip;
            if (rectMask && rectMask->Enabled()) {
                UIRect r = rect->Rect();
                // Padding moves the edges inwards in the order left, bottom, right, top; a
                // negative value enlarges the area.
                r = UIRect::MinMax(r.xMin() + rectMask->padding.x, r.yMin() + rectMask->padding.y,
                                   r.xMax() - rectMask->padding.z, r.yMax() - rectMask->padding.w);
                ownClip = Bounds(state.matrix, r);
            } else if (masking) {
                ownClip = Bounds(state.matrix, rect->Rect());
            }
            if (ownClip)
                state.clip = state.clip ? state.clip->Intersect(*ownClip) : *ownClip;
        }
        const size_t count = object.ChildCount();
        for (size_t i = 0; i < count; ++i) {
            if (SceneObject* child = object.GetChild(i))
                Visit(*child, state, false);
        }
    }
};

// Does not test whether a canvas is enabled; Refresh leaves disabled ones out.
void CollectCanvasRoots(SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveSelf())
        return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        out.push_back(canvas);
        return; // nested canvases are drawn from their root
    }
    const size_t count = object.ChildCount();
    for (size_t i = 0; i < count; ++i)
        if (SceneObject* child = object.GetChild(i))
            CollectCanvasRoots(*child, out);
}

FrameHook& Hook() {
    static FrameHook hook;
    return hook;
}

} // namespace

std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> roots;
    for (SceneObject* root : Scene::Instance().RootObjects())
        CollectCanvasRoots(*root, roots);
    return roots;
}

void UISystem::EnsureHooked() {
    if (Hook().Ensure(Application::Instance().OnLateUpdate(), [] { Refresh(); })) {
        // the application was reset: the last frame's graphics are gone
        items_.clear();
        refreshedFrame_ = -1;
    }
}

void UISystem::EnsureFresh() {
    if (refreshedFrame_ != Application::Instance().FrameCount())
        Refresh();
}

void UISystem::Refresh() {
    // Stamped before the work, so an EnsureFresh call made during the pass returns at once instead
    // of starting another one.
    refreshedFrame_ = Application::Instance().FrameCount();
    items_.clear();
    const auto roots = RootCanvases();
    std::vector<DrawRoot> pending;
    size_t discovery = 0;
    for (Canvas* canvas : roots) {
        if (!canvas->Enabled() || canvas->Owner().IsDestroying())
            continue;
        LayoutRebuilder::RebuildTree(canvas->Owner());
        VisitState state;
        state.scale = canvas->ScaleFactor();
        pending.push_back({&canvas->Owner(), state, Canvas::SortingLayerIndex(canvas->sortingLayerName),
                           canvas->sortingOrder, discovery++});
    }
    // Draw roots (root canvases and nested override-sorting canvases) in sorting order; nested
    // ones found while collecting join the queue and are sorted in before the next is drawn.
    while (true) {
        // Searched anew each round because Visit may add entries. With roots at orders 0 and 10 in
        // one layer, a nested canvas of order 5 found under the first is drawn between them.
        auto next = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (next == pending.end() || std::tie(it->layer, it->order, it->discovery) <
                                             std::tie(next->layer, next->order, next->discovery))
                next = it;
        }
        if (next == pending.end())
            break;
        // Copied out before the erase, since Visit pushes into pending and may reallocate it.
        DrawRoot root = *next;
        pending.erase(next);
        Collector collector{items_, pending, discovery};
        RectTransform::BeginCachedPass();
        collector.Visit(*root.object, root.state, true);
        RectTransform::EndCachedPass();
    }
}

// Walks from the end, where the item drawn last lies in front. Flags, clip and local rectangle are
// tested first, so only the remaining candidates reach the graphic's own Raycast.
std::vector<Graphic*> UISystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<Graphic*> hits;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const UIFrameItem& item = *it;
        if (!item.raycastable || !item.blocksRaycasts || !item.graphic->raycastTarget)
            continue;
        if (!item.graphic->IsActiveAndEnabled() || item.graphic->IsDestroyed())
            continue;
        if (item.context.clip && !item.context.clip->Contains(screenPoint))
            continue;
        const glm::mat3& m = item.context.localToWorld;
        // A rectangle flattened to zero on one axis has no inverse matrix, so it cannot be hit.
        if (std::abs(glm::determinant(m)) < 1e-12f)
            continue;
        // Testing in local space keeps the result exact for rotated rectangles.
        const glm::vec2 local(glm::inverse(m) * glm::vec3(screenPoint, 1.0f));
        if (!item.localRect.Contains(local))
            continue;
        if (item.graphic->Raycast(screenPoint))
            hits.push_back(item.graphic);
    }
    return hits;
}

Graphic* UISystem::Raycast(glm::vec2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

// Climbs from the object upwards and stops at the first enabled group that decides: a
// non-interactable one gives false, one that ignores its parents gives true. It does not use the
// frame's list.
bool UISystem::IsInteractableInHierarchy(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    }
    return true;
}

void UISystem::BuildDrawList(DrawList& list) {
    // Runs even if the pass already ran in this frame, so changes made since then are drawn.
    Refresh();
    list.width = Screen::Width();
    list.height = Screen::Height();
    for (const UIFrameItem& item : items_) {
        if (!item.visible)
            continue;
        // Copied so that the pointer to the caller's list is not left behind in the stored items.
        DrawContext context = item.context;
        context.list = &list;
        item.graphic->Draw(context);
    }
}

} // namespace Engine
