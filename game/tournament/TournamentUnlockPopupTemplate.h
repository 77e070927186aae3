#pragma once

#include "framework/tools/TemplateKey.h"

namespace Quorvanel::Zolto {

// The template "TournamentUnlockPopup": the framework's unlock popup announcing the tournament, with a
// view button ("View") and a later button ("Later"). Its shown flag is saved under the template's name.
class TournamentUnlockPopupTemplate {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentUnlockPopup"};

    // Registers the template's builder; registering again replaces it.
    static void Register();
};

} // namespace Quorvanel::Zolto
