#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The base of the components that re-skin one graphic for an event: screens are authored with
// neutral graphics and these apply an edition's colours and images by its bare id. A disabled
// component shows what its graphic had when it was created, for good.
class BaseUpdatableWithEventDesign : public Engine::Component {
public:
    // The edition set by the screen, else the current one.
    std::optional<std::string> EventID() const;
    void SetEventID(std::optional<std::string> eventID) { eventID_ = std::move(eventID); }

    // Applies the design of EventID (none without an edition); nothing once disabled.
    void UpdateDesign();
    void Disable();
    bool IsDisabled() const { return isDisabled_; }

    // Applies the design when the events are on.
    void Start() override;

protected:
    // The bare id of the event to show, or none.
    virtual void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) = 0;
    virtual void OnBecomesDisabled() = 0;

private:
    bool isDisabled_ = false;
    std::optional<std::string> eventID_;
};

} // namespace Quorvanel::Zolto
