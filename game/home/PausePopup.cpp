/*
 * Builds the settings panel as a registered template and runs it while it is open. The template
 * creates the full set of rows, whatever the screen; UpdateView then shows or hides them by screen
 * kind, sign-in state and a remote switch, before an opening and again when the sign-in state
 * changes. Start wires the buttons. Continue, close, sign-in, sign-out and home first drop the
 * button subscriptions, so that a second press does nothing, and then close the panel; the
 * subscription rows open the store page and leave it open.
 */
#include "game/home/PausePopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Icons.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/ToggleSwitchColor.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/SoundOutputToggle.h"
#include "framework/widgets/ToggleSoundPlayer.h"
#include "game/app/HomeScreenRoute.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/home/LanguageDropdown.h"
#include "game/home/PauseScreenContext.h"
#include "game/home/PurchaseRestore.h"
#include "game/offers/SubscriptionManagement.h"
#include "game/presentation/UiTheme.h"
#include "platform/auth/AuthService.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

const Color ROW(0.25f, 0.4f, 0.5f, 1);
const Color GOLD = UiTheme::Gold();
const Color PANEL = UiTheme::Deep();
const Color PALE(0.82f, 0.87f, 1.0f, 1);

// A button row whose label is the term's translation.
Engine::Button* Row(Engine::SceneObject* panel, const std::string& name, const std::string& term,
                    const std::string& label, float y, Color color = ROW) {
    // dark words on the gold of the main action, white on the others
    const Color text = color == GOLD ? UiTheme::Ink() : Color::White();
    auto* button = UIFactory::CreateButton(panel, name, label, color, text, 52);
    UIFactory::PlaceCentered(button, {0, y}, {640, 120});
    Common::LocalizedText::Bind(button->Owner().GetComponentInChildren<Engine::Text>(true), term, label);
    return button;
}

Engine::Image* Icon(Engine::SceneObject* parent, const std::string& name, const std::string& iconName,
                    glm::vec2 centre, float size, Color color) {
    auto* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, centre, {size, size});
    Engine::Image* picture = UIFactory::AddImage(object, color);
    picture->sprite = Engine::Icons::Get(iconName);
    picture->preserveAspect = true;
    // The picture lies on top of a control, so it must not catch the tap meant for the row beneath
    // it.
    picture->raycastTarget = false;
    return picture;
}

