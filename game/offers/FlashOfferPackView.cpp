/*
 * Shows one pack on a flash offer: it turns the pack's rewards into a line of text, asks the store
 * for the localised price and wires the buy button to the same pack id. Each widget is optional,
 * and one that is not set is skipped.
 */
#include "game/offers/FlashOfferPackView.h"

#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

std::string FlashOfferPackView::DescribeRewards(const IAPConfig& config) {
    std::string text;
    // Skins are only noted here and added after the loop, so they come last and once: 500 COIN,
    // two AVATAR and 10 EXTRA_ROLL give "500 coins + 10 extra rolls + new skins". Other reward
    // types are left out of the text.
    bool skins = false;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " + ") + part; };
    for (const auto& reward : Common::RewardsManager::Instance().ParseRewards(config.Rewards)) {
        if (reward.type == "COIN")
            add(std::to_string(reward.amount) + " coins");
        else if (reward.type == "EXTRA_ROLL")
            add(std::to_string(reward.amount) + " extra rolls");
        else if (reward.type == "REMOVE_ADS")
            add("no ads");
        else if (reward.type == "AVATAR" || reward.type == "DICE_SKIN")
            skins = true;
    }
    if (skins)
        add("new skins");
    return text;
}

void FlashOfferPackView::Init(const IAPConfig& config) {
    // The first config wins; a later call changes neither the texts nor the pack that the button
    // buys.
    if (isInitialized_)
        return;
    isInitialized_ = true;
    config_ = config;
    if (auto* content = packContent.Get())
        content->SetText(DescribeRewards(config));
    Platform::StoreProduct product;
    if (IAPManager::Instance().TryGetProductFromId(config.Id, product)) {
        if (auto* price = packPrice.Get())
            price->SetText(product.localizedPriceString);
    } else {
        Common::Log::Warning("The store has no product " + config.Id + " for the flash offer's pack.");
    }
    if (auto* button = buyButton.Get())
        buyClicked_ = button->OnClick().Subscribe([this] { IAPManager::Instance().BuyProduct(config_.Id); });
}

} // namespace Quorvanel::Zolto
