/*
 * Parses the collection config text into the records from which the collection is built, and keeps
 * them in one lazily created instance. The remote key picks which config applies, and each parse
 * replaces the whole record list. A test reset drops the instance, so the next access starts with
 * no records.
 */
#include "game/collection/model/CollectionItemsRawDataLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Quorvanel::Zolto {

namespace {

// The slot and its reset hook are created together on first use, so a process that never asks for
// the loader registers nothing. A reference from Instance() dangles after a reset.
std::unique_ptr<CollectionItemsRawDataLoader>& Holder() {
    static std::unique_ptr<CollectionItemsRawDataLoader> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&CollectionItemsRawDataLoader::ResetForTests);
    return instance;
}

} // namespace

CollectionItemsRawDataLoader& CollectionItemsRawDataLoader::Instance() {
    auto& instance = Holder();
    if (!instance)
        instance.reset(new CollectionItemsRawDataLoader());
    return *instance;
}

void CollectionItemsRawDataLoader::ResetForTests() { Holder().reset(); }

std::string CollectionItemsRawDataLoader::RemoteConfigKey() const {
    return Common::RemoteConfigManager::GetBool("VIPSubscriptionEnabled")
               ? "collectionItemsConfigForSubscriptions"
               : "collectionItemConfigForThemes";
}

void CollectionItemsRawDataLoader::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing CollectionItemsRawDataLoader config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    // Records are gathered in a local list and moved into records_ last, so an exception while
    // parsing or converting leaves the previous records intact. Costs of 0, 50 and -5 keep two
    // records.
    const auto parsed = Engine::ParseExternalJson(config.content).get<std::vector<CollectionItemRawData>>();
    std::vector<CollectionItemRawData> kept;
    kept.reserve(parsed.size());
    for (const auto& record : parsed) {
        if (record.Cost < 0) {
            Common::Log::Error("The collection item " + record.Id + " has the negative cost " +
                               std::to_string(record.Cost) +
                               " and is skipped. Action: give every item a cost of 0 or more.");
            continue;
        }
        kept.push_back(record);
    }
    records_ = std::move(kept);
}

} // namespace Quorvanel::Zolto
