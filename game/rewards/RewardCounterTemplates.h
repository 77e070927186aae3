#pragma once

#include "engine/scene/SceneObject.h"
#include "game/app/Consumable.h"
#include "game/rewards/PlayCollectPlayerProgressionIndicatorRewardAnimation.h"
#include "game/rewards/PlayCollectRewardAnimation.h"
#include "game/rewards/PlayCollectWalletRewardAnimation.h"

#include <glm/glm.hpp>

#include <string>

namespace Quorvanel::Zolto {

// Builders of the counters that collected amounts fly to: a pill with the currency's icon (the
// child "Icon", where the items are caught) and its amount, or the level and XP bar. Each carries
// its collect animation with the counter clips; callers add the particle burst.
struct RewardCounterTemplates {
    static PlayCollectWalletRewardAnimation* Wallet(Engine::SceneObject* parent, const std::string& name,
                                                    Consumable consumable, const char* icon,
                                                    glm::vec2 centre);
    // A counter whose collect animation does not count (event points): its label shows the held amount.
    static PlayCollectRewardAnimation* Counter(Engine::SceneObject* parent, const std::string& name,
                                               CollectedRewardType type, const char* icon, glm::vec2 centre);
    static PlayCollectPlayerProgressionIndicatorRewardAnimation* XpIndicator(Engine::SceneObject* parent,
                                                                             const std::string& name,
                                                                             glm::vec2 centre);
};

} // namespace Quorvanel::Zolto
