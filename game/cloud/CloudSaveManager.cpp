/*
 * Decides, for each sync, whether the local store goes to the server, the server copy replaces the
 * store, or neither moves. RunSync admits one run at a time and hands it to SyncOnce, which takes
 * the local checksum, fetches the server copy and passes both to HandleServerSave; that ends in
 * PushSaveToServer, RestoreFrom or no change. The key "lastSyncChecksum" is the shared reference
 * point: a successful push or a restore rewrites it, and both sides are compared with it.
 * syncInProgress_ and syncPostponed_ carry the queue, and the idle waiters are completed once it
 * is empty.
 */
#include "game/cloud/CloudSaveManager.h"

#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/crypto/Md5.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "game/app/GameServerSettings.h"
#include "game/app/ZoltoServer.h"
#include "game/cloud/CloudSaveConflictPopup.h"
#include "game/cloud/SaveKeysForChecksum.h"
#include "game/cloud/StartupRunner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>

namespace Quorvanel::Zolto {

namespace {

using Common::Log;
using Common::SaveManager;

// Every path that first touches the manager's state goes through the holder below or RunSync.
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&CloudSaveManager::ResetForTests);
}

std::vector<Engine::TaskCompletionSource<void>>& IdleWaiters() {
    static std::vector<Engine::TaskCompletionSource<void>> waiters;
    RegisterReset();
    return waiters;
}

// Takes the waiters out before completing them, so a WhenIdle call made by resumed code adds to
// the emptied list and not to the one being walked.
void ReleaseIdleWaiters() {
    auto waiters = std::move(IdleWaiters());
    IdleWaiters().clear();
    for (auto& waiter : waiters)
        waiter.TrySetResult();
}

// A decimal as its shortest text reads back, so 0.1f is written 0.1 and not 0.100000001490116.
double ShortestDecimal(float value) {
    // to_chars writes no terminator, so the buffer must have room for one; 32 characters exceed
    // the shortest text of any float.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Keeps the order in which Dump yields its entries. An entry that is none of string, int32, float
// or bool gets no member in the result, so a new stored type needs a branch here to reach the
// server.
nlohmann::ordered_json DumpAsJson() {
    nlohmann::ordered_json content = nlohmann::ordered_json::object();
    for (const auto& [key, value] : SaveManager::Dump()) {
        if (value.type() == typeid(std::string)) {
            content[key] = std::any_cast<const std::string&>(value);
        } else if (value.type() == typeid(std::int32_t)) {
            content[key] = std::any_cast<std::int32_t>(value);
        } else if (value.type() == typeid(float)) {
            content[key] = ShortestDecimal(std::any_cast<float>(value));
        } else if (value.type() == typeid(bool)) {
            content[key] = std::any_cast<bool>(value);
        }
    }
    return content;
}

int LevelForXp(int xp) {
    auto levels = Common::PlayerProgressionManager::Instance().Levels();
    return Common::PlayerProgressionManager::GetPlayerProgressionForXp(levels, xp).Current.Rank;
}

// Sets the headers for both methods, and PushSaveToServer relies on that when it dereferences them
// to add the body checksum.
ApiRequest SaveRequest(const std::string& method) {
    ApiRequest request;
    request.method = method;
    request.path = CloudSaveManager::SAVE_PATH;
    request.headers = Common::Headers{{"Content-Type", "application/json"}};
    return request;
}

} // namespace

void CloudSaveManager::SyncToCloud() { RunSync().Forget(); }

Engine::Task<void> CloudSaveManager::WhenIdle() {
    if (!syncInProgress_)
        return Engine::Task<void>::CompletedTask();
    IdleWaiters().emplace_back();
    return IdleWaiters().back().Task();
}

