#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Quorvanel::Common {

struct NamedEvent {
    std::string name;
    std::function<void()> event;
};

// Fires wired events by name (animation events call EmitEvent with the name).
class EmitEventFromName : public Engine::Component {
public:
    // Replaces the events and rebuilds the name map (the later of two equal names wins).
    void SetEvents(std::vector<NamedEvent> events);
    void EmitEvent(const std::string& name);
    bool OnMessage(const std::string& name, const std::any& argument) override;

private:
    std::vector<NamedEvent> allEvents_;
    std::map<std::string, std::function<void()>> namesToEvents_;
};

} // namespace Quorvanel::Common