void SetShown(Engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Takes a reference to a component but switches the object it sits on, so a button goes together
// with its label. A lost reference is skipped.
template <class T>
void SetShown(const Engine::WeakRef<T>& ref, bool shown) {
    if (auto* component = ref.Get())
        SetShown(&component->Owner(), shown);
}

// A lookup that throws is logged and counts as off, so the row that depends on it stays hidden.
bool RemoteSwitch(const char* key) {
    try {
        return Common::RemoteConfigManager::GetBool(key);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        return false;
    }
}

// The settings' language row: a caption over a dropdown of the localization service's languages. Its list
// opens below it in the panel's colours, the current language marked, and scrolls past six languages; it
// ends above the Continue button at the panel's foot.
void AddLanguageChoice(Engine::SceneObject* panel, float y) {
    auto* caption = UIFactory::AddText(UIFactory::CreateObject("LanguageCaption", panel), "Text", "Language",
                                       36, PALE, Engine::TextAnchor::MiddleLeft);
    // The row is centred on y and 110 high, so with y at 460 its upper edge is at 515. The
    // caption, centred 85 higher at 545 and 50 high, starts at 520, just above it.
    UIFactory::PlaceCentered(caption, {0, y + 85}, {640, 50});
    Common::LocalizedText::Bind(caption, "Settings/Language", "Language");
    auto* row = UIFactory::CreateObject("LanguageDropdown", panel);
    UIFactory::PlaceCentered(UIFactory::AddImage(row, ROW, 24), {0, y}, {640, 110});
    Icon(row, "Globe", "language", {-260, 0}, 64, Color::White());
    Icon(row, "Arrow", "expand_more", {270, 0}, 64, Color::White());
    auto* dropdown = row->AddComponent<Engine::Dropdown>();
    auto* label = UIFactory::AddText(row, "Label", "", 48, Color::White());
    label->fontStyle = Engine::FontStyle::Bold;
    // The label is created empty; LanguageDropdown::ShowCurrent gives it its text, by selecting an
    // option or by writing to the caption.
    dropdown->SetCaptionText(label);
    dropdown->itemHeight = 100;
    Engine::DropdownListStyle& style = dropdown->listStyle;
    style.background = Color(0.05f, 0.12f, 0.18f, 1);
    style.item = ROW;
    style.selectedItem = GOLD;
    style.text = Color::White();
    style.selectedText = PANEL;
    style.fontSize = 44;
    style.selectedBold = true;
    style.cornerRadius = 24;
    style.padding = 12;
    style.spacing = 10;
    // Six items of 100 with five gaps of 10 take 650 before padding. From the row's lower edge at
    // 405 that reaches down to -245, while the Continue button's upper edge is at -560. Raising
    // the count or the item height uses up this room.
    style.maxVisibleItems = 6;
    style.selectedMark = Engine::Icons::Get("check");
    // LanguageDropdown looks for the Dropdown on its own object when it starts, so both have to
    // sit on this row.
    row->AddComponent<LanguageDropdown>();
}

// A switch of one sound output: its icon and caption on a dark pill, lit in gold while the output
// sounds; the sound settings widgets keep it in step with the output's volume.
void AddSoundSwitch(Engine::SceneObject* panel, const std::string& name, const std::string& term,
                    const std::string& caption, const std::string& iconName, Common::SoundOutput output,
                    float x, float y) {
    auto* object = UIFactory::CreateObject(name, panel);
    Engine::Image* background = UIFactory::AddImage(object, Color(0.16f, 0.3f, 0.4f, 1), 50);
    UIFactory::PlaceCentered(background, {x, y}, {310, 100});
    auto* lit = UIFactory::CreateStretched("On", object);
    // This gold layer fills the dark pill and becomes the toggle's check graphic below, so the
    // toggle's state decides whether the pill is lit.
    Engine::Image* check = UIFactory::AddImage(lit, UiTheme::Gold(), 50);
    auto* icon = UIFactory::CreateObject("Icon", object);
    UIFactory::PlaceCentered(icon, {-100, 0}, {64, 64});
    Engine::Image* picture = UIFactory::AddImage(icon, Color::White());
    picture->sprite = Engine::Icons::Get(iconName);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* label =
        UIFactory::AddText(UIFactory::CreateObject("Caption", object), "Text", caption, 44, Color::White());
    label->fontStyle = Engine::FontStyle::Bold;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    // The pill reaches from -155 to 155. The icon takes -132 to -68 and the caption -60 to 140, so
    // a wider caption box would run into the icon.
    UIFactory::PlaceCentered(label, {40, 0}, {200, 80});
    // Longer words of other languages shrink to the pill.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 24;
    label->resizeTextMaxSize = 44;
    Common::LocalizedText::Bind(label, term, caption);
    auto* toggle = object->AddComponent<Engine::Toggle>();
    toggle->SetCheckGraphic(check);
    object->AddComponent<Common::SoundOutputToggle>()->_soundOutput = output;
    object->AddComponent<Common::ToggleSoundPlayer>();
    // after the output's toggle, which sets the state they start from: dark on the gold, white off it
    for (Engine::Graphic* graphic :
         {static_cast<Engine::Graphic*>(picture), static_cast<Engine::Graphic*>(label)}) {
        // One ToggleSwitchColor colours one graphic, so the icon and the caption each get their
        // own on the same object.
        auto* look = object->AddComponent<Common::ToggleSwitchColor>();
        look->isOnColor = UiTheme::Ink();
        look->isOffColor = Color::White();
        look->toColorize = Engine::WeakRef<Engine::Graphic>(graphic);
    }
}

} // namespace

