#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"
#include "game/shop/ShopView.h"
#include "game/store/ShopPopups.h"

#include <glm/glm.hpp>

#include <optional>

namespace Quorvanel::Zolto {

// The home screen's Shop page: the shop view, loaded the first time the page is reached and kept as long
// as the home screen. A category asked for before the view is there is shown once it has loaded.
class ShopPage : public BaseAsyncHomeScreenPage {
public:
    // The page's loading look under the home screen's page object, and the page component.
    static BaseAsyncHomeScreenPage* Build(Engine::SceneObject* page);

    void OnPageSelect() override;
    void OnPageUnselect() override;
    void OnPageSelectTransitionEndAsync() override;
    void GoToCategory(std::optional<ShopCategory> category);

    ShopView* GetShopView() const { return shopView_.Get(); }
    std::optional<ShopCategory> PendingCategory() const { return pendingCategory_; }

private:
    [[nodiscard]] Engine::Task<void> LoadThenGoToPendingCategory();
    // Where the free extra-roll notice sits on the Boosters segment: above and right of the caption, like
    // a notification chip on the segment's corner, so it never covers the caption.
    static constexpr glm::vec2 BOOSTERS_NOTICE_CENTRE{126, 50};
    // The free extra-roll notice on the bar's Boosters segment.
    static void AddFreeDiceNotice(ShopView& view);

    Engine::WeakRef<ShopView> shopView_;
    std::optional<ShopCategory> pendingCategory_;
    bool selected_ = false;
};

} // namespace Quorvanel::Zolto
