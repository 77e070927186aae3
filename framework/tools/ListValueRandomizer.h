#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// Lets code hold any randomizer without knowing its value type.
class ListValueRandomizerBase {
public:
    virtual ~ListValueRandomizerBase() = default;
};

// Draws values at random without repetition within a cycle: each value comes up exactly as many
// times per cycle as its amount says, then a new cycle starts. Draws use the engine's shared
// generator.
template <typename T>
class ListValueRandomizer : public ListValueRandomizerBase {
public:
    ListValueRandomizer(std::vector<T> toRandomize,
                        std::optional<std::vector<int>> amountPerIndex = std::nullopt)
        : toRandomize_(std::move(toRandomize)) {
        ThrowIfEmpty(toRandomize_);
        if (amountPerIndex && amountPerIndex->size() != toRandomize_.size()) {
            throw Engine::ArgumentException(
                "amount from index by round must have the same element count than toRandomize");
        }
        amountPerIndex_ =
            amountPerIndex ? std::move(*amountPerIndex) : std::vector<int>(toRandomize_.size(), 1);
    }

    size_t Count() const { return toRandomize_.size(); }

    T GetNextRandomValue() {
        if (indexes_.empty()) {
            Reset();
        }
        if (indexes_.empty()) {
            // Every amount is zero: there is nothing to draw in any cycle.
            throw Engine::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        const int position = Engine::Random::Range(0, static_cast<int>(indexes_.size()));
        const int index = indexes_[static_cast<size_t>(position)];
        indexes_.erase(indexes_.begin() + position);
        return toRandomize_[static_cast<size_t>(index)];
    }

    bool WillResetOnNextRandomValue() const { return indexes_.empty(); }

    void Reset() {
        indexes_.clear();
        for (size_t index = 0; index < amountPerIndex_.size(); ++index) {
            indexes_.insert(indexes_.end(), static_cast<size_t>(std::max(0, amountPerIndex_[index])),
                            static_cast<int>(index));
        }
    }

    // Sets the draws left in the current cycle (indexes into the values).
    void SetIndexesSet(const std::vector<int>& indexesSet) {
        const int maxIndex = static_cast<int>(Count()) - 1;
        for (auto entry = indexesSet.rbegin(); entry != indexesSet.rend(); ++entry) {
            if (*entry < 0 || *entry > maxIndex) {
                throw Engine::ArgumentException(
                    "Max index is " + std::to_string(maxIndex) +
                    " and the min index is 0, you indexesSet contains an invalid index (" +
                    std::to_string(*entry) + ")");
            }
        }
        indexes_ = indexesSet;
    }

    std::vector<T> GetList() const { return toRandomize_; }
    std::vector<int> GetIndexes() const { return indexes_; }
    std::vector<int> GetAmountFromIndexByRound() const { return amountPerIndex_; }

    template <typename List>
    static auto RandomValue(const List& list) {
        ThrowIfEmpty(list);
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(std::size(list))))];
    }

    template <typename List>
    static void ThrowIfEmpty(const List& list) {
        if (std::size(list) == 0) {
            throw Engine::ArgumentException("List to randomize is empty!");
        }
    }

private:
    std::vector<T> toRandomize_;
    std::vector<int> amountPerIndex_;
    std::vector<int> indexes_;
};

// The values and amounts are what is saved; a loaded randomizer starts a new cycle on its next draw.
template <typename T>
void to_json(nlohmann::json& json, const ListValueRandomizer<T>& randomizer) {
    json = {{"toRandomize", randomizer.GetList()},
            {"amountPerIndex", randomizer.GetAmountFromIndexByRound()}};
}

} // namespace Quorvanel::Common

namespace nlohmann {

// Built through its checking constructor, so a damaged record fails to load instead of making a
// randomizer that breaks at its first draw.
template <typename T>
struct adl_serializer<Quorvanel::Common::ListValueRandomizer<T>> {
    static Quorvanel::Common::ListValueRandomizer<T> from_json(const json& json) {
        std::optional<std::vector<int>> amounts;
        if (json.contains("amountPerIndex") && !json.at("amountPerIndex").is_null()) {
            amounts = json.at("amountPerIndex").get<std::vector<int>>();
        }
        return {json.at("toRandomize").get<std::vector<T>>(), std::move(amounts)};
    }
    static void to_json(json& json, const Quorvanel::Common::ListValueRandomizer<T>& randomizer) {
        Quorvanel::Common::to_json(json, randomizer);
    }
};

} // namespace nlohmann
