#include "framework/analytics/AnalyticsManager.h"

#include <algorithm>
#include <vector>

#include "framework/tools/Log.h"

namespace Quorvanel::Common {

namespace {

constexpr std::size_t MAX_EVENT_NAME_LENGTH = 40;

std::vector<std::pair<AnalyticsManager::SinkId, AnalyticsManager::Sink>>& Sinks() {
    static std::vector<std::pair<AnalyticsManager::SinkId, AnalyticsManager::Sink>> sinks;
    return sinks;
}

} // namespace

bool AnalyticsManager::IsValidEventName(const std::string& eventName) {
    // "^[a-zA-Z][a-zA-Z0-9_]*$", checked by hand: plain ASCII, no locale involved.
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (eventName.empty() || eventName.size() > MAX_EVENT_NAME_LENGTH || !isLetter(eventName.front())) return false;
    return std::all_of(eventName.begin(), eventName.end(), [&](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (!IsValidEventName(eventName)) {
        Log::Error("Analytics event name \"" + eventName + "\" is not valid (letters, digits and '_', starting with a letter, at most 40 characters)");
        return;
    }
    auto snapshot = Sinks();
    for (const auto& [id, sink] : snapshot) sink(eventName, parameters);
}

void AnalyticsManager::TrackForDebug(const std::string& eventName, const AnalyticsParameters& parameters) {
    LogEvent("debug_" + eventName, parameters);
    Log::Info("Analytics debug event: " + eventName);
}

AnalyticsManager::SinkId AnalyticsManager::AddSink(Sink sink) {
    static SinkId nextId = 1;
    Sinks().emplace_back(nextId, std::move(sink));
    return nextId++;
}

void AnalyticsManager::RemoveSink(SinkId id) {
    std::erase_if(Sinks(), [id](const auto& entry) { return entry.first == id; });
}

} // namespace Quorvanel::Common
