#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Quorvanel::Common {

// One thing handed out to the player: a counted reward (type and amount, as 100 coins) or a named
// one (type and item id, amount 1). Its properties from the type's config need RewardsManager.
class Reward {
public:
    Reward() = default;
    Reward(std::string type, std::string name) : type(std::move(type)), name(std::move(name)), amount(1) {}
    Reward(std::string type, std::int32_t amount) : type(std::move(type)), amount(amount) {}
    Reward(std::string type, std::string name, std::int32_t amount)
        : type(std::move(type)), name(std::move(name)), amount(amount) {}
    virtual ~Reward() = default;

    std::string type;
    std::string name;
    std::int32_t amount = 0;

    std::string Suffix() const;
    std::string RewardIcon() const;
    bool CanBeMultiplied() const;
    bool HasAmount() const;
    // The amount (or, for a named reward, the name) followed by the type's suffix: "100_COIN".
    std::string Id() const;

    bool operator==(const Reward& other) const {
        return type == other.type && name == other.name && amount == other.amount;
    }
};

} // namespace Quorvanel::Common

template <>
struct std::hash<Quorvanel::Common::Reward> {
    std::size_t operator()(const Quorvanel::Common::Reward& reward) const noexcept {
        std::size_t hash = std::hash<std::string>()(reward.type);
        hash = hash * 31 + std::hash<std::string>()(reward.name);
        return hash * 31 + std::hash<std::int32_t>()(reward.amount);
    }
};
