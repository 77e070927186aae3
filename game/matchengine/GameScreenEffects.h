#pragma once

namespace Quorvanel::Zolto {

// The small templates the game screen's animations instantiate: the sparkles that carry the XP
// multiplier to the top bar and the skip button of the end-of-match XP animation.
struct GameScreenEffects {
    static constexpr const char* SPARKLES_PATH = "SparkleParticles";
    static constexpr const char* SKIP_BUTTON_PATH = "XpSkipButton";

    static void RegisterTemplates();
};

} // namespace Quorvanel::Zolto
