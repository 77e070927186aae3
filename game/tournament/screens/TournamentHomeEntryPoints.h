#pragma once

#include <memory>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

class TournamentTabTooltip;

// The tournament's ways in from the home's main page: the large button with the player's round, the small
// button with its countdown, their badges, the opponent's tooltip above the bottom bar and the rules button.
struct TournamentHomeEntryPoints {
    static constexpr const char* WIDGET_NAME = "tournamentEntryPoints";

    // Adds them to every main page built from now on.
    static void Install();
    static void Build(Engine::SceneObject* page, Engine::Button* play);
    // The home opening's set-up of the opponent's tooltip above the bottom bar.
    static std::shared_ptr<TournamentTabTooltip> TabTooltip();
};

} // namespace Quorvanel::Zolto
