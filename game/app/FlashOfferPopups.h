#pragma once

#include "engine/core/Task.h"

namespace Quorvanel::Zolto {

// The moments of the game flow at which flash offers may open.
enum class GameFlowLocation { AfterMainMenuOpening = 0, AfterEndGameRewards = 1, AfterInterstitialAds = 2 };

// The flash offers of a moment of the game flow, as the home screen and the match end ask for them. The
// shop installs the real ones; until then the default opens nothing and completes at once.
class FlashOfferPopups {
public:
    virtual ~FlashOfferPopups() = default;

    // Completes when every popup opened for the moment has closed.
    virtual Engine::Task<void> TryToOpenFlashOfferPopups(GameFlowLocation location);

    static constexpr const char* SLOT_NAME = "FlashOfferPopups";
    static constexpr const char* INSTALLED_BY = "OffersManifest";
};

} // namespace Quorvanel::Zolto
