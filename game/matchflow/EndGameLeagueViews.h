#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// The league views of the end-of-match popup, built by the league screens above this library.
// Without an installed set nothing is shown.
class IEndGameLeagueViews {
public:
    virtual ~IEndGameLeagueViews() = default;
    // Fills the league layer of the popup's button after a league match.
    virtual void AddButtonLayer(Engine::SceneObject& /*layer*/) {}
    // Builds the league board in `host`; its ranking movement holds until ReleaseMovement.
    virtual void AddBoard(Engine::SceneObject& /*host*/) {}
    // Builds the global crowns board in `host` after a versus match.
    virtual void AddGlobalBoard(Engine::SceneObject& /*host*/) {}
    // Lets the board's movement start after `seconds`.
    virtual void ReleaseMovement(Engine::SceneObject& /*host*/, float /*seconds*/) {}

    static constexpr const char* SLOT_NAME = "IEndGameLeagueViews";
    static constexpr const char* INSTALLED_BY = "LeaguesManifest";
};

} // namespace Quorvanel::Zolto
