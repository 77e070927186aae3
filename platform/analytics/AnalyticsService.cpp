/*
 * Writes analytics as JSON lines, one object per event, user property or user id, to a file in the
 * persistent data folder. Each call builds its object and passes it to Append, which prepares the
 * folder and leaves rotation to the line file. While collection is disabled, calls return before
 * building anything, and nothing is queued for later.
 */
#include "platform/analytics/AnalyticsService.h"

#include "engine/core/Console.h"
#include "platform/Folders.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Platform {

namespace {

std::shared_ptr<AnalyticsService>& Installed() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}

} // namespace

AnalyticsService& AnalyticsService::Current() {
    // Created on first use, and again after SetCurrent was given null. Replacing the service can
    // destroy the old one, so don't hold on to the reference.
    if (!Installed())
        Installed() = std::make_shared<FileAnalyticsService>();
    return *Installed();
}

void AnalyticsService::SetCurrent(std::shared_ptr<AnalyticsService> service) {
    Installed() = std::move(service);
}

void FileAnalyticsService::LogEvent(const std::string& name, const AnalyticsServiceParameters& parameters) {
    if (!enabled_)
        return;
    nlohmann::ordered_json line{{"event", name}};
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // Stores the held alternative itself, so a number stays a JSON number instead of becoming
        // text.
        std::visit([&values, &key](const auto& typed) { values[key] = typed; }, value);
    }
    line["parameters"] = values;
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!enabled_)
        return;
    nlohmann::ordered_json line{{"userProperty", name}, {"value", value}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { enabled_ = enabled; }

void FileAnalyticsService::SetUserId(const std::optional<std::string>& userId) {
    if (!enabled_)
        return;
    nlohmann::ordered_json line{
        {"userId", userId ? nlohmann::ordered_json(*userId) : nlohmann::ordered_json(nullptr)}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalyticsService::Append(const std::string& line) {
    Folders::RegisterPersistentEntry("Analytics");
    auto folder = Folders::PersistentData() / "Analytics";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto file = folder / "events.jsonl";
    if (!lines_.Append(file, line)) {
        // Warns once per run of failures: fail, fail, success, fail warns at the first and the
        // fourth.
        if (!dropReported_) {
            Engine::Console::LogWarning("Analytics events are dropped: " + file.string() +
                                        " cannot be written (a folder in its place, or a full disk)");
        }
        dropReported_ = true;
        return;
    }
    dropReported_ = false;
}

} // namespace Platform
