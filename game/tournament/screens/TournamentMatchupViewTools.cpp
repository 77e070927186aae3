/*
 * Turns a pair of scores into the right edge of a versus bar's fill, a score and a goal into a
 * fill ratio, and a matchup into its two players. The split takes two steps: one overload measures
 * the room the smaller score's text needs and passes it, as a fraction of the bar's width, to the
 * other, which maps the lead. Nothing is kept between calls.
 */
#include "game/tournament/screens/TournamentMatchupViewTools.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/RichTextTools.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Zolto {

glm::vec2 TournamentMatchupViewTools::ComputeAnchorMax(int opponentScore, int localUserScore,
                                                       Engine::RectTransform* fillBarParent,
                                                       Engine::Text* localUserScoreText) {
    if (opponentScore == localUserScore)
        return {0.5f, 1.0f};
    // Without a width there is nothing to divide by below, so the lead is mapped over the whole
    // bar.
    if (fillBarParent == nullptr || fillBarParent->Rect().width <= 0.0f)
        return ComputeAnchorMax(opponentScore, localUserScore, 0.0f);
    const float width = fillBarParent->Rect().width;
    float textRight = 0.0f;
    auto* label = localUserScoreText != nullptr
                      ? localUserScoreText->Owner().GetComponent<Engine::RectTransform>()
                      : nullptr;
    if (label != nullptr) {
        // where the smaller score's text ends, measured from the bar's left end in the bar's own units
        const Engine::UIRect bar = fillBarParent->WorldRect();
        const Engine::UIRect box = label->WorldRect();
        // World units to the bar's own: a bar 400 wide drawn 200 wide gives 2.
        const float toBar = bar.width > 0.0f ? width / bar.width : 1.0f;
        const float textWidth =
            Common::RichTextTools::GetRectForText(*localUserScoreText,
                                                  std::to_string(std::min(opponentScore, localUserScore)))
                .width;
        const float boxScale = label->Rect().width > 0.0f ? box.width / label->Rect().width : 1.0f;
        // Half the text lies right of the label's centre. With that centre 40 world units from the
        // bar's left, text 30 wide, boxScale 0.5 and toBar 2, this is 80 + 15 = 95; on a bar 400
        // wide the margin becomes (95 + 25) / 400 = 0.3.
        textRight = (box.center().x - bar.x) * toBar + textWidth * boxScale * toBar / 2;
    }
    return ComputeAnchorMax(opponentScore, localUserScore,
                            (textRight + SPACE_BETWEEN_SCORE_AND_PROGRESS_BAR_BORDER) / width);
}

glm::vec2 TournamentMatchupViewTools::ComputeAnchorMax(int opponentScore, int localUserScore, float margin) {
    if (opponentScore == localUserScore)
        return {0.5f, 1.0f};
    // Above 0.5 the two ends would cross and a bigger lead would shrink the fill.
    margin = std::clamp(margin, 0.0f, 0.5f);
    const float delta = static_cast<float>(MAX_SCORE_DELTA_TO_REACH_PROGRESS_BAR_EXTREMITY);
    // A lead of 75 gives t = 225 / 300 = 0.75; a margin of 0.1 then puts the edge at 0.1 + 0.75 *
    // 0.8 = 0.7.
    const float t =
        std::clamp((static_cast<float>(localUserScore - opponentScore) + delta) / (2 * delta), 0.0f, 1.0f);
    return {margin + t * (1.0f - 2 * margin), 1.0f};
}

float TournamentMatchupViewTools::Fill(int score, int goal) { return Fill(static_cast<float>(score), goal); }

float TournamentMatchupViewTools::Fill(float score, int goal) {
    if (goal <= 0)
        return 0.0f;
    return std::clamp(score / static_cast<float>(goal), 0.0f, 1.0f);
}

int TournamentMatchupViewTools::RoundHalfToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

bool TournamentMatchupViewTools::TryGetPlayers(const IReadOnlyTournamentMatchup* matchup,
                                               const IReadOnlyTournamentUser*& local,
                                               const IReadOnlyTournamentUser*& other) {
    local = nullptr;
    other = nullptr;
    return matchup != nullptr && matchup->TryGetLocalUserAndOpponent(local, other) && local != nullptr &&
           other != nullptr;
}

} // namespace Quorvanel::Zolto
