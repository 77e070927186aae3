#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Always valid: it carries the rewards of its row.
class GeneralWeMissYouGetReward1NotifConfig final : public LocalNotifConfigBase {
public:
    GeneralWeMissYouGetReward1NotifConfig() : LocalNotifConfigBase("GeneralWeMissYouGetReward1NotifConfig") {}
    std::string Feature() const override { return "General"; }
};

} // namespace Quorvanel::Zolto
