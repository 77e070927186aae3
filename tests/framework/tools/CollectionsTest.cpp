/*
 * Checks small helpers for collections: a list without duplicates, a list with wrapping indexes,
 * products and subsets, conversion and visiting of lists, shuffling and enum lookup. The tests
 * share no fixture. Those that draw random numbers seed the engine's generator first, because it
 * is global and its sequence decides their results.
 */
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "framework/tools/ArrayExtensions.h"
#include "framework/tools/CircularList.h"
#include "framework/tools/CollectionTools.h"
#include "framework/tools/EnumTools.h"
#include "framework/tools/IterTools.h"
#include "framework/tools/ListSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>

using namespace Quorvanel::Common;

TEST(ListSetTest, AddingOperationsSkipDuplicatesAndSetRefusesThem) {
    ListSet<std::string> set{"a", "b", "a"};
    EXPECT_EQ(set.Items(), (std::vector<std::string>{"a", "b"}));
    set.Add("b");
    // Duplicates are skipped both against the contents and within the added range, so c and d are
    // appended once and a is passed over.
    set.AddRange(std::vector<std::string>{"c", "a", "c", "d"});
    EXPECT_EQ(set.Items(), (std::vector<std::string>{"a", "b", "c", "d"}));

    try {
        set.Set(0, "a");
        FAIL() << "the value already at that index must be refused too";
    } catch (const Engine::InvalidOperationException& failure) {
        EXPECT_STREQ(failure.what(), "ListSet has already the value a");
    }
    // "d" already sits at index 3; writing it to index 1 would break the uniqueness of the list.
    EXPECT_THROW(set.Set(1, "d"), Engine::InvalidOperationException);
    set.Set(1, "z");
    EXPECT_EQ(set.Items(), (std::vector<std::string>{"a", "z", "c", "d"}));
}

