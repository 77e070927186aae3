#pragma once

#include "framework/tools/TemplateKey.h"

namespace Quorvanel::Zolto {

// The small templates the game screen's animations instantiate: the skip button of the end-of-match
// XP animation.
struct GameScreenEffects {
    static inline const Common::TemplateKey SKIP_BUTTON_PATH{"XpSkipButton"};

    static void RegisterTemplates();
};

} // namespace Quorvanel::Zolto
