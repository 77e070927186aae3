#pragma once

#include "engine/core/Event.h"

#include <exception>
#include <vector>

namespace Quorvanel::Common {

// An event whose handlers are called one by one with their failures collected, so one failing
// handler cannot keep the others (or the save around them) from running. Its owner raises it;
// everyone else sees the subscribe-only Engine::EventSource<>.
class SaveEvent : public Engine::Event<> {
public:
    // Calls every handler in subscription order on a snapshot of the list; returns the failures.
    std::vector<std::exception_ptr> InvokeCollectingFailures() const {
        std::vector<std::exception_ptr> failures;
        InvokeEach([&failures](std::exception_ptr failure) { failures.push_back(std::move(failure)); });
        return failures;
    }
};

} // namespace Quorvanel::Common
