#pragma once

namespace Quorvanel::Zolto {

// The "RewardFastAnim" template: an object over the whole UI that takes no touches, with its own
// coin wallet (top right) and event-point counter (top left), both hidden until used, and their
// particle bursts.
struct RewardFastAnimTemplate {
    static void Register();
};

} // namespace Quorvanel::Zolto
