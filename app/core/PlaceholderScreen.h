#pragma once

#include "framework/ui/BaseScreen.h"

namespace Quorvanel::Zolto {

// The screen shown after start-up until the home screen exists. It lets the gradient background
// behind the screens show through.
class PlaceholderScreen : public Common::BaseScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "PlaceholderScreen";
    static void RegisterTemplate();
};

} // namespace Quorvanel::Zolto
