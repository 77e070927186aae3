#pragma once

#include "game/home/screen/BaseAsyncHomeScreenPage.h"

namespace Quorvanel::Zolto {

// A home page whose content comes with a later feature: it shows its frame and loads nothing.
class EmptyHomePage : public BaseAsyncHomeScreenPage {
public:
    void OnPageSelectTransitionEndAsync() override {}
};

} // namespace Quorvanel::Zolto
