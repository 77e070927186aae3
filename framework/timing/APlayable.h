#pragma once

#include "framework/timing/BasicPlayable.h"

namespace Quorvanel::Common {

struct PlainPlayableBase {};

// A playable on a plain object; its owner calls OnDestroy when it is done with it.
class APlayable : public BasicPlayable<PlainPlayableBase> {
public:
    virtual void OnDestroy() { DropStateSubscribers(); }
};

} // namespace Quorvanel::Common
