#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// Where screen views and popup openings are reported. The app points these at the analytics
// manager once it exists; unset, reports go nowhere.
struct UIAnalyticsHooks {
    using Report = std::function<void(const std::string& className, const std::optional<std::string>& name)>;
    static inline Report TrackScreenView;
    static inline Report TrackPopupOpen;
};

} // namespace Quorvanel::Common
