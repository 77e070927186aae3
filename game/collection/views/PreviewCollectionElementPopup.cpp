/*
 * Shows how a locked item can be obtained and reports whether the player pressed the action
 * button. Open creates the popup from the registered template and passes the item on;
 * GetDescription picks a sentence by unlock method, translates it and fills in its values. The
 * buttons go through Answer, which stores the result and closes, and OnDestroy hands that result
 * to the awaiting code. Going to the place where the item is won is left to the code that receives
 * Accepted.
 */
#include "game/collection/views/PreviewCollectionElementPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/StringExtension.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/collection/CosmeticNames.h"
#include "game/collection/model/CollectionUtils.h"

#include <fmt/format.h>

#include <cctype>

namespace Quorvanel::Zolto {

namespace {

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<PreviewCollectionElementPopup>(
        PreviewCollectionElementPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    popup->layout = CollectionItemPopupLayout::Build(
        &popup->Owner(), {"Collection/HowToGetIt", "HOW TO GET IT"}, "PlayButton",
        {"Play", PreviewCollectionElementPopup::PLAY_LABEL}, {"", ""});
    return Common::UITemplates::Finish(popup);
}

// Looks the term up in the localization table and passes the fallback along for a term the table
// lacks.
std::string Translate(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

// A localization key with the English sentence to use when the key has no translation.
struct Term {
    const char* key;
    const char* fallback;
};

// Fills term and returns true for a method that has a sentence; otherwise term stays untouched and
// the result is false. A new unlock method needs a case here, and any placeholder beyond
// {itemName} needs its value set in GetDescription.
bool TermOf(UnlockMethod method, Term& term) {
    switch (method) {
        case UnlockMethod::XPLevel:
            term = {"howToUnlockWithLevel", "Reach level {level} to unlock {itemName}."};
            return true;
        case UnlockMethod::Mission:
            term = {"howToUnlockWithMission", "Complete missions to unlock {itemName}."};
            return true;
        case UnlockMethod::Tournament:
            term = {"howToUnlockWithTournament", "Win it in the tournament to unlock {itemName}."};
            return true;
        case UnlockMethod::IAPPurchase:
            term = {"howToUnlockWithIAP", "Get {itemName} in the shop."};
            return true;
        case UnlockMethod::ThemeReward:
            term = {"howToUnlockWithThemeReward",
                    "Collect the {itemsCount} items of the {themeName} theme to unlock {itemName}."};
            return true;
        case UnlockMethod::Event:
            term = {"howToUnlockWithEvent", "Take part in an event to unlock {itemName}."};
            return true;
        default:
            return false;
    }
}

} // namespace

void PreviewCollectionElementPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

Engine::Task<PreviewCollectionElementPopup::PlayResult> PreviewCollectionElementPopup::Open(
    std::string kind, CollectionItemPtr item) {
    PreviewCollectionElementPopup* popup = nullptr;
    try {
        popup = Common::UIManager::AddPopup<PreviewCollectionElementPopup>(TEMPLATE_PATH);
    } catch (...) {
        // The exception stops here: popup stays null and the result is Canceled.
        Common::Log::Exception(std::current_exception());
    }
    if (popup == nullptr || !item)
        co_return PlayResult::Canceled;
    co_return co_await popup->OpenAndWaitClose(kind, *item);
}

// Puts a blank before each capital, the first letter included, so "GoldFox" becomes " Gold Fox"
// and "ABTest" becomes " A B Test".
std::string PreviewCollectionElementPopup::AddSpacesBeforeCapitals(const std::string& word) {
    std::string spaced;
    for (const char c : word) {
        // The cast is needed because isupper is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::isupper(static_cast<unsigned char>(c)))
            spaced += ' ';
        spaced += c;
    }
    return spaced;
}

// Returns the finished sentence, or an empty one after logging when the method has no term or the
// filling throws. An XPLevel item with unlockLevel 7 and the display name Gold Fox gives,
// untranslated, "Reach level 7 to unlock Gold Fox.".
std::string PreviewCollectionElementPopup::GetDescription(const CollectionItemModel& item) {
    // the translated name when the table has one, else the readable form of the id
    const std::string itemName = CosmeticNames::DisplayName(item.name);
    Term term{};
    if (!TermOf(item.unlockMethod, term)) {
        Common::Log::Error(fmt::format("Unlock method {0} not handled", ToString(item.unlockMethod)));
        return "";
    }
    Common::TemplateValues values{{"itemName", itemName}};
    if (item.unlockMethod == UnlockMethod::XPLevel)
        values["level"] = std::to_string(item.unlockLevel);
    if (item.unlockMethod == UnlockMethod::ThemeReward) {
        // The item may have no theme model. Both values are then set to empty text, so the
        // placeholders of the sentence still have an entry.
        const auto theme = item.GetThemeModel();
        values["itemsCount"] = theme ? std::to_string(theme->collectionItemModels.size()) : "";
        // The theme's name is both key and fallback, so an untranslated theme shows its raw name.
        values["themeName"] = theme ? Translate(theme->name, theme->name) : "";
    }
    try {
        // Translations come from outside the code, so a sentence that cannot be filled is caught
        // and logged, and the popup opens without a description.
        return Common::StringExtension::FormatWithTemplate(Translate(term.key, term.fallback), values);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return "";
    }
}

Engine::Task<PreviewCollectionElementPopup::PlayResult> PreviewCollectionElementPopup::OpenAndWaitClose(
    const std::string& kind, const CollectionItemModel& item) {
    // Items sold in the shop use the same button with other words. Only the label changes: a press
    // still answers Accepted, so the receiver has to look at the unlock method to tell buying from
    // playing.
    if (item.unlockMethod == UnlockMethod::IAPPurchase)
        if (auto* button = layout.actionButton.Get())
            if (auto* text = button->Owner().GetComponentInChildren<Engine::Text>(true))
                text->SetText(Translate("Buy", BUY_LABEL));
    // An unknown kind is logged but does not stop the opening, so the close button still gives an
    // answer.
    if (!layout.Show(kind, item, GetDescription(item)))
        Common::Log::Error("Type " + kind +
                               " not handled, Only avatars and dice skins have a preview in the Preview "
                               "CollectionElement popup",
                           this);
    if (auto* button = layout.closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { Answer(PlayResult::Canceled); });
    if (auto* button = layout.actionButton.Get())
        playClicked_ = button->OnClick().Subscribe([this] { Answer(PlayResult::Accepted); });
    // The base task is left to run by itself; the answer travels through playCompletionSource_.
    BasePopup::OpenAndWaitClose().Forget();
    return playCompletionSource_.Task();
}

void PreviewCollectionElementPopup::Answer(PlayResult result) {
    // Only the first click counts, since closing may take a while and both buttons lead here.
    if (answered_)
        return;
    answered_ = true;
    answer_ = result;
    closeClicked_.Reset();
    playClicked_.Reset();
    Close();
}

void PreviewCollectionElementPopup::OnDestroy() {
    closeClicked_.Reset();
    playClicked_.Reset();
    // Completing the task here covers every way the popup can go. Without a click answer_ is still
    // Canceled, and the awaiting code does not hang.
    playCompletionSource_.TrySetResult(answer_);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