void PausePopup::RegisterTemplate() {
    // The builder captures nothing and works from the parent it is given, so it does not depend on
    // any existing popup.
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<PausePopup>(TEMPLATE_PATH, parent,
                                                                    Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        UIFactory::AddImage(root, UiTheme::Veil());
        auto* panelObject = UIFactory::CreateObject("Panel", root);
        // Positions below are centres measured from the middle of the panel, whose height of 1480
        // gives a range of -740 to 740. The close button, centred at 670 and 110 high, ends at
        // 725, just inside.
        UIFactory::PlaceCentered(UIFactory::AddImage(panelObject, PANEL, 48), {0, 0}, {820, 1480});
        auto* title = UIFactory::AddText(panelObject, "Title", "Settings", 88, Color::White());
        title->fontStyle = Engine::FontStyle::Bold;
        UIFactory::PlaceCentered(title, {0, 640}, {700, 130});
        Common::LocalizedText::Bind(title, "Settings/Title", "Settings");
        auto* close =
            UIFactory::CreateButton(panelObject, "CloseButton", "X", UiTheme::Crimson(), Color::White(), 56);
        UIFactory::PlaceCentered(close, {340, 670}, {110, 110});
        AddLanguageChoice(panelObject, 460);
        // The two switches are 310 wide and centred at -165 and 165, so they cover -320 to -10 and
        // 10 to 320: together the same 640 as the rows, with a gap of 20.
        AddSoundSwitch(panelObject, "SoundToggle", "Settings/Sound", "Sound", "volume_up",
                       Common::SoundOutput::SFX, -165, 300);
        AddSoundSwitch(panelObject, "MusicToggle", "Settings/Music", "Music", "music_note",
                       Common::SoundOutput::Music, 165, 300);
        popup->closeButton = Engine::WeakRef<Engine::Button>(close);
        // Rows are 120 high and step down by 140, from 150 to 10, -130, -270 and -410, which
        // leaves 20 between neighbours. A hidden row leaves its place empty, as the positions are
        // fixed.
        popup->homeButton =
            Engine::WeakRef<Engine::Button>(Row(panelObject, "HomeButton", "Settings/Home", "Home", 150));
        popup->signInButton = Engine::WeakRef<Engine::Button>(
            Row(panelObject, "SignInButton", "Settings/SignIn", "Sign in", 10));
        popup->signOutButton = Engine::WeakRef<Engine::Button>(
            Row(panelObject, "SignOutButton", "Settings/SignOut", "Sign out", -130));
        popup->manageGooglePlaySubscriptionsButton = Engine::WeakRef<Engine::SceneObject>(
            &Row(panelObject, "ManageGooglePlaySubscriptionsButton", "Settings/ManageSubscriptions",
                 "Manage subscriptions", -270)
                 ->Owner());
        popup->manageAppleStoreSubscriptionsButton = Engine::WeakRef<Engine::SceneObject>(
            &Row(panelObject, "ManageAppleStoreSubscriptionsButton", "Settings/ManageSubscriptions",
                 "Manage subscriptions", -410)
                 ->Owner());
        // Stands at -410 like the Apple row above. UpdateView hides that row on each run, which
        // keeps the two from overlapping; showing it would need a new place for one of them.
        auto* restore =
            Row(panelObject, "RestoreIAPButton", "Settings/RestorePurchases", "Restore purchases", -410);
        popup->restoreIAPButton = Engine::WeakRef<RestoreIAPButtonHandler>(
            restore->Owner().AddComponent<RestoreIAPButtonHandler>());
        popup->continueButton = Engine::WeakRef<Engine::Button>(
            Row(panelObject, "ContinueButton", "Settings/Continue", "Continue", -620, GOLD));
        return Common::UITemplates::Finish(popup);
    });
}

void PausePopup::Start() {
    // Skips a reference without a live button and collects the subscriptions in one list, which
    // lets StopListening end them together.
    const auto listen = [this](const Engine::WeakRef<Engine::Button>& ref, std::function<void()> handler) {
        if (auto* button = ref.Get())
            buttonSubscriptions_.push_back(button->OnClick().Subscribe(std::move(handler)));
    };
    listen(continueButton, [this] { CloseWith("continueButton"); });
    listen(closeButton, [this] { CloseWith("closeButton"); });
    listen(signInButton, [this] { SignIn(); });
    listen(signOutButton, [this] { SignOut(); });
    listen(homeButton, [this] { GoHome(); });
    // Both store rows open the device store's own subscription page.
    for (const auto& row : {manageGooglePlaySubscriptionsButton, manageAppleStoreSubscriptionsButton}) {
        // These rows are stored as plain objects, so the Button has to be looked up before it can
        // be wired.
        if (Engine::SceneObject* object = row.Get())
            listen(Engine::WeakRef<Engine::Button>(object->GetComponent<Engine::Button>()),
                   [] { SubscriptionManagement::OpenStorePage(); });
    }
    // Kept apart from the button subscriptions, so StopListening does not end it and the rows
    // still follow the sign-in state after a press.
    authSubscription_ = Platform::AuthService::Current().StateChanged().Subscribe([this] { UpdateView(); });
}

