#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/tools/InitializationState.h"
#include "game/app/ApiRequest.h"
#include "game/app/GameState.h"
#include "game/match/PlayerState.h"
#include "game/match/User.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The one way to the game server and the keeper of the local player's identity. Every call
// travels in a batch posted to the gateway "apiUrl" + "/batch/": the profile request first, then
// the sendable finished games (each in one batch at a time), then the caller's requests, each
// answered by position. Without a
// usable "apiUrl" the client runs offline: every batch completes at once without callbacks.
// Batch bodies and tokens are never logged. Main thread only.
class ZoltoServer {
public:
    static constexpr const char* LOCAL_USER_SAVE_KEY = "localUser";
    static constexpr const char* DEFAULT_USER_NAME_HAS_BEEN_SET_KEY = "defaultUserNameHasBeenSet";
    static constexpr const char* API_URL_REMOTE_KEY = "apiUrl";
    static constexpr const char* API_PREFIX = "/zolto/v2";
    static constexpr const char* BATCH_PATH = "/batch/";
    static constexpr const char* PROFILE_PATH = "/players/me";

    static Engine::Task<void> Initialize();
    static Common::InitializationState GetInitializationState();
    // The gateway's base address; absent before Initialize, empty when offline.
    static const std::optional<std::string>& ApiUrl();

    // Completes after every callback has run. Fails (after the failure callbacks) on a transfer
    // failure, an absent answer or a count mismatch, and (without callbacks) when no account is
    // signed in, no token is issued or the answer is not JSON. A caller path holding ".." or "#"
    // is refused: its failure callback runs and it is left out. The post follows no redirect (its
    // body carries the tokens): a redirect answer is a transfer failure. A sub-answer that does not
    // read (a status beyond 32 bits, a member of the wrong type) runs only its failure callback.
    static Engine::Task<void> Batch(std::vector<ApiRequest> requests);
    static Engine::Task<void> Batch(ApiRequest request);

    // Makes sure an account is signed in, anonymously when none is.
    static Engine::Task<bool> TryLogin();

    // The local player with its fallbacks (the catalogue's defaults for missing cosmetics, saved at
    // once; without a catalogue the saved cosmetics stay as they are); IsLocalUser is set.
    static User GetLocalUser();
    // The saved local player. A saved text that does not parse is logged once (an excerpt) and moved
    // out of the store into "localUser.damaged" of the data folder; it then reads as none.
    static bool TryGetSavedLocalUser(User& user);
    static void SetSavedLocalUser(User user);
    static void SetLocalUserName(const std::string& name);
    static void SetLocalUserAvatarID(const std::string& avatarID);
    static void SetLocalUserDiceSkinID(const std::string& diceSkinID);
    // Pushes the saved profile with a PATCH batch of its own, not awaited. The profile sync pushes a
    // local profile at most once: not while it is being pushed, not again once the server accepted it
    // (a server that keeps another profile is not asked again before the next local change), and
    // after failed pushes not before a delay of one minute doubling to an hour.
    static void UpdateServerFromSavedLocalUser();
    // "User" and the first six characters of the id (or of a new GUID) in upper case, once.
    static void SetDefaultUserName();
    static bool DefaultUserNameHasBeenSet();
    static void SetDefaultUserNameHasBeenSet(bool value);
    // Raised after the player changed name, avatar or dice skin, with the changed record.
    static Engine::EventSource<const User&>& LocalUserUpdated();

    // ---- finished games ---------------------------------------------------------------------
    static void RegisterGame(const std::string& gameID, const PlayerState& player,
                             const PlayerState& opponent);
    static void MarkAllPendingGamesAsSendable();
    static bool TryMarkGameAsSendable(const std::string& gameID, GameState& gameState);
    static bool TryMarkGameAsDoubled(const std::string& gameID);
    static bool HasPendingGames();
    // The sub-requests of the sendable games no batch carries yet; their ids join inFlight and the
    // games stay out of other batches until the batch that carries them ends.
    static std::vector<ApiRequest> GetPendingGamesApiRequests(std::vector<std::string>& inFlight);
    static const std::vector<GameState>& PendingGamesList();
    // The success of a game's post: the game leaves the queue.
    static void RemovePendingGame(const std::string& gameID);

    // A gateway address the client accepts: https, or plain http to this device only.
    static bool IsAcceptedApiUrl(const std::string& url);
    // A caller path the client sends: its path part holds neither ".." nor "#".
    static bool IsAcceptedPath(const std::string& path);

    // Forgets the state, the local user cache, the queue and the subscriptions (tests).
    static void ResetForTests();

private:
    static void OnSaveManagerReset();
    static void OnConnectivityChanged();
    static Engine::Task<void> RetryLoginAfterConnectivityChange();
    static void SyncProfile(const ApiResponse& answer);
    static ApiRequest ProfileRequest();
    static Engine::Task<void> PushSavedLocalUser(User user);
    static Engine::Task<void> PushLatestSavedLocalUser();
    static void EquipAndPublish(User user);
};

} // namespace Quorvanel::Zolto
