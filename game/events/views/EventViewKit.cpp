/*
 * Builds the pieces shared by the event screens from the theme's panels and boxes, and attaches
 * the components that recolour or re-image them in an event's design. The view builders return a
 * view whose image or renderer reference is already filled, so callers only have to store it.
 * PopupPanel returns the panel itself, as the parent for the popup's contents.
 */
#include "game/events/views/EventViewKit.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/UpdateImageColorWithEventDesign.h"
#include "game/events/UpdateImageSpriteWithEventDesign.h"
#include "game/events/UpdateTMPTextColorWithEventDesign.h"
#include "game/events/UpdateTMPTextSpriteAssetWithEventDesign.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <memory>

namespace Quorvanel::Zolto {

using Tournament = TournamentUiKit;

Engine::Button* EventViewKit::Button(Engine::SceneObject* parent, const std::string& name,
                                     const std::string& label, Engine::Color background, glm::vec2 centre,
                                     glm::vec2 size, float fontSize) {
    return UiTheme::Button(parent, name, label, background, Engine::Color::White(), fontSize, centre, size);
}

Engine::Image* EventViewKit::Avatar(Engine::SceneObject* parent, glm::vec2 centre, float size) {
    return Tournament::Avatar(parent, centre, size, Gold());
}

// All measures scale with `size`. At 200 the panel has a corner of 40, the die box is 160 wide,
// and `half` is 72, giving a face 144 wide.
SimpleDiceSkinView* EventViewKit::DiceSkinView(Engine::SceneObject* parent, const std::string& name,
                                               glm::vec2 centre, float size) {
    Engine::Image* face = Panel(parent, name, centre, {size, size}, Card(), size * 0.2f);
    Engine::SceneObject* die = Box(&face->Owner(), "Die", {0, 0}, {size * 0.8f, size * 0.8f});
    // A flat square face in the skin's colour.
    const float half = size * 0.36f;
    auto mesh = std::make_shared<Engine::Mesh>("EventDieFace");
    // The corners run bottom left, top left, top right, bottom right. The UVs follow the same
    // order, so the whole texture covers the face once; keep the two lists in step.
    mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    die->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // The view sits on the panel while the mesh filter and renderer sit together on the die, so
    // the view needs this reference to reach the renderer.
    auto* view = face->Owner().AddComponent<SimpleDiceSkinView>();
    view->diceSkinMeshRenderer =
        Engine::WeakRef<Engine::MeshRenderer>(die->AddComponent<Engine::MeshRenderer>());
    return view;
}

SimpleAvatarView* EventViewKit::AvatarView(Engine::SceneObject* parent, const std::string& name,
                                           glm::vec2 centre, float size) {
    Engine::SceneObject* holder = Box(parent, name, centre, {size, size});
    auto* view = holder->AddComponent<SimpleAvatarView>();
    view->avatarImage = Engine::WeakRef<Engine::Image>(Avatar(holder, {0, 0}, size));
    return view;
}

// Built from back to front: backdrop, event art, panel. The popup's contents belong under the
// returned panel, not under `root`.
Engine::SceneObject* EventViewKit::PopupPanel(Engine::SceneObject* root, glm::vec2 size) {
    Engine::Image* backdrop = Panel(root, "Backdrop", {0, 0}, {1400, 2600}, UiTheme::Veil());
    backdrop->raycastTarget = true; // touches outside the panel go nowhere
    // the event's Background image, faint over the dimmed screen; the default one as authored
    Engine::Image* art =
        Panel(root, "EventBackground", {0, 0}, {1400, 2600}, Engine::Color(1, 1, 1, 0.4f), 0);
    // The art lies over the backdrop and covers the same area, so it lets touches through for the
    // backdrop to catch.
    art->raycastTarget = false;
    // The default sprite is set first, so the art has an image before any event design is applied.
    art->sprite = EventDesignResources::LoadDefaultSprite(EventSpriteType::Background);
    art->Owner().AddComponent<UpdateImageSpriteWithEventDesign>()->eventSpriteType =
        EventSpriteType::Background;
    Engine::Image* panel = Panel(root, "Panel", {0, 0}, size, Deep(), 48);
    panel->raycastTarget = true;
    Dress(*panel, EventColorType::CommonProgression_DarkColor);
    // Placed from the panel's own size. For a 900 by 1200 panel the centre is at y 576, so the
    // stripe spans 566 to 586, 14 below the top edge. Its width is 804, leaving 48 on each side,
    // the same as the panel's corner radius.
    Engine::Image* header =
        Panel(&panel->Owner(), "Header", {0, size.y / 2 - 24}, {size.x - 96, 20}, Engine::Color::White(), 10);
    header->raycastTarget = false;
    header->Owner().AddComponent<UpdateImageSpriteWithEventDesign>()->eventSpriteType =
        EventSpriteType::Header;
    return &panel->Owner();
}

// The image's present colour is taken as the default, so the final authored colour has to be set
// before this call.
void EventViewKit::Dress(Engine::Image& image, EventColorType type) {
    auto* design = image.Owner().AddComponent<UpdateImageColorWithEventDesign>();
    design->eventColorType = type;
    design->defaultColor = image.color;
}

void EventViewKit::Dress(Engine::Text& text, EventColorType type) {
    text.Owner().AddComponent<UpdateTMPTextColorWithEventDesign>()->eventColorType = type;
}

void EventViewKit::DressEventPointIcons(Engine::Text& text) {
    text.Owner().AddComponent<UpdateTMPTextSpriteAssetWithEventDesign>();
}

} // namespace Quorvanel::Zolto
