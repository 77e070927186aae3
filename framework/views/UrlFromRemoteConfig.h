#pragma once

#include "framework/views/IUrlContainer.h"

#include <string>
#include <vector>

namespace Quorvanel::Common {

// A URL kept in the remote configuration under the asset's own name. The assets that rich-text links name
// lie in the resources folder "Urls".
class UrlFromRemoteConfig : public IUrlContainer {
public:
    static constexpr const char* LINKS_FOLDER = "Urls";

    std::string name;

    UrlFromRemoteConfig() = default;
    explicit UrlFromRemoteConfig(std::string assetName) : name(std::move(assetName)) {}

    std::string Url() const override;

    // Every URL asset of the "Urls" folder, in the folder's order.
    static std::vector<UrlFromRemoteConfig> LoadAllLinks();
};

} // namespace Quorvanel::Common
