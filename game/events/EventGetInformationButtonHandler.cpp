/*
 * Turns a tester's click into one server fetch through EventsManager and writes the answer to the
 * log as JSON, the edition first and its stages after it.
 */
#include "game/events/EventGetInformationButtonHandler.h"

#include "framework/tools/Log.h"
#include "game/events/EventsManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

void EventGetInformationButtonHandler::OnTesterClick() { FetchAndLog().Forget(); }

Engine::Task<void> EventGetInformationButtonHandler::FetchAndLog() {
    try {
        const EventsManager::InfoResult result = co_await EventsManager::GetCurrentEventInformation();
        if (!result.data) {
            Common::Log::Info("No event is currently running");
            co_return;
        }
        nlohmann::json stages = nlohmann::json::array();
        for (const auto& stage : result.data->EventStages)
            stages.push_back(stage);
        Common::Log::Info(
            fmt::format("Event {0} is running with {1}", nlohmann::json(*result.data).dump(), stages.dump()));
    } catch (...) {
        // The click forgets the task, so no caller could receive an exception; it is caught and
        // logged here.
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace Quorvanel::Zolto
