/*
 * Plays the authentication service with a list of accounts held in memory and mirrored to a JSON
 * file. The public operations that use accounts load the file on first use, then look accounts up
 * by user id or by identity. A change follows a fixed order: alter the list or the current id,
 * store everything, then raise StateChanged, so listeners see the new state. The tasks are
 * complete or faulted when they are returned. Loading and storing work from const methods because
 * the state they touch is mutable.
 */
#include "platform/auth/LocalAuthService.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "engine/resources/Resources.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/KeepAside.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace Platform {

namespace {

constexpr const char* ALREADY_IN_USE = "This credential is already associated with a different user account.";

template <class T>
Engine::Task<T> Fail(AuthErrorCode code, const std::string& message) {
    return Engine::Task<T>::FromException(std::make_exception_ptr(AuthException(code, message)));
}

// The settings are read on each call. A missing asset, a missing key or a value that is not text
// gives an empty string, which GetIdToken reports as no token.
std::string ReadToken() {
    try {
        const auto json = Engine::Resources::LoadJson(LocalAuthService::SETTINGS_ASSET);
        if (json && json->is_object()) {
            const auto token = json->find("idToken");
            if (token != json->end() && token->is_string())
                return token->get<std::string>();
        }
    } catch (const std::exception& error) {
        Engine::Console::LogWarning(std::string("The authentication settings are unreadable: ") +
                                    error.what());
    }
    return {};
}

} // namespace

std::optional<AuthUser> LocalAuthService::CurrentUser() const {
    LoadIfNeeded();
    // A stored id without a matching account counts as no current user.
    if (const Account* account = FindAccount(currentUserId_))
        return account->user;
    return std::nullopt;
}

bool LocalAuthService::CurrentUserIsValid() const {
    LoadIfNeeded();
    return FindAccount(currentUserId_) != nullptr;
}

Engine::Task<AuthUser> LocalAuthService::SignInAnonymously() {
    LoadIfNeeded();
    Account& account = CreateAccount(true);
    currentUserId_ = account.user.userId;
    // The result is copied before the event is raised: a handler that creates another account can
    // make the vector reallocate, which would leave the reference dangling.
    AuthUser user = account.user;
    Store();
    RaiseStateChanged();
    return Engine::Task<AuthUser>::FromResult(user);
}

Engine::Task<std::optional<std::string>> LocalAuthService::GetIdToken(bool forceRefresh) {
    // Counted before the user check, so a forced request is included even when the answer is
    // absent.
    if (forceRefresh)
        ++forcedRefreshes_;
    if (!CurrentUser())
        return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
    std::string token = ReadToken();
    return Engine::Task<std::optional<std::string>>::FromResult(
        token.empty() ? std::nullopt : std::optional<std::string>(token));
}

// The checks run before anything is changed, so a refused link leaves the account and the file as
// they were. The current user keeps its id when a link succeeds; only its identities, providers
// and anonymous flag change.
Engine::Task<AuthUser> LocalAuthService::LinkWithCredential(AuthCredential credential) {
    LoadIfNeeded();
    Account* current = FindAccount(currentUserId_);
    if (current == nullptr)
        return Fail<AuthUser>(AuthErrorCode::NoCurrentUser,
                              "There is no current user to link the credential to.");
    const std::string identity = Identity(credential);
    if (identity.empty())
        return Fail<AuthUser>(AuthErrorCode::InvalidCredential, "The credential carries no token.");
    const Account* owner = FindOwner(identity);
    if (owner == current)
        return Fail<AuthUser>(AuthErrorCode::ProviderAlreadyLinked,
                              "The credential is already linked to this account.");
    if (owner != nullptr) {
        // The code sits one level down, inside an aggregate, so callers should look for it with
        // AuthException::HasErrorCode rather than catch AuthException directly.
        auto inner =
            std::make_exception_ptr(AuthException(AuthErrorCode::CredentialAlreadyInUse, ALREADY_IN_USE));
        return Engine::Task<AuthUser>::FromException(
            std::make_exception_ptr(Engine::AggregateException({inner})));
    }
    current->identities.push_back(identity);
    // One provider can be linked with several tokens. After "google.com:a" and "google.com:b"
    // there are two identities, but "google.com" is listed once.
    if (std::find(current->user.providerIds.begin(), current->user.providerIds.end(),
                  credential.providerId) == current->user.providerIds.end()) {
        current->user.providerIds.push_back(credential.providerId);
    }
    current->user.isAnonymous = false;
    AuthUser user = current->user;
    Store();
    RaiseStateChanged();
    return Engine::Task<AuthUser>::FromResult(user);
}

