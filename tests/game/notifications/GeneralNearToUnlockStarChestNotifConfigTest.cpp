/*
 * Runs the star chest reminder through a table of chest sizes while the player holds a fixed
 * number of stars. Each round fills or empties the progress slot, asks a new config for its
 * verdict and, if valid, compares the number of stars it reports as remaining.
 */
#include "game/notifications/GeneralNearToUnlockStarChestNotifConfig.h"

#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Slot.h"
#include "game/app/Consumable.h"
#include "game/notifications/StarChestProgress.h"
#include "tests/game/store/ShopTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {
namespace {

// A star chest of a fixed size, or none.
class FixedStarChestProgress final : public StarChestProgress {
public:
    explicit FixedStarChestProgress(std::optional<int> stars) : stars_(stars) {}
    std::optional<int> StarsToCompleteChest() override { return stars_; }

private:
    std::optional<int> stars_;
};

using GeneralNearToUnlockStarChestNotifConfigTest = Testing::ShopTestFixture;

// The reminder needs the chest's size from the score rating and at most two stars still to win.
TEST_F(GeneralNearToUnlockStarChestNotifConfigTest, TheReminderNeedsAChestAtMostTwoStarsFromFull) {
    // With 3 stars held, a chest of 6 lacks 3 and is too far away, one of 5 lacks 2 and is just
    // valid, and one of 3 lacks 0 and still counts.
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::ScoreRatingStar, 3);
    struct Case {
        bool filled;
        std::optional<int> chest;
        bool valid;
        const char* remaining;
    };
    // The first two cases differ: an empty slot has nobody to ask, while a filled one answers that
    // it knows no size.
    for (const Case& c : {Case{false, std::nullopt, false, ""}, Case{true, std::nullopt, false, ""},
                          Case{true, 6, false, ""}, Case{true, 5, true, "2"}, Case{true, 3, true, "0"}}) {
        Common::Slot<StarChestProgress>::Fill(c.filled ? std::make_shared<FixedStarChestProgress>(c.chest)
                                                       : nullptr);
        GeneralNearToUnlockStarChestNotifConfig config;
        Platform::LocalNotification notification;
        const bool valid =
            config.TryGetNotificationIfValid(Common::DateTime(2026, 3, 13, 18, 0, 0), notification);
        EXPECT_EQ(valid, c.valid) << "chest " << c.chest.value_or(-1) << (c.filled ? "" : " (unfilled)");
        // An invalid case has no number to compare, so its expected text stays empty and is not
        // read.
        if (c.valid) {
            EXPECT_EQ(config.GetParameterValue("N_REMAINING_STAR"), c.remaining);
        }
    }
}

} // namespace
} // namespace Quorvanel::Zolto
