#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// The builders of the bracket's template "TournamentTreeView": the header (qualification, matchup and
// waiting panels), the three knock-out columns with their nodes, the explanations and the start button,
// laid out for the 1080 x 1920 reference of the UI root.
struct TournamentTreeViewTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
