#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The pages of the home screen.
enum class HomeScreenPage { None = 0, Tournament = 1, Leaderboard = 2, Main = 3, Collection = 4, Shop = 5 };

// Where a return to the home screen lands: a page and, on the collection page, the item to focus.
struct HomeScreenTargetParams {
    struct CollectionPageParams {
        std::string scrollToRewardName;
    };

    HomeScreenPage page = HomeScreenPage::None;
    CollectionPageParams collectionPageParams;
};

} // namespace Quorvanel::Zolto
