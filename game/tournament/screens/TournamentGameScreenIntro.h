#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/tournament/TournamentRoundType.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class IReadOnlyTournamentMatchup;

// The overlays that open a tournament game: the round's intro (the qualification target, or the player
// against his opponent) for the first game of a run, and the short banner "round, game n/N" for each game
// chained after it. Each draws its content at once, opens, holds 1 s, closes and destroys itself.
class TournamentGameScreenIntro : public Engine::Component {
public:
    static constexpr const char* BANNER_NAME = "TournamentGameScreenBanner";
    static constexpr const char* INTRO_NAME = "TournamentGameScreenIntro";
    static constexpr double OPEN_SECONDS = 0.35;
    static constexpr double HOLD_SECONDS = 1.0;

    static TournamentGameScreenIntro* PlayBanner(Engine::SceneObject* parent, TournamentRoundType type,
                                                 int gameToPlay, int currentGame);
    static TournamentGameScreenIntro* PlayQualification(Engine::SceneObject* parent, int gameToPlay,
                                                        const IReadOnlyTournamentMatchup& matchup);
    static TournamentGameScreenIntro* PlayMatchup(Engine::SceneObject* parent, int gameToPlay,
                                                  const IReadOnlyTournamentMatchup& matchup,
                                                  TournamentRoundType type);

    // The round's English name, used when its "RoundType{0}" term has no translation ("Quarter-final").
    static std::string RoundNameFallback(TournamentRoundType type);
    // The round's name on the overlays: the translation of "RoundType{0}", else the English name.
    static std::string RoundName(TournamentRoundType type);

private:
    Engine::Task<void> Run();
};

} // namespace Quorvanel::Zolto
