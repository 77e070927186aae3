#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "platform/store/Store.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One entry of the shop catalogue: the store product id, its type and the reward ids it grants.
// The default record (every field empty) is what failed lookups answer.
struct IAPConfig {
    std::string Id;
    Platform::StoreProductType ProductType = Platform::StoreProductType::Consumable;
    std::vector<std::string> Rewards;
    std::string Discount;

    bool operator==(const IAPConfig&) const = default;
};

// "ProductType" is the number of the type (Consumable 0, NonConsumable 1, Subscription 2).
QUORVANEL_SERIALIZE_RECORD(IAPConfig, Id, ProductType, Rewards, Discount)

} // namespace Quorvanel::Zolto

namespace Platform {
NLOHMANN_JSON_SERIALIZE_ENUM(StoreProductType, {{StoreProductType::Consumable, 0},
                                                {StoreProductType::NonConsumable, 1},
                                                {StoreProductType::Subscription, 2}})
}