Engine::Task<AuthUser> LocalAuthService::SignInWithCredential(AuthCredential credential) {
    LoadIfNeeded();
    const std::string identity = Identity(credential);
    if (identity.empty())
        return Fail<AuthUser>(AuthErrorCode::InvalidCredential, "The credential carries no token.");
    Account* owner = FindOwner(identity);
    // An unknown identity gets a new account that is not anonymous. The account that was current
    // before stays in the list, and signing in with one of its identities brings it back.
    if (owner == nullptr) {
        owner = &CreateAccount(false);
        owner->identities.push_back(identity);
        owner->user.providerIds.push_back(credential.providerId);
    }
    currentUserId_ = owner->user.userId;
    AuthUser user = owner->user;
    Store();
    RaiseStateChanged();
    return Engine::Task<AuthUser>::FromResult(user);
}

Engine::Task<void> LocalAuthService::Reauthenticate(AuthCredential credential) {
    LoadIfNeeded();
    const Account* current = FindAccount(currentUserId_);
    if (current == nullptr)
        return Fail<void>(AuthErrorCode::NoCurrentUser, "There is no current user to re-authenticate.");
    // A credential without a token has an empty identity, for which FindOwner returns null. That
    // differs from the current account, so it is refused here without a check of its own.
    if (FindOwner(Identity(credential)) != current)
        return Fail<void>(AuthErrorCode::InvalidCredential,
                          "The credential does not belong to the current user.");
    return Engine::Task<void>::CompletedTask();
}

void LocalAuthService::SignOut() {
    LoadIfNeeded();
    // With nobody signed in there is nothing to write and no event is raised. The test is on the
    // id itself, so an id without an account is still cleared.
    if (currentUserId_.empty())
        return;
    currentUserId_.clear();
    Store();
    RaiseStateChanged();
}

void LocalAuthService::LoadIfNeeded() const {
    if (loaded_)
        return;
    // Set before reading, so a load that fails is not tried again and later calls cannot add the
    // same accounts twice. A file that cannot be opened simply means starting with no accounts.
    loaded_ = true;
    std::ifstream file(FilePath());
    if (!file)
        return;
    bool damaged = false;
    try {
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto json = Engine::ParseExternalJson(text);
        const auto current = json.find("currentUserId");
        if (current != json.end() && current->is_string())
            currentUserId_ = current->get<std::string>();
        else
            damaged = true;
        const auto accounts = json.find("accounts");
        damaged = damaged || accounts == json.end() || !accounts->is_array();
        // When the list is missing or is not an array, the loop runs over a null JSON value, which
        // has no elements. A bad record is skipped and marks the file as damaged, while the good
        // ones around it are kept.
        for (const auto& item :
             accounts != json.end() && accounts->is_array() ? *accounts : nlohmann::json()) {
            if (auto account = ReadAccount(item))
                accounts_.push_back(std::move(*account));
            else
                damaged = true;
        }
    } catch (const std::exception& error) {
        Engine::Console::LogWarning(
            std::string("The accounts file of the authentication service is unreadable: ") + error.what());
        damaged = true;
    }
    if (damaged)
        KeepDamagedFileAside();
}

