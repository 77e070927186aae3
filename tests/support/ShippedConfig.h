#pragma once

#include "engine/core/ExternalJson.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "platform/Folders.h"

#include <fstream>
#include <sstream>
#include <string>

namespace ZoltoTest {

// The built-in downloadable config the game ships under StreamingAssets, read as the game reads it.
inline Quorvanel::Common::ConfigWithDownloadableContent ShippedConfig(const std::string& fileName) {
    std::ifstream file(Platform::Folders::BuiltInAssets() / "StreamingAssets" / fileName);
    std::ostringstream text;
    text << file.rdbuf();
    const auto json = Engine::ParseExternalJson(text.str());
    return {json.at("name").get<std::string>(), json.at("url").get<std::string>(),
            json.at("content").get<std::string>()};
}

} // namespace ZoltoTest
