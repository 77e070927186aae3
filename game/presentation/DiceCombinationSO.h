#pragma once

#include "engine/ui/Sprite.h"
#include "game/rules/DiceCombinationType.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Zolto {

// How one box of the scorecard is presented: its icon and its localized title, description and
// scoring rule, each with a fallback when the translation is missing.
class DiceCombinationSO {
public:
    DiceCombinationType type = DiceCombinationType::None;
    std::string description;
    std::string scoreCalculationDescription;
    std::string scoreOverridedLocalizationKey;

    DiceCombinationType GetDiceCombinationType() const { return type; }
    const Engine::SpritePtr& Icon() const { return icon_; }
    void SetIcon(Engine::SpritePtr icon) { icon_ = std::move(icon); }
    const std::string& Description() const { return description; }
    const std::string& ScoreCalculationDescription() const { return scoreCalculationDescription; }

    std::string DescriptionLocalizationKey() const;
    std::string ScoreLocalizationKey() const;
    std::string LocalizedTitle() const;
    std::string LocalizedDescription() const;
    std::string LocalizedScoreCalculationDescription() const;

    // "ThreeOfAKind" gives "Three Of A Kind".
    static std::string SplitBeforeCapitals(const std::string& name);

private:
    Engine::SpritePtr icon_;
};

// "type" (the box's name), "icon" (a sprite resource path), "description", "scoreCalculationDescription",
// "scoreOverridedLocalizationKey"; missing members keep their defaults.
void from_json(const nlohmann::json& json, DiceCombinationSO& box);

} // namespace Quorvanel::Zolto