// Only a non-empty userId is required. Other fields may be absent and take defaults, with
// isAnonymous becoming true, but a field of the wrong type throws and rejects the whole record.
std::optional<LocalAuthService::Account> LocalAuthService::ReadAccount(const nlohmann::json& item) {
    try {
        Account account;
        account.user.userId = item.at("userId").get<std::string>();
        account.user.displayName = item.value("displayName", "");
        account.user.isAnonymous = item.value("isAnonymous", true);
        account.user.providerIds = item.value("providerIds", std::vector<std::string>{});
        account.identities = item.value("identities", std::vector<std::string>{});
        if (!account.user.userId.empty())
            return account;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// What the file holds is the only record of the old account ids (the game server keys the player's
// data by them): it is kept aside whole, and the accounts that read stay in use. When it cannot be
// moved, the file is never written over.
void LocalAuthService::KeepDamagedFileAside() const {
    if (const auto aside = KeepAside::MoveFile(FilePath())) {
        Engine::Console::LogWarning("The accounts file of the authentication service is damaged; kept as " +
                                    aside->string());
        return;
    }
    storeRefused_ = true;
    Engine::Console::LogError(
        "The accounts file of the authentication service is damaged and could not be kept aside; it is "
        "left as it is and the accounts live in memory only");
}

// Writes the full state each time. A failed write is logged and not passed on, so the caller still
// completes its operation and the change lives in memory until a later store succeeds.
void LocalAuthService::Store() const {
    if (storeRefused_)
        return;
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& account : accounts_) {
        // These keys are the ones ReadAccount looks for; a key renamed on one side only would lose
        // that field at the next start.
        accounts.push_back({{"userId", account.user.userId},
                            {"displayName", account.user.displayName},
                            {"isAnonymous", account.user.isAnonymous},
                            {"providerIds", account.user.providerIds},
                            {"identities", account.identities}});
    }
    const nlohmann::json json = {{"currentUserId", currentUserId_}, {"accounts", accounts}};
    try {
        // The accounts file sits in a subfolder that may not exist yet; the call does nothing when
        // it does.
        std::filesystem::create_directories(FilePath().parent_path());
        AtomicFile::Write(FilePath(), json.dump());
    } catch (const std::exception& error) {
        Engine::Console::LogError(
            std::string("The accounts file of the authentication service cannot be written: ") +
            error.what());
    }
}

std::filesystem::path LocalAuthService::FilePath() const { return Folders::PersistentData() / ACCOUNTS_FILE; }

// The pointer leads into accounts_, so it holds only until an account is added. An empty id means
// signed out and matches no account.
LocalAuthService::Account* LocalAuthService::FindAccount(const std::string& userId) const {
    if (userId.empty())
        return nullptr;
    const auto found = std::find_if(accounts_.begin(), accounts_.end(),
                                    [&](const Account& account) { return account.user.userId == userId; });
    return found == accounts_.end() ? nullptr : &*found;
}

LocalAuthService::Account* LocalAuthService::FindOwner(const std::string& identity) const {
    if (identity.empty())
        return nullptr;
    const auto found = std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& account) {
        return std::find(account.identities.begin(), account.identities.end(), identity) !=
               account.identities.end();
    });
    return found == accounts_.end() ? nullptr : &*found;
}

// The new account is neither current nor stored yet; the caller does both. The reference is valid
// until the next account is added.
LocalAuthService::Account& LocalAuthService::CreateAccount(bool isAnonymous) {
    Account account;
    account.user.userId = NewUserId();
    account.user.isAnonymous = isAnonymous;
    accounts_.push_back(std::move(account));
    return accounts_.back();
}

// The ID token wins over the access token: provider "google.com" with ID token "a" and access
// token "b" gives "google.com:a". Without the ID token the same credential gives "google.com:b",
// which counts as another identity. An empty result means the credential is unusable.
std::string LocalAuthService::Identity(const AuthCredential& credential) {
    const std::string& token = credential.idToken.empty() ? credential.accessToken : credential.idToken;
    if (credential.providerId.empty() || token.empty())
        return {};
    return credential.providerId + ":" + token;
}

std::string LocalAuthService::NewUserId() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // Both bounds are inclusive. The array has 62 characters and a closing zero, so sizeof is 63
    // and the highest index drawn is 61, the "9"; subtracting only 1 could put the zero into an
    // id.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(alphabet)) - 2);
    std::string id(28, ' ');
    for (char& c : id)
        c = alphabet[pick(device)];
    return id;
}

} // namespace Platform
