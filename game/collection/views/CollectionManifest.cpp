#include "game/collection/views/CollectionManifest.h"

#include "framework/configs/RemoteConfigManager.h"
#include "game/app/LoadStepKeys.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionViews.h"

namespace Quorvanel::Zolto {

namespace {

Engine::Task<void> InitializeUsers() {
    CollectionUtils::InstallBotCosmeticsSource();
    return UsersLoader::Instance().Initialize();
}

// The collection items load only with the shop switched on.
Engine::Task<void> InitializeCollectionItemsIfShopEnabled() {
    if (!Common::RemoteConfigManager::GetBool("shopEnabled"))
        co_return;
    co_await CollectionItemsRawDataLoader::Instance().Initialize();
}

} // namespace

Common::FeatureManifest CollectionManifest::Build() {
    using namespace LoadSteps;
    return {
        .name = "CollectionManifest",
        .loadSteps = {{USERS, &InitializeUsers, {REMOTE_CONFIG}},
                      {COLLECTION_ITEMS, &InitializeCollectionItemsIfShopEnabled, {REMOTE_CONFIG}}},
        .registerTemplates = &CollectionViews::RegisterAll,
    };
}

} // namespace Quorvanel::Zolto
