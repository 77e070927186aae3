#pragma once

#include <glm/glm.hpp>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class IReadOnlyTournamentMatchup;
class IReadOnlyTournamentUser;

// The split of a versus bar and the fills of the score bars, shared by the road, the game screen and
// the end-of-game popup.
struct TournamentMatchupViewTools {
    static constexpr float SPACE_BETWEEN_SCORE_AND_PROGRESS_BAR_BORDER = 25.0f;
    static constexpr int MAX_SCORE_DELTA_TO_REACH_PROGRESS_BAR_EXTREMITY = 150;

    // The maximum anchor of the local player's fill: (0.5, 1) for a tie; else the lead mapped from
    // -150..150 onto margin..1 - margin, where the margin keeps the smaller score's text inside the bar.
    static glm::vec2 ComputeAnchorMax(int opponentScore, int localUserScore,
                                      Engine::RectTransform* fillBarParent, Engine::Text* localUserScoreText);
    static glm::vec2 ComputeAnchorMax(int opponentScore, int localUserScore, float margin);
    // score / goal clamped to 0..1; 0 when the goal is 0 or less.
    static float Fill(int score, int goal);
    static float Fill(float score, int goal);
    // Rounds to the nearest integer, halves to even, as the count-ups show their values.
    static int RoundHalfToEven(float value);
    // The matchup's local player and the other side; false, with both null, unless both exist.
    static bool TryGetPlayers(const IReadOnlyTournamentMatchup* matchup,
                              const IReadOnlyTournamentUser*& local, const IReadOnlyTournamentUser*& other);
};

} // namespace Quorvanel::Zolto
