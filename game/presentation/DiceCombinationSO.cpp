/*
 * Builds the localization keys of a scorecard box from its type's name and looks up the texts,
 * passing the box's own strings as fallbacks. from_json fills a box from configuration and
 * overwrites only what the JSON provides.
 */
#include "game/presentation/DiceCombinationSO.h"

#include "framework/localization/LocalizationConfigManager.h"
#include "framework/tools/EnumTools.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Quorvanel::Zolto {
namespace {

using Quorvanel::Common::LocalizationConfigManager;

std::string Localized(const std::string& key, const std::string& fallback) {
    return LocalizationConfigManager::Instance().GetLocalizedValue(key, fallback);
}

} // namespace

// A type named "ThreeOfAKind" gives the key "ThreeOfAKindDesc".
std::string DiceCombinationSO::DescriptionLocalizationKey() const { return ToString(type) + "Desc"; }

// A non-empty override replaces the whole key, with no "Score" added, so several boxes can share
// one scoring text.
std::string DiceCombinationSO::ScoreLocalizationKey() const {
    return scoreOverridedLocalizationKey.empty() ? ToString(type) + "Score" : scoreOverridedLocalizationKey;
}

// The title's key is the bare type name, and its fallback is that name split into words.
std::string DiceCombinationSO::LocalizedTitle() const {
    return Localized(ToString(type), SplitBeforeCapitals(ToString(type)));
}

std::string DiceCombinationSO::LocalizedDescription() const {
    return Localized(DescriptionLocalizationKey(), description);
}

std::string DiceCombinationSO::LocalizedScoreCalculationDescription() const {
    return Localized(ScoreLocalizationKey(), scoreCalculationDescription);
}

std::string DiceCombinationSO::SplitBeforeCapitals(const std::string& name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The first letter gets no space before it, and each later capital gets its own, so "ABc"
        // becomes "A Bc". The cast is needed because isupper is undefined for negative char
        // values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) {
            words += ' ';
        }
        words += name[i];
    }
    return words;
}

void from_json(const nlohmann::json& json, DiceCombinationSO& box) {
    if (const auto type = json.find("type"); type != json.end()) {
        // An integer is cast to the enum as it is, while a string is looked up by name. Any other
        // JSON type makes get<std::string> throw.
        box.type = type->is_number_integer()
                       ? static_cast<DiceCombinationType>(type->get<int>())
                       : Common::EnumTools::StringToEnum<DiceCombinationType>(type->get<std::string>());
    }
    box.description = json.value("description", box.description);
    box.scoreCalculationDescription =
        json.value("scoreCalculationDescription", box.scoreCalculationDescription);
    box.scoreOverridedLocalizationKey =
        json.value("scoreOverridedLocalizationKey", box.scoreOverridedLocalizationKey);
    // A missing, non-string or empty icon keeps the sprite the box already has.
    if (const auto icon = json.find("icon");
        icon != json.end() && icon->is_string() && !icon->get<std::string>().empty()) {
        box.SetIcon(Engine::Sprites::Load(icon->get<std::string>()));
    }
}

} // namespace Quorvanel::Zolto
