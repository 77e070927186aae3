#pragma once

#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One record of the downloadable collection config.
struct CollectionItemRawData {
    std::string Id;
    int Cost = 0;
    std::string Theme;
    bool isThemeCompletedReward = false;
    std::string CompletionReward;
};
QUORVANEL_SERIALIZE_RECORD(CollectionItemRawData, Id, Cost, Theme, isThemeCompletedReward, CompletionReward)

// The downloadable collection config: "collectionItemsConfigForSubscriptions" with the VIP
// membership on, else "collectionItemConfigForThemes" (read anew at every use). A record with a
// negative cost is logged and left out: it would pay the player for taking the item.
class CollectionItemsRawDataLoader final : public Common::ConfigWithDownloadableContentLoader {
public:
    static CollectionItemsRawDataLoader& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override;
    const std::vector<CollectionItemRawData>& CollectionItemsRawDatas() const { return records_; }

protected:
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    CollectionItemsRawDataLoader() = default;
    std::vector<CollectionItemRawData> records_;
};

} // namespace Quorvanel::Zolto
