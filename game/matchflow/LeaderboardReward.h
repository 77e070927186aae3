#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/configs/Bound.h"

#include <chrono>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The league points row of the end-of-match popup: the points the match added, doubled at once by a
// running double-crowns bonus, or offered doubling by a rewarded ad from the remote level
// "doubleRewardMinLevel" on. Positive points only are ever doubled, and only once, and only while the
// finished game is held back: once it is released to the server (`CloseOffer`) the offer is gone, and an
// ad that ends after that doubles nothing, so the row never shows more than is counted.
class LeaderboardReward : public Engine::Component {
public:
    static constexpr const char* DOUBLE_REWARD_MIN_LEVEL_KEY = "doubleRewardMinLevel";
    static constexpr Common::Bound<int> DOUBLE_REWARD_MIN_LEVEL{DOUBLE_REWARD_MIN_LEVEL_KEY, 3, 0, 1'000'000};
    static constexpr const char* DOUBLE_PLACEMENT = "crown_doubled";

    enum class Look { Hidden, NoDouble, AllowDouble, Doubled, DoubledByBonus };

    Engine::WeakRef<Engine::Button> doubleLeaderboardScoreButton;
    Engine::WeakRef<Engine::Text> leaderboardScoreAmount;
    Engine::WeakRef<Engine::Text> caption;

    void Initialize(std::string gameID, int leaderboardRewardAmount,
                    std::optional<std::chrono::system_clock::time_point> startTime);
    void DoubleReward(bool isDoubledByBonus);
    // The finished game is released: the doubling is no longer offered.
    void CloseOffer();
    // "+0", "+10", "-3".
    static std::string FormatAmount(int amount);

    int Amount() const { return leaderboardRewardAmount_; }
    bool AlreadyDoubled() const { return alreadyDoubled_; }
    Look CurrentLook() const { return look_; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<void> OfferDoubling();
    void SetLook(Look look);
    void UpdateLeaderboardScoreView();

    std::string gameID_;
    int leaderboardRewardAmount_ = 0;
    bool alreadyDoubled_ = false;
    bool offering_ = false;
    bool offerClosed_ = false;
    Look look_ = Look::Hidden;
    Engine::Subscription doubleSubscription_;
};

} // namespace Quorvanel::Zolto
