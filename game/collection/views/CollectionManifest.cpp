/*
 * Describes the collection feature to the application: its load steps, its templates, and the
 * cosmetics lookup it provides to code outside it. Build starts none of this itself; it returns
 * function pointers and a lambda for the manifest's user to call. Both load steps name
 * REMOTE_CONFIG, and the collection items step reads a switch from it. The catalogue placed in the
 * slot has no state of its own and passes each question on to the UsersLoader singleton.
 */
#include "game/collection/views/CollectionManifest.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Slot.h"
#include "game/app/CosmeticsCatalogue.h"
#include "game/app/LoadStepKeys.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionPopup.h"
#include "game/collection/views/CollectionPopup_DesignUpdate.h"
#include "game/collection/views/CollectionView.h"
#include "game/collection/views/CollectionView_DesignUpdate.h"
#include "game/collection/views/CollectionViews.h"
#include "game/collection/views/ConfirmPurchasePopup.h"
#include "game/collection/views/PreviewCollectionElementPopup.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

Engine::Task<void> InitializeUsers() {
    // The source is installed before Initialize is called, so it is already in place for whatever
    // the loader does first.
    CollectionUtils::InstallBotCosmeticsSource();
    return UsersLoader::Instance().Initialize();
}

// The collection items load only with the shop switched on.
Engine::Task<void> InitializeCollectionItemsIfShopEnabled() {
    // The switch is read when the step runs, not when the manifest is built. With the shop off,
    // the step still completes normally and the items loader is never touched from here.
    if (!Common::RemoteConfigManager::GetBool("shopEnabled"))
        co_return;
    co_await CollectionItemsRawDataLoader::Instance().Initialize();
}

// The server client's view of the cosmetics: the bot users' loader's defaults and assets.
class UsersLoaderCatalogue final : public CosmeticsCatalogue {
public:
    std::string DefaultAvatarID() override { return UsersLoader::Instance().DefaultAvatarID(); }
    std::string DefaultDiceSkinID() override { return UsersLoader::Instance().DefaultDiceSkinID(); }
    bool AvatarExists(const std::string& avatarID) override {
        return UsersLoader::Instance().AvatarExists(avatarID);
    }
    bool DiceSkinExists(const std::string& diceSkinID) override {
        return UsersLoader::Instance().DiceSkinExists(diceSkinID);
    }
};

} // namespace

Common::FeatureManifest CollectionManifest::Build() {
    using namespace LoadSteps;
    // Designated initialisers have to follow the order in which FeatureManifest declares its
    // fields, so a new entry cannot be put just anywhere.
    return {
        .name = "CollectionManifest",
        .loadSteps = {{USERS, &InitializeUsers, {REMOTE_CONFIG}},
                      {COLLECTION_ITEMS, &InitializeCollectionItemsIfShopEnabled, {REMOTE_CONFIG}}},
        .registerTemplates = &CollectionViews::RegisterAll,
        .fillSeams = [] { Common::Slot<CosmeticsCatalogue>::Fill(std::make_shared<UsersLoaderCatalogue>()); },
        .opensTemplates = {CollectionPopup::TEMPLATE_PATH, CollectionPopup_DesignUpdate::TEMPLATE_PATH,
                           ConfirmPurchasePopup::TEMPLATE_PATH, PreviewCollectionElementPopup::TEMPLATE_PATH,
                           CollectionView::TEMPLATE_PATH, CollectionView_DesignUpdate::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
