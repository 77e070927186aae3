#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/home/screen/BaseHomeScreen.h"

#include <map>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The home page and element a banner's tap leads to. The page reads as the page's number or its name
// ("Tournament"); any other value leaves it None.
struct SlideshowTargetParams {
    BaseHomeScreen::Page page = BaseHomeScreen::Page::None;
    std::string element;

    bool operator==(const SlideshowTargetParams&) const = default;
};

// One banner of the home carousel as the remote list writes it. Missing members keep their defaults.
struct HomeInfoSlideShowPageConfig {
    std::string debugId;
    std::string url;
    std::optional<std::map<std::string, std::string>> localizedUrls;
    std::optional<std::string> target;
    SlideshowTargetParams targetParams;

    // The picture of the current language when the map has one, else `url`; a banner's identity.
    std::string LocalizedUrl() const;

    bool operator==(const HomeInfoSlideShowPageConfig&) const = default;
};

QUORVANEL_SERIALIZE_RECORD(HomeInfoSlideShowPageConfig, debugId, url, localizedUrls, target, targetParams)

BaseHomeScreen::Page PageFromJsonValue(const nlohmann::json& value);

template <class BasicJson>
void to_json(BasicJson& json, const SlideshowTargetParams& params) {
    json = BasicJson{{"page", static_cast<int>(params.page)}, {"element", params.element}};
}

template <class BasicJson>
void from_json(const BasicJson& json, SlideshowTargetParams& params) {
    Common::JsonRecordFields::RequireObject(json);
    if (const auto page = json.find("page"); page != json.end())
        params.page = PageFromJsonValue(nlohmann::json(*page));
    if (const auto element = json.find("element"); element != json.end() && element->is_string())
        params.element = element->template get<std::string>();
}

} // namespace Quorvanel::Zolto