Engine::Task<void> CloudSaveManager::RunSync() {
    // Calls made during a run only raise the flag: three of them still lead to a single further
    // run.
    if (syncInProgress_) {
        syncPostponed_ = true;
        co_return;
    }
    RegisterReset();
    syncInProgress_ = true;
    try {
        co_await SyncOnce();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    // Cleared before the postponed run starts, or that call would see a sync in progress and
    // merely postpone itself. Waiters stay in the list on this path and are released by the later
    // run.
    syncInProgress_ = false;
    if (syncPostponed_) {
        syncPostponed_ = false;
        RunSync().Forget();
        co_return;
    }
    ReleaseIdleWaiters();
}

Engine::Task<void> CloudSaveManager::SyncOnce() {
    // Taken once, before the request, and carried through to the push. A save key that changes
    // while the player is deciding therefore differs from the recorded checksum at the next sync
    // and counts as new local data.
    const std::string checksum = LocalChecksum();
    std::optional<std::string> lastSyncChecksum;
    if (std::string last; SaveManager::TryGetString(LAST_SYNC_CHECKSUM_KEY, last))
        lastSyncChecksum = last;
    const bool hasNewLocalData = !lastSyncChecksum || checksum != *lastSyncChecksum;

    // The handler may wait for the player or a push; the sync lasts until it has ended.
    std::optional<Engine::Task<void>> handler;
    ApiRequest request = SaveRequest("GET");
    // Captures locals of this coroutine's frame by reference, so it must run before Batch
    // completes. Without a call, handler stays empty and the sync ends with both copies as they
    // were.
    request.OnSuccess = [&](const ApiResponse& answer) {
        handler = HandleServerSave(answer, checksum, lastSyncChecksum, hasNewLocalData);
    };
    try {
        co_await ZoltoServer::Batch(std::move(request));
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    if (handler)
        co_await *handler;
}

// Takes its arguments by value because they must outlive the callback that passes them: this
// coroutine may wait on a popup or a push after that callback has returned.
Engine::Task<void> CloudSaveManager::HandleServerSave(ApiResponse answer, std::string checksum,
                                                      std::optional<std::string> lastSyncChecksum,
                                                      bool hasNewLocalData) {
    if (answer.status == 204) {
        Log::Info(std::string_view("No server save data found, pushing local save to server"));
        co_await PushSaveToServer(checksum, Salt());
        co_return;
    }
    if (answer.status != 200) {
        Log::Error(std::string_view("Unable to retrieve server save data"));
        co_return;
    }
    // A missing header becomes an empty string, which can't equal a 32-digit digest, so an answer
    // without one is rejected like an altered one.
    const std::string header = answer.GetHeader(BODY_CHECKSUM_HEADER).value_or("");
    const std::string computed = MD5Hash(answer.response, Salt());
    if (header != computed) {
        Log::Exception(Engine::Exception("Server save data integrity check failed " + header + " vs " +
                                         computed + ". Something has tempered the data. Aborting sync."));
        co_return;
    }
    if (answer.response.size() > ServerSave::MAX_BODY_BYTES) {
        // Not read: the copy cannot be what this device last pushed unless its own store is as large.
        co_await KeepLocalSave(fmt::format("Remote save of {} bytes is larger than {} bytes",
                                           answer.response.size(), ServerSave::MAX_BODY_BYTES),
                               checksum, true);
        co_return;
    }
    std::optional<ServerSave> parsed;
    std::string malformed;
    try {
        parsed = ServerSave::Parse(answer.response);
    } catch (const Engine::FormatException& error) {
        malformed = error.what();
    }
    if (!parsed) {
        // Not what this client pushes: the local copy replaces it.
        co_await KeepLocalSave(malformed, checksum, true);
        co_return;
    }
    const ServerSave& remoteSave = *parsed;
    // With last sync "a": local "b" and server "a" means push, local "a" and server "c" means
    // restore, local "b" and server "c" is a conflict, and "a" on both sides does nothing. Without
    // a last checksum both flags are true, so even equal copies count as a conflict.
    const bool serverDataChangedSinceLastSync = !lastSyncChecksum || remoteSave.checksum != *lastSyncChecksum;
    if (const auto refusal = remoteSave.RefusalReason()) {
        co_await KeepLocalSave(*refusal, checksum, hasNewLocalData || serverDataChangedSinceLastSync);
        co_return;
    }
    // Stays true when the switch is off, which makes the local copy win. It also stays true when
    // only the server changed, but the push below needs hasNewLocalData too, so that case falls
    // through to the restore.
    bool pushLocalSave = true;
    if (hasNewLocalData && serverDataChangedSinceLastSync) {
        Log::Info(
            std::string_view("We need to handle a conflict between the server save and the local save"));
        CloudSaveConflictResolutionChoice choice = CloudSaveConflictResolutionChoice::None;
        if (TryAutoResolveConflict(remoteSave, choice)) {
            pushLocalSave = choice == CloudSaveConflictResolutionChoice::Local;
            Log::Info(std::string("Auto resolved the conflict to use ") +
                      (pushLocalSave ? "local" : "remote") + " save.");
        } else {
            Log::Info(std::string_view("Unable to auto resolve the conflict, the user need to decide"));
            if (MustAskAboutConflict(lastSyncChecksum)) {
                choice = co_await CloudSaveConflictPopup::AddAndAsk(remoteSave);
                if (choice == CloudSaveConflictResolutionChoice::None) {
                    Log::Info(std::string_view(
                        "The conflict popup closed without a choice; the next sync asks again"));
                    co_return;
                }
                pushLocalSave = choice == CloudSaveConflictResolutionChoice::Local;
            } else {
                Common::AnalyticsManager::TrackDesignEvent("could_save_conflict");
            }
        }
    }
    if (pushLocalSave && hasNewLocalData) {
        Log::Info(std::string_view("hasNewLocalData True pushLocalSave True"));
        co_await PushSaveToServer(checksum, Salt());
    } else if (serverDataChangedSinceLastSync) {
        Log::Info(std::string_view("Update local data with server data"));
        RestoreFrom(remoteSave);
    }
}

// A refused server copy never replaces the store: the local copy wins, as it does a conflict, and
// replaces the server's when either side changed since the last sync.
Engine::Task<void> CloudSaveManager::KeepLocalSave(std::string reason, std::string checksum, bool push) {
    Log::Warning(reason + ". The server save is refused and the local save kept.");
    if (push)
        co_await PushSaveToServer(checksum, Salt());
}

// Records the server's checksum inside the restored content, so the next sync can see the server
// copy as unchanged. The store is replaced before the start-up runs again, so that run reads the
// restored values.
void CloudSaveManager::RestoreFrom(const ServerSave& remoteSave) {
    Common::SaveDictionary content = remoteSave.ToDictionary();
    content.insert_or_assign(LAST_SYNC_CHECKSUM_KEY, std::any(remoteSave.checksum));
    SaveManager::Restore(content);
    Common::UIManager::CloseAllPopups();
    Common::Slot<StartupRunner>::Get().RunAgain();
}

bool CloudSaveManager::TryAutoResolveConflict(const ServerSave& remoteSave,
                                              CloudSaveConflictResolutionChoice& choice) {
    choice = CloudSaveConflictResolutionChoice::None;
    if (!remoteSave.IsUsable()) {
        Log::Warning(std::string_view("Remote save is not usable"));
        choice = CloudSaveConflictResolutionChoice::Local;
        return true;
    }
    if (!remoteSave.HasConsumables()) {
        Log::Warning(std::string_view("Remote save consumables are null"));
        choice = CloudSaveConflictResolutionChoice::Local;
        return true;
    }
    const int localLevel = Common::PlayerProgressionManager::Instance().Level();
    const int remoteLevel = LevelForXp(remoteSave.ExperiencePoints());
    // Only a pair on opposite sides of HIGH_LEVEL decides: local 5 and remote 9 gives Remote,
    // local 9 and remote 5 gives Local, while 8 and 30 or 2 and 7 return false and leave choice at
    // None.
    if (localLevel < HIGH_LEVEL && remoteLevel >= HIGH_LEVEL) {
        choice = CloudSaveConflictResolutionChoice::Remote;
        return true;
    }
    if (localLevel >= HIGH_LEVEL && remoteLevel < HIGH_LEVEL) {
        choice = CloudSaveConflictResolutionChoice::Local;
        return true;
    }
    return false;
}

Engine::Task<void> CloudSaveManager::PushSaveToServer(std::string checksum, std::string salt) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["content"] = DumpAsJson();
    body["checksum"] = checksum;
    // The same text is sent and hashed, since the header must match the exact bytes of the body.
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ApiRequest request = SaveRequest("POST");
    request.body = text;
    (*request.headers)[BODY_CHECKSUM_HEADER] = MD5Hash(text, salt);
    // Written only on success: after a failed push the old value stays, so the next sync still
    // finds the difference and tries again.
    request.OnSuccess = [checksum](const ApiResponse&) {
        Log::Info("Save data pushed to server, lastSyncChecksum updated to " + checksum + ".");
        SaveManager::SetString(LAST_SYNC_CHECKSUM_KEY, checksum);
    };
    request.OnError = [](const Common::Error& error) { Log::Error(error.ToString()); };
    co_await ZoltoServer::Batch(std::move(request));
}

std::string CloudSaveManager::MD5Hash(const std::string& input, const std::string& salt) {
    return Common::Md5::HexDigest(input + salt);
}

std::string CloudSaveManager::LocalChecksum() {
    return MD5Hash(SaveKeysForChecksum::SerialiseAlphabeticaly(SaveKeysForChecksum::FromSaveStore()), Salt());
}

bool CloudSaveManager::ConflictManagementEnabled() {
    using Common::RemoteConfigManager;
    // An absent switch takes the default quietly; one that is present but can't be read as a bool
    // takes it after logging the exception.
    if (!RemoteConfigManager::HasValue(CONFLICT_MANAGEMENT_ENABLED_KEY) &&
        !RemoteConfigManager::HasDefaultValue(CONFLICT_MANAGEMENT_ENABLED_KEY))
        return CONFLICT_MANAGEMENT_ENABLED_DEFAULT;
    try {
        return RemoteConfigManager::GetBool(CONFLICT_MANAGEMENT_ENABLED_KEY);
    } catch (...) {
        Log::Exception(std::current_exception());
        return CONFLICT_MANAGEMENT_ENABLED_DEFAULT;
    }
}

bool CloudSaveManager::MustAskAboutConflict(const std::optional<std::string>& lastSyncChecksum) {
    return !lastSyncChecksum || ConflictManagementEnabled();
}

const std::string& CloudSaveManager::Salt() { return GameServerSettings::Current().saveChecksumSalt; }

void CloudSaveManager::ResetForTests() {
    syncInProgress_ = false;
    syncPostponed_ = false;
    IdleWaiters().clear();
}

} // namespace Quorvanel::Zolto
