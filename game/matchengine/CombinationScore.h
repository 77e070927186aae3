#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "game/presentation/UiTheme.h"
#include "game/rules/DiceCombinationType.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Sequence;
}

namespace Quorvanel::Common {
class PlayerProgressionIndicator;
class Sound;
} // namespace Quorvanel::Common

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;

// One side's cell of a scorecard row: what the box would score from the current dice while the
// local side may fill it, the score written once filled, a colour blink on the box filled last and
// the +100 badge. An opponent's cell stays frozen from the match's start until the save animation
// of its own box has shown the opponent's choice.
class CombinationScore : public Engine::Component {
public:
    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<GameController> gameController;
    DiceCombinationType type = DiceCombinationType::None;
    Engine::WeakRef<Engine::Text> selectedScore;
    Engine::WeakRef<Engine::Text> validatedScore;
    Engine::WeakRef<Engine::SceneObject> zoltoBonusContainer;
    bool onlyShowWhenSaved = false;
    bool isOpponentCell = false;
    Engine::Color scoreColorBlinkTarget{UiTheme::Gold()};
    float scoreColorBlinkDelay = 0.0f;
    float scoreColorBlinkDuration = 1.0f;
    int scoreColorBlinkRepeat = 4;
    float boxToScoreAnimationDuration = 0.5f;
    Engine::Ease boxToScoreAnimationEasing = Engine::Ease::InOutQuint;
    float scoreFadeOutDuration = 0.15f;
    Engine::Ease scoreFadeOutEasing = Engine::Ease::Linear;
    // The length of the cell's scoring clip, whose end starts the points' flight.
    static constexpr float SCORING_CLIP_SECONDS = 0.3f;

    DiceCombinationType GetCombinationType() const { return type; }
    bool IsBlinking() const { return blinking_; }
    bool IsFrozen() const { return frozen_; }
    void UpdateView();
    void Freeze() { frozen_ = true; }
    void UnFreeze();
    // The save of this cell's box added the points: they show on the cell, then fly to the
    // side's score, which counts up. False (and nothing shown) for 0 points.
    bool TryPlayScoringAnimation(int points);
    void OnScoringAnimationCompleted();
    Engine::SceneObject* FlyingScore() const { return fxScore_.Get(); }

    // The end-of-match XP stars of the local player's cells. The length of the star's show clip.
    static constexpr float STAR_CLIP_SECONDS = 0.35f;
    // The star of a won box: a badge on the top left corner of a player cell (130 wide).
    static constexpr glm::vec2 STAR_BADGE_CENTRE{-50, 18};
    static constexpr float STAR_BADGE_SIZE = 40;
    // After the delay a won box plays the sound and shows its star; a lost box dims. The callback runs
    // once: with true at the end of the star's show, with false when the cell is destroyed before (the
    // screen left), so the caller stops waiting for a star that will never fly. Throws
    // Engine::InvalidOperationException on an opponent cell.
    void ShowXpWinner(float delay, bool winner, const Common::Sound* sound,
                      std::function<void(bool starShown)> callback);
    void OnShowStarAnimationCompleted();
    // The star's flight into the XP bar's icon, which then punches. Throws on an opponent cell.
    std::shared_ptr<Engine::Sequence> CollectStar(Common::PlayerProgressionIndicator& indicator,
                                                  float duration, const Common::Sound* sound);
    void PlayPerfect();
    Engine::SceneObject* Star() const { return star_.Get(); }
    bool IsShowingLostXp() const { return lostXp_; }
    // The sound the last ShowXpWinner was given.
    const Common::Sound* XpSound() const { return xpSound_; }
    bool IsPerfect() const { return perfect_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndStarWait(bool starShown);
    void GameController_OnGameStart();
    void Attach();
    void Detach();
    void DetachDice();
    void StartBlink();
    void StopBlink();

    Engine::WeakRef<Engine::SceneObject> fxScore_;
    Engine::Task<void> ShowXpAfter(float delay, bool winner, const Common::Sound* sound);
    void ShowStar();

    std::shared_ptr<Engine::Tween> flight_;
    Engine::WeakRef<Engine::SceneObject> star_;
    std::function<void(bool starShown)> starCallback_;
    const Common::Sound* xpSound_ = nullptr;
    bool lostXp_ = false;
    bool perfect_ = false;
    bool frozen_ = false;
    bool blinking_ = false;
    double blinkElapsed_ = 0;
    Engine::Color blinkFrom_;
    std::vector<Engine::Subscription> sideSubscriptions_;
    std::vector<Engine::Subscription> diceSubscriptions_;
    Engine::Subscription gameStarted_;
};

} // namespace Quorvanel::Zolto
