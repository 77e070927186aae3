#pragma once

#include "framework/timing/DateTime.h"

namespace Quorvanel::Zolto {

// The rule the two "mission nearly done" notifications share: a visible mission running and
// progressing has reached the ratio, and the slot comes before its end plus 20 minutes.
class MissionNearToCompleteRule {
public:
    // singlePrecision: the ratio compared as the float it is, else widened to double first.
    static bool AnyMissionNear(const Common::DateTime& slot, double minimumRatio, bool singlePrecision);
};

} // namespace Quorvanel::Zolto
