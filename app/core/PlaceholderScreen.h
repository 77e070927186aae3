#pragma once

#include "framework/ui/BaseScreen.h"

namespace Quorvanel::Zolto {

// The screen shown after start-up until the home screen exists. It lets the gradient background
// behind the screens show through. Each opening syncs the save to the cloud, as the home screen will.
class PlaceholderScreen : public Common::BaseScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "PlaceholderScreen";
    static void RegisterTemplate();

protected:
    void OnOpened() override;
};

} // namespace Quorvanel::Zolto
