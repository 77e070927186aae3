#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Common {

// A downloadable config: the record of the remote configuration names the content and where it is
// downloaded from; the local copies hold the whole record, content included. The pair name and url
// identifies a content.
struct ConfigWithDownloadableContent {
    std::string name;
    std::string url;
    std::string content;

    bool IsValid() const { return !name.empty() && !url.empty(); }
    bool SameContentAs(const ConfigWithDownloadableContent& other) const {
        return name == other.name && url == other.url;
    }
};

// Missing members read as empty texts; members of another type are an error.
QUORVANEL_SERIALIZE_RECORD(ConfigWithDownloadableContent, name, url, content)

// Which local copies are read: the built-in one, the downloaded one, or the downloaded then the built-in.
enum class ConfigWithDownloadableContentSource { BUNDLE = 0, DOWNLOAD = 1, BOTH = 2 };

} // namespace Quorvanel::Common
