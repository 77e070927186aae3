#pragma once

#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class TournamentUserView;

// The builders of the bracket's template "TournamentTreeView": the header (qualification, matchup and
// waiting panels), the three knock-out columns with their nodes, the explanations and the start button,
// laid out for the 1080 x 1920 reference of the UI root.
struct TournamentTreeViewTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
    // A player of a header: avatar, name and the game slots under it; `mirrored` puts the avatar on the
    // right. Also the home button's players.
    static TournamentUserView* BuildHeaderPlayer(Engine::SceneObject* parent, const char* name,
                                                 glm::vec2 centre, bool mirrored, bool local);
};

} // namespace Quorvanel::Zolto
