#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/tutorial/WaitActionType.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One step of a tutorial turn: its dialogue, the areas shown to the eye and the action that ends it.
struct TutorialStep {
    static constexpr const char* TOO_LONG_WARNING =
        "The tracker description {0} is too long, it must not exceed {1} characters. Please shorten it or "
        "it will be truncated";

    std::string trackerDescription;
    std::string message;
    std::string localizationKey;
    WaitActionType action = WaitActionType::NONE;
    std::vector<std::string> highLightAreaNames;
    int maxTrackerCharacters = 35;

    // The description as analytics names the step: cut to maxTrackerCharacters, with the warning of
    // ThrowWarningIfDescriptionIsTooLong on every read.
    std::string TrackerDescription() const;
    // Warns when the description is longer than the limit; never throws.
    void ThrowWarningIfDescriptionIsTooLong() const;
};

QUORVANEL_SERIALIZE_RECORD(TutorialStep, trackerDescription, message, localizationKey, action,
                           highLightAreaNames, maxTrackerCharacters)

} // namespace Quorvanel::Zolto
