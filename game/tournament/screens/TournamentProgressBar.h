#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/tournament/TournamentRoundType.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// The medal bar of the goal popups: one medal per round (qualification, quarter-final, semi-final,
// final), a quarter of the bar each (medal k at 0.25 k), and the final chest at its end. Each medal's
// animator holds its "State" (MedalState) and a child "Medal" with its picture. The bar moves over 1 s of
// game time; the indicator at its end fades out between the last medal and the chest.
class TournamentProgressBar : public Engine::Component {
public:
    static constexpr const char* STATE_PARAMETER = "State";
    static constexpr const char* MEDAL_CHILD = "Medal";
    static constexpr double MOVE_SECONDS = 1.0;
    static constexpr const char* MEDAL_COUNT_ERROR =
        "Must have same amount between images and round steps. Action: serialize more image on "
        "TournamentProgressBar";

    enum class MedalState { Ahead = 0, Current = 1, Lost = 2, Won = 3, PassedBefore = 4 };

    // The filled part: its anchor max x is the ratio.
    Engine::WeakRef<Engine::RectTransform> bar;
    Engine::WeakRef<Engine::Image> indicator;
    std::vector<Engine::WeakRef<Engine::Animator>> medalAnimators;

    static const std::array<TournamentRoundType, 4>& Steps();
    static float GetBarRatioPerStep() { return 0.25f; }

    // Medals before the round passed, the round's current, the later ones ahead; the bar at the medal
    // before the round's (0 for the qualification and the quarter-final).
    void DisplayProgressBefore(TournamentRoundType roundType);
    // The bar moves to the next round's medal (at once for the qualification), which turns won or lost;
    // the callback runs once it is there.
    void ProgressToNext(bool win, std::function<void()> callback);
    // The bar moves to the chest; the callback runs once it is there.
    void ProgressToChest(std::function<void()> callback);
    // The picture of the round's medal; throws Engine::InvalidOperationException for a type that is no step.
    Engine::SpritePtr GetSpriteForRound(TournamentRoundType roundType) const;
    void TestProgressNextWin() { ProgressToNext(true, nullptr); }
    void TestProgressNextLoose() { ProgressToNext(false, nullptr); }

    float Ratio() const;
    MedalState StateOf(TournamentRoundType roundType) const;
    TournamentRoundType NextRoundType() const { return nextRoundType_; }
    bool IsMoving() const { return move_.has_value(); }

    // Checks the medals (throws Engine::InvalidOperationException when there are not four of them).
    void Start() override;
    void Update() override;

private:
    struct Move {
        float from = 0;
        float to = 0;
        double startTime = 0;
        std::function<void()> callback;
    };

    static int IndexOf(TournamentRoundType roundType);
    void SetRatio(float ratio);
    void SetMedalState(int index, MedalState state);
    void MoveTo(float ratio, std::function<void()> callback);
    void MarkNextRound(bool win, const std::function<void()>& callback);

    TournamentRoundType nextRoundType_ = TournamentRoundType::Qualification;
    std::optional<Move> move_;
};

} // namespace Quorvanel::Zolto
