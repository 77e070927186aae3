#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "game/matchengine/GameScreen.h"
#include "game/tournament/TournamentRound.h"

#include <optional>

namespace Quorvanel::Zolto {

class TournamentPlayerInfosIndicator;

// The screen of tournament games: the match without an opponent side, the tournament's progress
// indicator in the opponent's place, the tournament's analytics context while it lives, and each game
// opened by the round's intro, or by a short banner while the player chains games from the end-of-game
// popup.
class TournamentGameScreen : public GameScreen {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentGameScreen"};

    Engine::WeakRef<TournamentPlayerInfosIndicator> qualificationIndicator;
    Engine::WeakRef<TournamentPlayerInfosIndicator> matchupIndicator;
    // The player's own score header of the match; hidden, and left out of the box flight, while a
    // tournament indicator shows.
    Engine::WeakRef<Engine::SceneObject> classicIndicator;

    static bool IsChainingGames() { return isChainingGames_; }
    // Ends the run of chained games: the next tournament game opens with the round's intro again.
    void NoLongerChainingGames() { isChainingGames_ = false; }
    static void ResetForTests() { isChainingGames_ = false; }
    const std::optional<TournamentRound>& CurrentRound() const { return currentRound_; }

    void Start() override;
    void OnDestroy() override;

protected:
    GameMode Mode() const override { return GameMode::Tournament; }
    void OnOpening() override;

private:
    void ChooseIndicator();
    void ShowClassic(const char* reason);
    // Shows one indicator (a tournament one, or the classic with none) and gives the player's score to it
    // alone, so the box flight lands there.
    void ShowIndicator(TournamentPlayerInfosIndicator* shown);
    Engine::Task<void> PlayOpening();

    static inline bool isChainingGames_ = false;
    std::optional<TournamentRound> currentRound_;
};

} // namespace Quorvanel::Zolto
