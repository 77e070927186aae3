/*
 * Styles a wheel, either plainly or for one selected index.
 */
#pragma once

namespace Quorvanel::Common {

class IStyliser {
public:
    virtual ~IStyliser() = default;
    virtual void ApplyStyle() = 0;
    virtual void ApplyStyleForSelectedChallenge(int selectedIndex) = 0;
};

} // namespace Quorvanel::Common
