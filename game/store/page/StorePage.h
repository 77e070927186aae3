#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/timing/DateTime.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The shop page of the home screen as far as the store goes for now: the coin wallet, the VIP daily
// chest and one button per coin and extra-roll pack of the catalogue with the store's price. The
// buttons wait for the store ("Connecting to the store...") and buy through IAPManager.
class StorePage : public BaseAsyncHomeScreenPage {
public:
    static constexpr const char* LEAVE_EVENT_NAME = "leave_main_shop";

    // The page's content under the home screen's page object.
    static BaseAsyncHomeScreenPage* Build(Engine::SceneObject* page);

    void Start() override;
    void OnDestroy() override;
    void OnPageSelectTransitionEndAsync() override {}
    // "leave_main_shop" tells whether a purchase completed while the page was shown, and for how long.
    void OnPageSelect() override;
    void OnPageUnselect() override;
    void Refresh();

    Engine::WeakRef<Engine::SceneObject> packs;
    Engine::WeakRef<Engine::Text> status;

private:
    Engine::Subscription storeUpdated_;
    Engine::Subscription catalogueUpdated_;
    Engine::Subscription purchaseCompleted_;
    Common::DateTime timeOnFocus_;
    bool madePurchase_ = false;
};

} // namespace Quorvanel::Zolto
