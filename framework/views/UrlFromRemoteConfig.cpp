/*
 * Looks the URL up in the remote configuration at each call, with the asset's name as the key; the
 * folder scan collects names and reads no URL.
 */
#include "framework/views/UrlFromRemoteConfig.h"

#include "engine/resources/Resources.h"
#include "framework/configs/RemoteConfigManager.h"

namespace Quorvanel::Common {

std::string UrlFromRemoteConfig::Url() const { return RemoteConfigManager::GetString(name); }

std::vector<UrlFromRemoteConfig> UrlFromRemoteConfig::LoadAllLinks() {
    std::vector<UrlFromRemoteConfig> links;
    for (const auto& resource : Engine::Resources::LoadAllJson(LINKS_FOLDER))
        links.emplace_back(resource.name);
    return links;
}

} // namespace Quorvanel::Common
