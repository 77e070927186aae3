/*
 * Keeps points in the preferences until the server acknowledges them. Adding writes the new total
 * first and then flushes, so points survive a failed post. A flush marks the edition as in flight
 * and posts the whole total; on success the posted amount is subtracted and the rest flushed
 * again. The in-flight set lives in memory only, while the total is read from the preferences each
 * time.
 */
#include "game/events/PendingEventPoints.h"

#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

namespace {

// The one record stored under a player's key; the default, an empty id with 0 points, stands for
// nothing saved.
struct Saved {
    std::string eventId;
    int points = 0;
};

void ResetState();

std::set<std::string>& InFlight() {
    static std::set<std::string> editions;
    // Registered once, on the first use of the set, so that a service reset also empties it.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetState);
    return editions;
}

void ResetState() { InFlight().clear(); }

Saved Read(const std::string& key) {
    const std::string text = Platform::Preferences::Shared().GetString(key);
    if (text.empty())
        return {};
    const auto json = Engine::ParseExternalJsonOrDiscarded<nlohmann::json>(text);
    // Both fields are checked before get is called, since a wrong type would make it throw; a
    // malformed record reads as nothing saved.
    if (!json.is_object() || !json.value("eventId", nlohmann::json()).is_string() ||
        !json.value("points", nlohmann::json()).is_number_integer())
        return {};
    return {json["eventId"].get<std::string>(), json["points"].get<int>()};
}

} // namespace

std::string PendingEventPoints::PreferencesKey() {
    User user;
    // Without a saved local user the key is the bare prefix.
    const std::string playerId =
        ZoltoServer::TryGetSavedLocalUser(user) ? user.id.value_or("") : std::string();
    return PREFERENCES_KEY_PREFIX + playerId;
}

int PendingEventPoints::Total(const std::string& editionId) {
    const Saved saved = Read(PreferencesKey());
    return saved.eventId == editionId ? saved.points : 0;
}

void PendingEventPoints::SetTotal(const std::string& editionId, int total) {
    const nlohmann::json json{{"eventId", editionId}, {"points", total}};
    auto& preferences = Platform::Preferences::Shared();
    preferences.SetString(PreferencesKey(), json.dump());
    preferences.Save();
}

bool PendingEventPoints::IsPosting(const std::string& editionId) { return InFlight().contains(editionId); }

void PendingEventPoints::Add(const std::string& editionId, int points) {
    SetTotal(editionId, Total(editionId) + points);
    Flush(editionId);
}

void PendingEventPoints::Flush(const std::string& editionId) {
    const int total = Total(editionId);
    if (editionId.empty() || total <= 0 || IsPosting(editionId))
        return;
    // Marked before the post starts, so that a flush made while it runs returns early.
    InFlight().insert(editionId);
    Post(editionId, total).Forget();
}

// The id is taken by value because the coroutine can outlive the caller's string.
Engine::Task<void> PendingEventPoints::Post(std::string editionId, int points) {
    bool acknowledged = false;
    ApiRequest request;
    request.method = "POST";
    request.path = POINTS_PATH;
    request.body = nlohmann::json{{"points", points}}.dump();
    request.headers = Common::Headers{{"Content-Type", "application/json"}};
    request.OnSuccess = [&acknowledged](const ApiResponse&) { acknowledged = true; };
    try {
        co_await ZoltoServer::Batch(std::move(request));
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // Erased on success and failure alike, and before the Flush below, which would otherwise
    // return at once.
    InFlight().erase(editionId);
    // Unacknowledged points are kept for the next points or refresh; after a change of edition the
    // old total is gone and nothing is subtracted from the new one.
    if (!acknowledged || Read(PreferencesKey()).eventId != editionId)
        co_return;
    // The total is read again because points may have been added during the post: 30 posted and 20
    // added gives 50, and 50 - 30 leaves 20 for the next post.
    SetTotal(editionId, Total(editionId) - points);
    Flush(editionId);
}

void PendingEventPoints::ResetForTests() { ResetState(); }

} // namespace Quorvanel::Zolto
