#pragma once

#include "engine/core/Task.h"
#include "framework/configs/Bound.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/Slot.h"
#include "framework/tools/TemplateKey.h"
#include "game/offers/FlashOfferConfig.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The downloadable flash offers ("shopFlashOffersConfigForSubscriptions" with the VIP membership on,
// else "shopFlashOffersConfigForThemes") and the rule that opens them at a moment of the game flow:
// one popup at a time, each awaited before the next, a starter pack ending the run. Each offer's last
// opening is saved under "flashOffersOpening" + its id cut before the first underscore, so offers
// sharing that part share one cooldown.
class FlashOffersLoader final : public Common::ConfigWithDownloadableContentLoader {
public:
    static inline const Common::TemplateKey FLASH_OFFER_STATERPACK_PREFAB{"FlashOfferStarterPackPopup"};
    static inline const Common::TemplateKey FLASH_OFFER_NOADSPACK_PREFAB{"FlashOfferNoAdsPackPopup"};
    static inline const Common::TemplateKey FLASH_OFFER_SUBSCRIPTION_PREFAB{"FlashOfferSubscriptionPopup"};
    static constexpr const char* FLASH_OFFERS_OPENING_KEY_PREFIX = "flashOffersOpening";
    // Hours between two openings of any flash offer; a year at most.
    static constexpr Common::Bound<float> GENERAL_COOLDOWN_HOURS{
        "shopFlashOffersGeneralCooldownInHoursAfterOpening", 24, 0, 8760};

    // Whether a pack kind is on sale now (the store's rule).
    using PackAvailability = std::function<bool(const std::string& packID)>;

    static FlashOffersLoader& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override;
    const std::vector<FlashOfferConfig>& Configs() const { return configs_; }

    // Completes when the run is over: every popup it opened has closed.
    [[nodiscard]] Engine::Task<void> TryToOpenFlashOfferPopups(GameFlowLocation location);

    // The offers of the location in config order, only the first starter pack among them.
    static std::vector<FlashOfferConfig> CandidatesAt(const std::vector<FlashOfferConfig>& configs,
                                                      GameFlowLocation location);
    // The popup template that the offer's id opens with the VIP membership on or off; empty for none.
    static std::string PopupTemplateFor(const std::string& id, bool vipEnabled);
    // On true the offer's opening time is now, saved.
    static bool IsFlashOfferAvailable(const std::vector<FlashOfferConfig>& configs,
                                      const PackAvailability& isPackAvailable,
                                      const FlashOfferConfig& config);
    static std::string GetSaveKey(const FlashOfferConfig& config);
    // The saved openings of the given offers, oldest first; false when there is none.
    static bool TryGetSavedFlashOfferOpeningDateTime(const std::vector<FlashOfferConfig>& configs,
                                                     std::vector<Common::DateTime>& openings);

protected:
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    FlashOffersLoader() = default;
    static bool UnlockConditionsAreMet(const FlashOfferConfig& config);
    static void SaveOpening(const FlashOfferConfig& config, const Common::DateTime& when);
    [[nodiscard]] static Engine::Task<void> OpenAndWait(const std::string& templateName);

    std::vector<FlashOfferConfig> configs_;
};

} // namespace Quorvanel::Zolto
