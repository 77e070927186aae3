/*
 * Runs the start-up on offline assets, then checks that the reward popup's service slot gives the
 * same theme and VIP group id as CollectionUtils and IAPManager report directly.
 */
#include "framework/tools/Slot.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/rewards/IRewardPopupServices.h"
#include "game/store/IAPManager.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"

namespace Quorvanel::Zolto {

namespace {

class RewardPopupServicesTest : public FirstScreenTest {};

// After the start-up the reward popup finds a won item's theme in the built-in collection, and an item
// outside every theme has none.
TEST_F(RewardPopupServicesTest, AfterTheStartUpAWonItemShowsTheThemeThatHoldsIt) {
    // Built before the start-up so that it is in place while Starter::Run works, and kept until
    // the test ends.
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    const auto& themes = CollectionUtils::ThemeModels();
    // A fatal check, since front() here and back() below are undefined on an empty list.
    ASSERT_FALSE(themes.empty()) << "the built-in collection has themes";
    const auto& theme = themes.front();
    ASSERT_FALSE(theme->collectionItemModels.empty());
    const std::string item = theme->collectionItemModels.back()->name;

    const std::optional<RewardTheme> found = Common::Slot<IRewardPopupServices>::Get().FindThemeOfItem(item);
    // Must stop the test on a miss, because the next lines dereference the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, theme->name);
    EXPECT_NE(std::find(found->itemNames.begin(), found->itemNames.end(), item), found->itemNames.end());
    EXPECT_FALSE(Common::Slot<IRewardPopupServices>::Get().FindThemeOfItem("no_such_item").has_value());
    EXPECT_EQ(Common::Slot<IRewardPopupServices>::Get().VipSubscriptionGroupId(),
              IAPManager::VIPSubscriptionGroupId());
}

} // namespace

} // namespace Quorvanel::Zolto
