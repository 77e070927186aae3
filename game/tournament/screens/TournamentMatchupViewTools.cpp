#include "game/tournament/screens/TournamentMatchupViewTools.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/RichTextTools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Zolto {

glm::vec2 TournamentMatchupViewTools::ComputeAnchorMax(int opponentScore, int localUserScore,
                                                       Engine::RectTransform* fillBarParent,
                                                       Engine::Text* localUserScoreText) {
    if (opponentScore == localUserScore)
        return {0.5f, 1.0f};
    float margin = 0.0f;
    const Engine::UIRect bar = fillBarParent != nullptr ? fillBarParent->Rect() : Engine::UIRect{};
    const float width = bar.width;
    if (width > 0.0f) {
        // the score text sits in the bar's own space, at its left end
        float textRight = bar.x;
        if (localUserScoreText != nullptr) {
            const Engine::UIRect rect = Common::RichTextTools::GetRectForText(
                *localUserScoreText, std::to_string(std::min(opponentScore, localUserScore)));
            textRight = rect.x + rect.width;
        }
        margin = (textRight - bar.x + SPACE_BETWEEN_SCORE_AND_PROGRESS_BAR_BORDER) / width;
    }
    return ComputeAnchorMax(opponentScore, localUserScore, margin);
}

glm::vec2 TournamentMatchupViewTools::ComputeAnchorMax(int opponentScore, int localUserScore, float margin) {
    if (opponentScore == localUserScore)
        return {0.5f, 1.0f};
    margin = std::clamp(margin, 0.0f, 0.5f);
    const float delta = static_cast<float>(MAX_SCORE_DELTA_TO_REACH_PROGRESS_BAR_EXTREMITY);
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

} // namespace Quorvanel::Zolto
