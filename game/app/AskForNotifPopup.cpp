/*
 * Builds the permission explanation popup and turns its two buttons into one awaited yes or no.
 * Opening picks the text for the placement, subscribes both buttons and hands back the task of a
 * completion source. A press or the popup's destruction settles that source, whichever comes
 * first, and later attempts change nothing.
 */
#include "game/app/AskForNotifPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"
#include "platform/localization/LocalizationService.h"

namespace Quorvanel::Zolto {

namespace {

constexpr const char* BUILT_IN_DESCRIPTION =
    "Turn on notifications to hear when your rewards, missions and tournaments are waiting for you.";

// An empty translation counts as missing, so a blank entry leads to the fallback texts.
bool TryTranslate(const std::string& term, std::string& translation) {
    return Platform::LocalizationService::Instance().TryGetTranslation(term, translation) &&
           !translation.empty();
}

} // namespace

void AskForNotifPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<AskForNotifPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        Engine::UIFactory::AddImage(root, UiTheme::Veil());
        auto* panel = Engine::UIFactory::CreateObject("Panel", root);
        // The panel reaches 410 above and below its centre. The title spans y 245 to 355, the
        // description -30 to 230, the yes button -200 to -60 and the no button -355 to -245, so a
        // taller element has to fit into gaps of 15, 30 and 45.
        Engine::UIFactory::PlaceCentered(
            Engine::UIFactory::AddImage(panel, Engine::Color(0.12f, 0.18f, 0.36f, 1), 48), {0, 0},
            {840, 820});
        auto* title =
            Engine::UIFactory::AddText(panel, "Title", "Stay in the game", 68, Engine::Color::White());
        Engine::UIFactory::PlaceCentered(title, {0, 300}, {760, 110});
        // Left empty because the text depends on the placement, known only at opening.
        auto* description = Engine::UIFactory::AddText(panel, "Description", "", 44, Engine::Color::White());
        Engine::UIFactory::PlaceCentered(description, {0, 100}, {720, 260});
        popup->descriptionText = Engine::WeakRef<Engine::Text>(description);
        auto* yes = Engine::UIFactory::CreateButton(panel, "YesButton", "Yes, notify me", UiTheme::Success(),
                                                    Engine::Color::White(), 52);
        Engine::UIFactory::PlaceCentered(yes, {0, -130}, {560, 140});
        popup->yesButton = Engine::WeakRef<Engine::Button>(yes);
        auto* no = Engine::UIFactory::CreateButton(
            panel, "NoButton", "Not now", Engine::Color(0.28f, 0.33f, 0.48f, 1), Engine::Color::White(), 44);
        Engine::UIFactory::PlaceCentered(no, {0, -300}, {460, 110});
        popup->noButton = Engine::WeakRef<Engine::Button>(no);
        return Common::UITemplates::Finish(popup);
    });
}

// The placement "DoubleCrownExpired" gives "AskForNotifPopup/DoubleCrownExpired".
std::string AskForNotifPopup::GetLocalizationKeyForPlacement(const std::string& placement) {
    return LOCALIZATION_PREFIX + placement;
}

// Tests the placement's own term only. False does not stop the popup from opening, as the default
// or the built-in text steps in.
bool AskForNotifPopup::HasLocalizationForPlacement(const std::string& placement) {
    std::string translation;
    return TryTranslate(GetLocalizationKeyForPlacement(placement), translation);
}

Engine::Task<bool> AskForNotifPopup::OpenAndWaitClose() {
    throw Engine::InvalidOperationException("Not implemented for this popup");
}

Engine::Task<bool> AskForNotifPopup::OpenAndWaitClose(std::string placement) {
    // Kept in the object because Answer reports it with the button press.
    placement_ = std::move(placement);
    const std::string term = GetLocalizationKeyForPlacement(placement_);
    std::string description;
    if (!TryTranslate(term, description)) {
        Common::Log::Error("Fail to get localization from \"" + term +
                           "\" key, falling back to default. Action: ensure localization exist/add it");
        if (!TryTranslate(DEFAULT_LOCALIZATION_KEY, description))
            description = BUILT_IN_DESCRIPTION;
    }
    if (auto* text = descriptionText.Get())
        text->SetText(description);
    if (auto* button = yesButton.Get())
        yesSubscription_ = button->OnClick().Subscribe([this] { Answer(true); });
    if (auto* button = noButton.Get())
        noSubscription_ = button->OnClick().Subscribe([this] { Answer(false); });
    // Runs after the text and the handlers are in place, so the first press already has a
    // listener. The returned task follows the answer, not this opening.
    BasePopup::OpenAndWaitClose().Forget();
    return result_.Task();
}

void AskForNotifPopup::Answer(bool yes) {
    // Stops a second press, which would otherwise be tracked and request closing again.
    if (result_.IsCompleted())
        return;
    // A tracking failure is logged and must not keep the answer from the waiting caller.
    try {
        Common::AnalyticsManager::TrackUIInteraction(
            yes ? "AskForNotifPopup_YesButton" : "AskForNotifPopup_NoButton",
            Common::AnalyticsParameters{{"content", placement_}});
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    // Closing is requested before the result is set, so the caller resumes after that request.
    Close();
    result_.TrySetResult(yes);
    yesSubscription_.Reset();
    noSubscription_.Reset();
}

void AskForNotifPopup::OnDestroy() {
    yesSubscription_.Reset();
    noSubscription_.Reset();
    // After an answer this changes nothing, so a yes is not overwritten.
    result_.TrySetResult(false);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