TEST(ListSetTest, LoadingASavedArrayDropsDuplicates) {
    // A saved array may hold repeats. The first occurrence of a value keeps its place, so 3, 1, 3,
    // 2, 1 becomes 3, 1, 2.
    const auto set = nlohmann::json::parse("[3, 1, 3, 2, 1]").get<ListSet<int>>();
    EXPECT_EQ(set.Items(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(nlohmann::json(set).dump(), "[3,1,2]");
}

TEST(CircularListTest, IndexesWrapBothWays) {
    CircularList<int> list({10, 11, 12, 13, 14});
    // With five items, 7 wraps to index 2, and both -1 and -6 wrap to 4. The C++ remainder of a
    // negative number is zero or negative, so it has to be shifted up before use.
    EXPECT_EQ(list[7], 12);
    EXPECT_EQ(list[-1], 14);
    EXPECT_EQ(list[-6], 14);
    // The operator returns a reference, so a write through a wrapped index reaches the real item.
    list[7] = 99;
    EXPECT_EQ(list[2], 99);
    try {
        // With no items there is no length to wrap by, hence an exception instead of an index.
        CircularList<int>().GetCircularIndex(0);
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& failure) {
        EXPECT_STREQ(failure.what(), "Circular list is empty ! Nothing to get.");
    }
}

TEST(IterToolsTest, CartesianProductVariesTheLastPositionFastest) {
    EXPECT_EQ(IterTools::CartesianProduct(std::vector<int>{1, 2}, 2),
              (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    // Length zero gives one empty combination, not an empty result; 3 values over 3 positions give
    // 27.
    EXPECT_EQ(IterTools::CartesianProduct(std::vector<int>{1, 2}, 0), (std::vector<std::vector<int>>{{}}));
    EXPECT_EQ(IterTools::CartesianProduct(std::vector<int>{1, 2, 3}, 3).size(), 27u);
    EXPECT_THROW(IterTools::CartesianProduct(std::vector<int>{1}, -1), Engine::ArgumentOutOfRangeException);
}

TEST(IterToolsTest, SubsetsInLexicographicOrderOfPositions) {
    EXPECT_EQ(IterTools::GetSubsets(std::vector<char>{'a', 'b', 'c', 'd'}, 2),
              (std::vector<std::vector<char>>{
                  {'a', 'b'}, {'a', 'c'}, {'a', 'd'}, {'b', 'c'}, {'b', 'd'}, {'c', 'd'}}));
    EXPECT_EQ(IterTools::GetSubsets(std::vector<int>{1, 2}, 0), (std::vector<std::vector<int>>{{}}));
    // More positions than items gives no subset, unlike size zero, which gives the empty one.
    EXPECT_TRUE(IterTools::GetSubsets(std::vector<int>{1, 2}, 3).empty());
}

namespace {
// The virtual destructor makes the type polymorphic, which the casts at run time need to tell a
// Dog from a Cat.
struct Animal {
    virtual ~Animal() = default;
};
struct Dog : Animal {};
struct Cat : Animal {};
} // namespace

TEST(CollectionToolsTest, ConvertAndListAs) {
    std::vector<std::shared_ptr<Animal>> animals{std::make_shared<Dog>(), nullptr, std::make_shared<Cat>()};
    // The result keeps the length and positions of the input: a null stays null and the Cat
    // becomes null.
    const auto dogs = CollectionTools::ListAs<Dog>(animals);
    ASSERT_EQ(dogs.size(), 3u);
    EXPECT_NE(dogs[0], nullptr);
    EXPECT_EQ(dogs[1], nullptr);
    EXPECT_EQ(dogs[2], nullptr);
    // The strict conversion throws on the Cat instead. Once the Cat is removed, the remaining null
    // converts without failure, and an absent list stays absent.
    EXPECT_THROW(CollectionTools::ConvertList<Dog>(std::optional(animals)), std::bad_cast);
    animals.pop_back();
    EXPECT_EQ(CollectionTools::ConvertList<Dog>(std::optional(animals))->size(), 2u);
    EXPECT_FALSE(
        CollectionTools::ConvertList<Dog>(std::optional<std::vector<std::shared_ptr<Animal>>>()).has_value());
}

TEST(CollectionToolsTest, ForEachVisitsIndexableListsFromTheLastAndMayRemove) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> visited;
    // Going from the last index down makes removal possible: erasing the current item moves just
    // those already visited. Here 4 and 2 are erased and yet 3 and 1 are still reached.
    CollectionTools::ForEach(list, [&](int item) {
        visited.push_back(item);
        if (item % 2 == 0) {
            list.erase(std::find(list.begin(), list.end(), item));
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(list, (std::vector<int>{1, 3}));

    // A std::list has no indexes, so it is visited from front to back.
    std::list<int> sequence{1, 2, 3};
    visited.clear();
    CollectionTools::ForEach(sequence, [&](int item) { visited.push_back(item); });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

TEST(ArrayExtensionsTest, ShuffleIsAPermutationReplayedBySeed) {
    std::vector<int> original(20);
    for (int i = 0; i < 20; ++i) {
        original[static_cast<size_t>(i)] = i;
    }
    Engine::Random::Seed(7);
    auto first = original;
    ArrayExtensions::Shuffle(first);
    // Seeding again restarts the sequence, so the second shuffle makes the same swaps as the
    // first.
    Engine::Random::Seed(7);
    auto second = original;
    ArrayExtensions::Shuffle(second);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, original);
    // Sorting gives back the original, which proves that the shuffle lost and repeated no value.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, original);
}

TEST(ArrayExtensionsTest, ShuffleAndRandomValueDrawEveryPositionEvenly) {
    Engine::Random::Seed(1);
    std::map<std::vector<int>, int> orders;
    // Three values have 6 orders, so 6000 rounds should give about 1000 of each. The margin of 150
    // is roughly five standard deviations, and the fixed seed makes the outcome repeatable.
    for (int round = 0; round < 6000; ++round) {
        std::vector<int> values{1, 2, 3};
        orders[ArrayExtensions::Shuffle(values)]++;
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count, 1000, 150);
    }
    const std::vector<int> values{5, 6};
    int fives = 0;
    for (int round = 0; round < 2000; ++round) {
        fives += ArrayExtensions::RandomValue(values) == 5 ? 1 : 0;
    }
    EXPECT_NEAR(fives, 1000, 150);
    EXPECT_THROW(ArrayExtensions::RandomValue(std::vector<int>{}), Engine::ArgumentOutOfRangeException);
}

namespace Sample {
enum class Mode { Solo = 0, Versus = 1, Tournament = 5 };
// Values are ordered as unsigned numbers, so -2 becomes a large one and comes after 3.
enum class Signed : int8_t { Low = -2, Zero = 0, High = 3 };
// Declared in descending order to show that sorting goes by value, not by declaration.
enum Plain { PlainA = 2, PlainB = 1 };
} // namespace Sample

TEST(EnumToolsTest, ValuesInUnsignedOrderAndNamesIgnoringCase) {
    EXPECT_EQ(
        EnumTools::GetValues<Sample::Mode>(),
        (std::vector<Sample::Mode>{Sample::Mode::Solo, Sample::Mode::Versus, Sample::Mode::Tournament}));
    EXPECT_EQ(EnumTools::GetValues<Sample::Signed>(),
              (std::vector<Sample::Signed>{Sample::Signed::Zero, Sample::Signed::High, Sample::Signed::Low}));
    EXPECT_EQ(EnumTools::GetValues<Sample::Plain>(),
              (std::vector<Sample::Plain>{Sample::PlainB, Sample::PlainA}));
    EXPECT_EQ(EnumTools::GetName(Sample::Mode::Tournament), "Tournament");
    // No enumerator has the value 3, and that gives an empty name, whereas an unknown name in the
    // other direction throws.
    EXPECT_EQ(EnumTools::GetName(static_cast<Sample::Mode>(3)), "");
    EXPECT_EQ(EnumTools::StringToEnum<Sample::Mode>("versus"), Sample::Mode::Versus);
    EXPECT_EQ(EnumTools::StringToEnum<Sample::Plain>("PLAINA"), Sample::PlainA);
    EXPECT_THROW(EnumTools::StringToEnum<Sample::Mode>("Duel"), Engine::ArgumentException);
}
