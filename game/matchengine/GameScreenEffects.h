#pragma once

namespace Quorvanel::Zolto {

// The small templates the game screen's animations instantiate: the skip button of the end-of-match
// XP animation.
struct GameScreenEffects {
    static constexpr const char* SKIP_BUTTON_PATH = "XpSkipButton";

    static void RegisterTemplates();
};

} // namespace Quorvanel::Zolto
