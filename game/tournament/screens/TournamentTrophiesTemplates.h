#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// The templates of the monthly trophies: the tournament page's road-and-trophies content, the card of a
// month and the trophy popup; laid out for the 1080 x 1920 reference of the UI root.
struct TournamentTrophiesTemplates {
    static void RegisterAll();
    static Engine::SceneObject* BuildContent(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildMonthCard(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildTrophyPopup(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
