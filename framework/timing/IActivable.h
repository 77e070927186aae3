/*
 * Splits an active flag into a read-only interface and one that can also set it.
 */
#pragma once

namespace Quorvanel::Common {

class IReadOnlyActivable {
public:
    virtual ~IReadOnlyActivable() = default;
    virtual bool IsActive() const = 0;
};

class IActivable : public IReadOnlyActivable {
public:
    virtual void SetIsActive(bool active) = 0;
};

} // namespace Quorvanel::Common
