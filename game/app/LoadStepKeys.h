/*
 * Declares the typed keys by which load steps are run and named as prerequisites. Being inline
 * constexpr, each key is a single constant shared by every source file that includes the header,
 * and is ready before any start-up code runs. Using a constant also means that a misspelt
 * prerequisite fails to compile. The declarations carry no dependencies, so their order here says
 * nothing about the order in which the steps run.
 */
#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto::LoadSteps {

// The names of the start-up's load steps, one constant per step. The manifest of a feature runs its own
// steps; a prerequisite names another step through its constant, never through a text. The texts are the
// ids the loading screen logs.
inline constexpr Common::LoadStepKey SOUNDS{"SoundsManager"};
inline constexpr Common::LoadStepKey UNLOCKABLES{"UnlockablesManager"};
inline constexpr Common::LoadStepKey NETWORK_CHECKER{"NetworkChecker"};
// The texts follow no single pattern, so a text cannot be worked out from its constant: this one
// starts with a verb, while others end in Manager or Loader.
inline constexpr Common::LoadStepKey FIREBASE{"InitializeFirebase"};
inline constexpr Common::LoadStepKey ZOLTO_SERVER{"ZoltoServer"};
inline constexpr Common::LoadStepKey TOURNAMENT{"TournamentManager"};
inline constexpr Common::LoadStepKey LIFE_CYCLE{"CurrentUserLifeCycleManager"};
inline constexpr Common::LoadStepKey NOTIFICATIONS{"NotifsManager"};
inline constexpr Common::LoadStepKey QA{"QA"};
inline constexpr Common::LoadStepKey LOG{"Log"};
inline constexpr Common::LoadStepKey ANALYTICS{"InitializeAnalyticsManager"};
inline constexpr Common::LoadStepKey REMOTE_CONFIG{"RemoteConfigManager"};
inline constexpr Common::LoadStepKey USERS{"UsersLoader"};
inline constexpr Common::LoadStepKey COLLECTION_ITEMS{"CollectionItemsRawDataLoader"};
inline constexpr Common::LoadStepKey APPLICATION_VERSION{"ApplicationVersionManager"};
inline constexpr Common::LoadStepKey ADS{"AdsManager"};
inline constexpr Common::LoadStepKey PLAYER_PROGRESSION{"PlayerProgressionManager"};
inline constexpr Common::LoadStepKey LEADERBOARDS{"LeaderboardsManager"};
inline constexpr Common::LoadStepKey EVENTS{"EventsManager"};
inline constexpr Common::LoadStepKey MISSIONS{"MissionsManager"};
inline constexpr Common::LoadStepKey CONSUMABLES{"ConsumablesManager"};
inline constexpr Common::LoadStepKey XP_BONUS{"XpBonusManager"};
inline constexpr Common::LoadStepKey REWARDS{"RewardsManager"};
inline constexpr Common::LoadStepKey IAP{"IAPManager"};
inline constexpr Common::LoadStepKey FLASH_OFFERS{"FlashOffersLoader"};
inline constexpr Common::LoadStepKey SCORE_RATING{"ScoreRatingManager"};
inline constexpr Common::LoadStepKey RATE_US{"RateUs"};
inline constexpr Common::LoadStepKey LOCALIZATION{"LocalizationConfigManager"};
inline constexpr Common::LoadStepKey DOUBLE_CROWNS{"DoubleCrownsPeriodManager"};
inline constexpr Common::LoadStepKey HOME_INFO_SLIDESHOW{"HomeInfoSlideshowManager"};
// A further step needs a text that no other key uses, because two steps with the same id could not
// be told apart in the loading log.
inline constexpr Common::LoadStepKey NEWS{"NewsManager"};

} // namespace Quorvanel::Zolto::LoadSteps
