/*
 * Told of a pick before its animation starts, and again once it has ended.
 */
#pragma once

namespace Quorvanel::Common {

class IRandomSelectorResultHandler {
public:
    virtual ~IRandomSelectorResultHandler() = default;
    virtual void OnRandomSelected(int random) = 0;
    virtual void OnSelectionAnimationEnded() = 0;
};

} // namespace Quorvanel::Common
