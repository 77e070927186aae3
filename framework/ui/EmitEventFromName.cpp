/*
 * Looks up callbacks by name in a map built by SetEvents, and runs them when EmitEvent is called
 * directly or through a message.
 */
#include "framework/ui/EmitEventFromName.h"

#include "framework/tools/Log.h"

#include <any>

namespace Quorvanel::Common {

void EmitEventFromName::SetEvents(std::vector<NamedEvent> events) {
    allEvents_ = std::move(events);
    namesToEvents_.clear();
    for (const auto& named : allEvents_) {
        if (namesToEvents_.contains(named.name))
            Log::Warning("Several events have the same name (\"" + named.name +
                         "\") erase previous by the new one");
        namesToEvents_[named.name] = named.event;
    }
}

void EmitEventFromName::EmitEvent(const std::string& name) {
    auto it = namesToEvents_.find(name);
    if (it == namesToEvents_.end()) {
        Log::Exception("Event with name \"" + name + "\" not found");
        return;
    }
    // An entry may hold no callback, and calling an empty std::function would throw.
    if (it->second)
        it->second();
}

bool EmitEventFromName::OnMessage(const std::string& name, const std::any& argument) {
    if (name != "EmitEvent")
        return false;
    // any_cast matches the exact type, so a const char* argument fires nothing, yet the message
    // still counts as handled.
    if (const auto* eventName = std::any_cast<std::string>(&argument))
        EmitEvent(*eventName);
    return true;
}

} // namespace Quorvanel::Common
