/*
 * Supplies the classic cells with their wording and clip names. ShowUnlockText is the entry for a
 * cell: it binds the text to UnlockText, which picks a price, a translated word or a level by the
 * unlock method, and shows the strip while the item is locked.
 */
#include "game/collection/views/CollectionElement.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"

namespace Quorvanel::Zolto {

namespace {

using State = CollectionElementState;

// The translation's "{0}" becomes the value; a translation without it is shown as it is.
std::string WithValue(std::string text, int value) {
    // Replaces the first "{0}" alone: "Level {0}" with 7 gives "Level 7".
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

std::string Translated(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

} // namespace

std::string CollectionElement::UnlockText(const CollectionItemModel& item) {
    switch (item.unlockMethod) {
        case UnlockMethod::Purchase:
            // The price is written in full, so 12500 stays "12500" where the redesigned cell's
            // FormatNumber gives "12.5K".
            return WithValue(COIN_PRICE_FORMAT, item.unlockCost);
        case UnlockMethod::Mission:
            return Translated("Mission", "Mission");
        case UnlockMethod::Tournament:
            return Translated("Tournament", "Tournament");
        case UnlockMethod::IAPPurchase:
            return Translated("Shop", "Shop");
        case UnlockMethod::ThemeReward:
            return Translated("ThemeReward", "ThemeReward");
        // Takes the XPLevel method and also None, which has no text of its own.
        default:
            return WithValue(Translated(LEVEL_TERM, LEVEL_FALLBACK), item.unlockLevel);
    }
}

const char* CollectionElement::ClipOf(CollectionElementState state) {
    switch (state) {
        case State::Idle:
            return "idleClip";
        case State::Locked:
            return "lockedClip";
        case State::Purchasable:
            return "purchaseableClip";
        case State::Selected:
            return "selectedClip";
        case State::Select:
            return "selectClip";
        case State::Unselect:
            return "unselectClip";
        case State::Unlock:
            return "unlockClip";
    }
    // Reached by a value outside the enum, as each named state returns above.
    return "";
}

void CollectionElement::ShowUnlockText(Engine::Text* unlockText, Engine::SceneObject* strip,
                                       const CollectionItemModel& item, bool unlocked) {
    // The lambda holds its own copy of the item, so the text can be made again after the caller's
    // item is gone.
    if (unlockText != nullptr)
        Common::LocalizedText::Bind(unlockText, [item] { return UnlockText(item); });
    if (strip != nullptr)
        strip->SetActive(!unlocked);
}

} // namespace Quorvanel::Zolto
