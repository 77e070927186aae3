#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Marks its object as skipped by the localization checks.
class BaseIgnoreLocalizationUnitTest : public Engine::Component {
public:
    virtual bool IsIgnored() const { return true; }
};

} // namespace Quorvanel::Common
