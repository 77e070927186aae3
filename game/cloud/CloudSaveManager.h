#pragma once

#include "engine/core/Task.h"
#include "framework/rewards/Reward.h"
#include "game/app/ApiResponse.h"
#include "game/cloud/CloudSaveConflictResolutionChoice.h"
#include "game/cloud/ServerSave.h"
#include "game/cloud/ThirdPartLoginProvider.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class TaskCompletionSource;
}

namespace Quorvanel::Zolto {

// Keeps the save store in step with its copy on the game server, and signs the player in with a
// provider identity so the copy can follow them to another device.
//
// A sync compares the salted MD5 of four save keys with the checksum of the last synchronisation
// and with the server copy's: only local changes push the store, only server changes restore the
// copy into the store and run the start-up again, changes on both sides go by the player's level
// (7 or below against 8 or above), else by the player's choice in the conflict popup (or, with the
// popup switched off, the local copy wins). One sync runs at a time, from its request until its
// handler (popup, push or restore) has ended; requests meanwhile queue exactly one more sync. A
// server copy whose body checksum is wrong changes nothing. On every path, a copy that ServerSave
// cannot read (malformed) or refuses (not usable, a wallet without coins or extra rolls, amounts or
// experience below zero, too large) never replaces the store: the local copy wins and is pushed, a
// malformed one at once, a refused one when either side changed. Main thread only.
class CloudSaveManager {
public:
    static constexpr const char* LAST_SYNC_CHECKSUM_KEY = "lastSyncChecksum";
    static constexpr const char* REWARDED_FOR_SIGN_IN_KEY = "rewardedForSignIn";
    static constexpr const char* SAVE_PATH = "/players/me/save";
    static constexpr const char* BODY_CHECKSUM_HEADER = "X-Body-Checksum";
    static constexpr const char* CONFLICT_MANAGEMENT_ENABLED_KEY = "cloudSaveConflictManagementEnabled";
    static constexpr const char* THIRD_PARTY_LOGIN_ENABLED_KEY = "thirdPartyLoginEnabled";
    static constexpr int HIGH_LEVEL = 8;

    // ---- sync -------------------------------------------------------------------------------
    // Starts one synchronisation without waiting for it.
    static void SyncToCloud();
    // Completes once no sync runs and none is queued (at once when idle).
    static Engine::Task<void> WhenIdle();
    static bool SyncInProgress() { return syncInProgress_; }

    // MD5 of the UTF-8 bytes of input followed by salt, as 32 lower-case hexadecimal digits.
    static std::string MD5Hash(const std::string& input, const std::string& salt);
    // The change-detection checksum of the store as it is now.
    static std::string LocalChecksum();
    // The level rule; true with a choice when it decides.
    static bool TryAutoResolveConflict(const ServerSave& remoteSave,
                                       CloudSaveConflictResolutionChoice& choice);
    static bool IsRemoteSaveUsable(const ServerSave& remoteSave) { return remoteSave.IsUsable(); }
    // Uploads the whole store with its checksum; on success "lastSyncChecksum" becomes checksum.
    static Engine::Task<void> PushSaveToServer(std::string checksum, std::string salt);

    // The remote switch; without a remote value the built-in default (on), so the player decides.
    static bool ConflictManagementEnabled();
    static constexpr bool CONFLICT_MANAGEMENT_ENABLED_DEFAULT = true;
    // Whether the player is asked about a conflict the level rule leaves open: when the switch is on,
    // and always on a fresh install (no "lastSyncChecksum" yet), whose copy never overwrites the
    // account's server copy unasked.
    static bool MustAskAboutConflict(const std::optional<std::string>& lastSyncChecksum);

    // ---- sign-in ----------------------------------------------------------------------------
    static Common::Reward SignInReward() { return Common::Reward("EXTRA_ROLL", "", 10); }
    static bool ThirdPartyLoginEnabled();
    static bool IsSignedIn();
    static bool IsSupported(ThirdPartLoginProvider provider);
    static bool CanBeRewardedForSignIn();
    static Engine::Task<bool> TryClaimSignInReward();
    // Provider choice, the provider's flow in its popup, then the reward once, the analytics user id
    // and a sync.
    static Engine::Task<void> StartSignInFlow();
    // Signs the account out and clears the analytics user id.
    static void SignOut();

    static void ResetForTests();

private:
    static Engine::Task<void> RunSync();
    static Engine::Task<void> SyncOnce();
    static Engine::Task<void> HandleServerSave(ApiResponse answer, std::string checksum,
                                               std::optional<std::string> lastSyncChecksum,
                                               bool hasNewLocalData);
    static Engine::Task<bool> ResolveConflict(const ServerSave& remoteSave);
    static Engine::Task<void> KeepLocalSave(std::string reason, std::string checksum, bool push);
    static void RestoreFrom(const ServerSave& remoteSave);
    static const std::string& Salt();

    static inline bool syncInProgress_ = false;
    static inline bool syncPostponed_ = false;
};

} // namespace Quorvanel::Zolto
