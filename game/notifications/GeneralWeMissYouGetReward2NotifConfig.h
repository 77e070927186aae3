#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Always valid: it carries the rewards of its row.
class GeneralWeMissYouGetReward2NotifConfig final : public LocalNotifConfigBase {
public:
    GeneralWeMissYouGetReward2NotifConfig() : LocalNotifConfigBase("GeneralWeMissYouGetReward2NotifConfig") {}
    std::string Feature() const override { return "General"; }
};

} // namespace Quorvanel::Zolto
