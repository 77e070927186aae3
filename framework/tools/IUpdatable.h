#pragma once

namespace Quorvanel::Common {

// An object that UpdateService calls once per frame.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

} // namespace Quorvanel::Common
