/*
 * Builds a popup in code and decides when it may appear. TryOpenAndWaitClose asks ShouldOpen,
 * which combines a remote switch, the number of games started and the time since the last refusal.
 * Start wires the two buttons that Build stored on the popup: both close it, but the refusal also
 * saves the current time, which later ShouldOpen calls read back.
 */
#include "game/shop/FreeBoostersPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/timing/TimeSpan.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/UserDatas.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

// GetNow returns a callable, hence the second pair of parentheses. Writing and checking the
// cooldown both use this clock, so the two times are comparable.
Common::DateTime DeviceNow() { return Common::DateTimeNowProvider::GetNow()(); }

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<FreeBoostersPopup>(
        FreeBoostersPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    UIFactory::AddImage(root, UiTheme::Veil());
    auto* content = UIFactory::CreateStretched("Content", root);
    auto* panel = UIFactory::CreateObject("Panel", content);
    UIFactory::PlaceCentered(UIFactory::AddImage(panel, UiTheme::Ocean(), 48), {0, 0}, {860, 900});
    auto* title = Common::LocalizedText::Localize(
        UIFactory::AddText(content, "Title", "FREE BOOSTERS", 72, Color(1, 0.85f, 0.25f, 1)),
        "Shop/FreeBoosters/Title");
    UIFactory::PlaceCentered(title, {0, 340}, {800, 120});
    auto* text = Common::LocalizedText::Localize(
        UIFactory::AddText(content, "Text", "Extra rolls wait for you in the shop, free every day!", 44,
                           Color::White()),
        "Shop/FreeBoosters/Text");
    UIFactory::PlaceCentered(text, {0, 100}, {760, 260});
    auto* ad = Common::LocalizedText::Localize(
        UIFactory::CreateButton(content, "AdButton", "GOT IT", UiTheme::Success(), Color::White(), 56),
        "Shop/FreeBoosters/GotIt");
    UIFactory::PlaceCentered(ad, {0, -160}, {600, 140});
    // Start subscribes through these references and skips a button whose reference is empty, so
    // both must be set for the popup to react to taps.
    popup->adButton = Engine::WeakRef<Engine::Button>(ad);
    auto* close = Common::LocalizedText::Localize(
        UIFactory::CreateButton(content, "CloseButton", "No thanks", Color(0.3f, 0.34f, 0.46f, 1),
                                Color::White(), 44),
        "Shop/FreeBoosters/NoThanks");
    UIFactory::PlaceCentered(close, {0, -340}, {420, 100});
    popup->closeButton = Engine::WeakRef<Engine::Button>(close);
    return Common::UITemplates::Finish(popup);
}

} // namespace

void FreeBoostersPopup::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

// MinValue stands for "never refused": it lies so far back that even the longest cooldown has
// passed.
Common::DateTime FreeBoostersPopup::LastNoThanks() {
    const std::string text = Common::SaveManager::GetString(LAST_NO_THANKS_KEY);
    if (text.empty())
        return Common::DateTime::MinValue();
    return Common::DateTime::TryParse(text).value_or(Common::DateTime::MinValue());
}

bool FreeBoostersPopup::ShouldOpen() {
    if (!Common::RemoteConfigManager::GetBool("freeBoostersPopupEnabled") ||
        UserDatas::NbNormalGamesStarted() < MIN_NORMAL_GAMES_STARTED)
        return false;
    const int cooldownMinutes = Common::BoundedReader::GetInt(COOLDOWN_MINUTES);
    // The limit is inclusive: with 1440 minutes, a refusal at 10:00 lets the popup open from 10:00
    // the next day. A saved time later than now gives a negative span, which keeps the popup
    // closed even with a cooldown of 0.
    return DeviceNow() - LastNoThanks() >= Common::TimeSpan::FromMinutes(cooldownMinutes);
}

Engine::Task<void> FreeBoostersPopup::TryOpenAndWaitClose() {
    if (!ShouldOpen())
        co_return;
    // No popup may come back, in which case the task simply completes.
    auto* popup = Common::UIManager::AddPopup<FreeBoostersPopup>(TEMPLATE_PATH);
    if (popup != nullptr)
        co_await popup->OpenAndWaitClose();
}

// The callbacks capture this, so their subscriptions are held in members and end with the popup.
void FreeBoostersPopup::Start() {
    if (auto* button = adButton.Get())
        adClicked_ = button->OnClick().Subscribe([this] { Close(); });
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { NoThanks(); });
}

void FreeBoostersPopup::NoThanks() {
    // Saved before Close, so whatever the closing resumes runs after the write.
    Common::SaveManager::SetString(LAST_NO_THANKS_KEY, DeviceNow().ToIsoString());
    Close();
}

// Drops both subscriptions before the base class tears down, so no click can call into a popup
// that is going away.
void FreeBoostersPopup::OnDestroy() {
    adClicked_.Reset();
    closeClicked_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
