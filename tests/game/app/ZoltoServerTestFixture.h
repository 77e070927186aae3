#pragma once

#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/tools/Slot.h"
#include "game/app/CosmeticsCatalogue.h"
#include "game/app/ZoltoServer.h"
#include "platform/http/NetworkSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/framework/server/ServerTestFixture.h"
#include "tests/support/auth/FakeAuthService.h"
#include "tests/support/server/GameServerDouble.h"

#include <memory>
#include <set>
#include <string>

namespace ZoltoTest {

// A store whose Save keeps a copy, as the files would: Reopen() is the next start after a kill.
class PersistedSaveSystem : public Quorvanel::Common::InMemorySaveSystem {
public:
    void Save() override { *persisted_ = Dump(); }
    std::shared_ptr<Quorvanel::Common::SaveDictionary> Persisted() const { return persisted_; }

private:
    std::shared_ptr<Quorvanel::Common::SaveDictionary> persisted_ =
        std::make_shared<Quorvanel::Common::SaveDictionary>();
};

// A users' catalogue of a few cosmetics, with the game's default ids.
class FakeCosmeticsCatalogue : public Quorvanel::Zolto::CosmeticsCatalogue {
public:
    std::string DefaultAvatarID() override { return "avatar_default"; }
    std::string DefaultDiceSkinID() override { return "diceSkin_default"; }
    bool AvatarExists(const std::string& avatarID) override { return avatars.contains(avatarID); }
    bool DiceSkinExists(const std::string& diceSkinID) override { return diceSkins.contains(diceSkinID); }

    std::set<std::string> avatars{"avatar_default", "avatar_fox", "avatar_owl"};
    std::set<std::string> diceSkins{"diceSkin_default", "diceSkin_ruby", "diceSkin_gold"};
};

// The game server client against the gateway double over real HTTP, with a scriptable account,
// a connected network, an in-memory save store and a small users' catalogue.
class ZoltoServerTestFixture : public ServerTestFixture {
protected:
    using ZoltoServer = Quorvanel::Zolto::ZoltoServer;

    void SetUp() override {
        ServerTestFixture::SetUp();
        using namespace Quorvanel::Common;
        auto store = std::make_unique<PersistedSaveSystem>();
        persisted = store->Persisted();
        SaveManager::SetSaveSystem(std::move(store));
        Platform::NetworkReachability::SetOverrideForTests(true);
        server.ServeText("/probe", 200, "ok");
        NetworkChecker::SetUrl(server.Url("/probe"));
        Await(NetworkChecker::Initialize());
        auth = std::make_shared<FakeAuthService>();
        Platform::AuthService::SetCurrent(auth);
        Slot<Quorvanel::Zolto::CosmeticsCatalogue>::Fill(catalogue);
    }

    void TearDown() override {
        PumpHttpUntilIdle();
        using namespace Quorvanel::Common;
        Platform::AuthService::SetCurrent(nullptr);
        Platform::NetworkReachability::ClearOverrideForTests();
        ServerTestFixture::TearDown();
    }

    void UseApiUrl(const std::string& url) {
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults({{"apiUrl", url}}));
    }

    // Signed in as "player-1" with a matching saved profile, so the start sends nothing of its own.
    void InitializeOnline() {
        UseApiUrl(gateway.ApiUrl());
        auth->SignInAs("player-1");
        Quorvanel::Zolto::User saved{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"};
        ZoltoServer::SetSavedLocalUser(saved);
        Await(ZoltoServer::Initialize());
        PumpHttpUntilIdle();
        gateway.ClearRecords();
    }

    std::shared_ptr<FakeAuthService> auth;
    std::shared_ptr<FakeCosmeticsCatalogue> catalogue = std::make_shared<FakeCosmeticsCatalogue>();
    std::shared_ptr<Quorvanel::Common::SaveDictionary> persisted;
    GameServerDouble gateway;
};

} // namespace ZoltoTest
