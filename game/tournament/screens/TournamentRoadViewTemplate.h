#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class BaseTournamentView;
class TournamentRoadUserView;

// The builders of the road's template "TournamentRoadView", of its strips and reward steps, and of the
// player views other tournament templates reuse; laid out for the 1080 x 1920 reference of the UI root
// (the road fills the home's page between its bars).
struct TournamentRoadViewTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
    // A player's block: avatar, name, score and game checkboxes; `mirrored` puts the avatar on the right.
    static TournamentRoadUserView* BuildUserView(Engine::SceneObject* parent, const char* name, float x,
                                                 bool mirrored, bool local);
    // The gold start button with its game counter, ad mark and timer area, near the page's bottom.
    static void BuildStartButton(Engine::SceneObject* root, BaseTournamentView* view);
};

} // namespace Quorvanel::Zolto
