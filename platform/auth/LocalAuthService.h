#pragma once

#include "platform/auth/AuthService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The desktop stand-in of the authentication service. Accounts live in the persistent data folder
// (auth/accounts.json), so the current user survives restarts; an identity is the provider id and
// the credential's token, owned by at most one account. ID tokens are the setting "idToken" of the
// settings asset Resources/Settings/NetworkAuth.json (none when it is empty). Tokens are never logged.
// A file that does not read whole is kept aside (KeepAside) before it is written again.
class LocalAuthService : public AuthService {
public:
    static constexpr const char* ACCOUNTS_FILE = "auth/accounts.json";
    static constexpr const char* SETTINGS_ASSET = "Settings/NetworkAuth";

    std::optional<AuthUser> CurrentUser() const override;
    bool CurrentUserIsValid() const override;
    Engine::Task<AuthUser> SignInAnonymously() override;
    Engine::Task<std::optional<std::string>> GetIdToken(bool forceRefresh) override;
    Engine::Task<AuthUser> LinkWithCredential(AuthCredential credential) override;
    Engine::Task<AuthUser> SignInWithCredential(AuthCredential credential) override;
    Engine::Task<void> Reauthenticate(AuthCredential credential) override;
    void SignOut() override;

    // How many tokens were asked with a forced refresh.
    int ForcedRefreshCount() const { return forcedRefreshes_; }

private:
    struct Account {
        AuthUser user;
        std::vector<std::string> identities;
    };

    void LoadIfNeeded() const;
    // An account record that reads, or nothing.
    static std::optional<Account> ReadAccount(const nlohmann::json& item);
    void KeepDamagedFileAside() const;
    void Store() const;
    std::filesystem::path FilePath() const;
    Account* FindAccount(const std::string& userId) const;
    Account* FindOwner(const std::string& identity) const;
    Account& CreateAccount(bool isAnonymous);
    static std::string Identity(const AuthCredential& credential);
    static std::string NewUserId();

    mutable bool loaded_ = false;
    mutable std::vector<Account> accounts_;
    mutable std::string currentUserId_;
    // The damaged file could not be kept aside: it is never written over.
    mutable bool storeRefused_ = false;
    int forcedRefreshes_ = 0;
};

} // namespace Platform
