/*
 * Supplies the index that a random selection settles on.
 */
#pragma once

namespace Quorvanel::Common {

class IRandomSelector {
public:
    virtual ~IRandomSelector() = default;
    virtual int GetNextRandom() = 0;
};

} // namespace Quorvanel::Common
