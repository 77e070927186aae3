#pragma once

namespace Quorvanel::Common {
class MissionNotificationView;
}

namespace Quorvanel::Zolto {

// Dresses the missions' progress toasts in the event's design: an event mission's gradient, icon, bar
// and label take the running edition's mission colours and icon; daily and weekly missions keep the
// toast's own look (their design components are switched off when the toast starts).
struct EventMissionToastDesign {
    // Makes every toast of the built-in template wear the design.
    static void Install();
    static void Dress(Common::MissionNotificationView& toast);
};

} // namespace Quorvanel::Zolto
