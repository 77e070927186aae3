#pragma once

#include "framework/timing/DateTime.h"
#include "framework/tools/InitializableAsset.h"

namespace Quorvanel::Common {

// A settings asset that tells a scheduler what time it is, once its asynchronous initialization is done.
class DateTimeProvider : public InitializableAsset {
public:
    // Only once Initialized; before, raises Engine::InvalidOperationException.
    DateTime GetNow() const;

protected:
    virtual DateTime InternalGetNow() const = 0;
};

} // namespace Quorvanel::Common