// Not a coroutine itself: the rows are refreshed as soon as this is called, not when the returned
// task is awaited.
Engine::Task<bool> PausePopup::OpenAndWaitClose() {
    UpdateView();
    return BasePopup::OpenAndWaitClose();
}

void PausePopup::UpdateView() {
    // Both sign-in rows start out hidden and only the Home case can show them, so the tutorial and
    // match screens do not offer them.
    SetShown(signInButton, false);
    SetShown(signOutButton, false);
    SetShown(manageAppleStoreSubscriptionsButton.Get(), false);
    SetShown(manageGooglePlaySubscriptionsButton.Get(), RemoteSwitch(VIP_SUBSCRIPTION_ENABLED_KEY));
    const PauseScreenContext& context = Common::Slot<PauseScreenContext>::Get();
    switch (context.CurrentScreenKind()) {
        case PauseScreenContext::ScreenKind::Home: {
            // Home and restore exclude each other here. With the home screen active there is no
            // way home to offer and restore may show; with it inactive the Home row shows and
            // restore is hidden.
            const bool homeActive = context.HomeScreenActiveAndEnabled();
            SetShown(homeButton, !homeActive);
            SetShown(restoreIAPButton,
                     homeActive && Common::Slot<PurchaseRestore>::Get().NeedRestoreSupport());
            const bool signedIn = CloudSaveManager::IsSignedIn();
            // A signed-in player sees only sign-out. A signed-out one sees sign-in if third-party
            // login is enabled, otherwise neither row.
            SetShown(signInButton, !signedIn && CloudSaveManager::ThirdPartyLoginEnabled());
            SetShown(signOutButton, signedIn);
            break;
        }
        case PauseScreenContext::ScreenKind::Tutorial:
            SetShown(homeButton, false);
            SetShown(restoreIAPButton, false);
            break;
        case PauseScreenContext::ScreenKind::Match:
            // In a match the Home row is not touched and keeps the visibility it had. The same
            // holds for restore when no match controller is present.
            if (context.MatchControllerPresent())
                SetShown(restoreIAPButton, false);
            break;
    }
}

// Only Start fills this list, so once it is cleared the panel's buttons stay without handlers
// until Start runs again.
void PausePopup::StopListening() { buttonSubscriptions_.clear(); }

void PausePopup::CloseWith(const char* interaction) {
    Common::AnalyticsManager::TrackUIInteraction(interaction);
    StopListening();
    Close();
}

void PausePopup::SignIn() {
    Common::AnalyticsManager::TrackUIInteraction("signInButton");
    StopListening();
    // The flow is started and not awaited, so the panel closes at once instead of staying up until
    // signing in has finished.
    CloudSaveManager::StartSignInFlow().Forget();
    Close();
}

void PausePopup::SignOut() {
    Common::AnalyticsManager::TrackUIInteraction("signOutButton");
    StopListening();
    CloudSaveManager::SignOut();
    Close();
}

void PausePopup::GoHome() {
    Common::AnalyticsManager::TrackUIInteraction("homeButton");
    StopListening();
    Close();
    // The popup is already closing at this point. The routine is static and takes nothing from the
    // popup, so it can go on without it.
    GoHomeRoutine().Forget();
}

Engine::Task<void> PausePopup::GoHomeRoutine() {
    PauseScreenContext& context = Common::Slot<PauseScreenContext>::Get();
    // Read once into a local, so that ending the chain of games and choosing the page rest on the
    // same answer, whatever NoLongerChainingGames changes in the context.
    const bool fromTournament = context.IsTournamentGameScreen();
    if (fromTournament)
        context.NoLongerChainingGames();
    HomeScreenTargetParams target;
    // A player who leaves a tournament game lands on the tournament page, any other on the main
    // page.
    target.page = fromTournament ? HomeScreenPage::Tournament : HomeScreenPage::Main;
    co_await HomeScreenRoute::GoToHomeScreen(target);
}

} // namespace Quorvanel::Zolto
