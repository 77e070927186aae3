/*
 * Gives a step's description cut to its limit, logging a warning first when text will be lost.
 */
#include "game/tutorial/TutorialStep.h"

#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

std::string TutorialStep::TrackerDescription() const {
    ThrowWarningIfDescriptionIsTooLong();
    // A negative limit becomes 0 and yields an empty text; cast directly to size_t it would turn
    // huge and cut nothing.
    const auto limit = static_cast<std::size_t>(std::max(maxTrackerCharacters, 0));
    return trackerDescription.size() <= limit ? trackerDescription : trackerDescription.substr(0, limit);
}

void TutorialStep::ThrowWarningIfDescriptionIsTooLong() const {
    if (static_cast<long long>(trackerDescription.size()) > maxTrackerCharacters)
        Common::Log::Warning(
            fmt::format(fmt::runtime(TOO_LONG_WARNING), trackerDescription, maxTrackerCharacters));
}

} // namespace Quorvanel::Zolto
