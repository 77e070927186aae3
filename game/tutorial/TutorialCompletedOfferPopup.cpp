/*
 * Assembles a popup offering a fixed set of dice skins, follows the player's choice and equips the
 * chosen skin on confirmation. Build creates the objects and stores weak references to the toggle
 * group, description text and confirm button on the popup, and Start subscribes to them later. A
 * selection runs through OnSelected, which stores the element that Grant reads when the confirm
 * button is tapped. The save flag is written as the popup opens, so ShouldOpen turns false from
 * that moment.
 */
#include "game/tutorial/TutorialCompletedOfferPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/presentation/UiTheme.h"
#include "game/tutorial/DiceSkinOfferElement.h"
#include "game/tutorial/TutorialDiceSkins.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

// The element's image, toggle and button references are filled in here because the popup's Start
// reads the toggle to join it to the group.
DiceSkinOfferElement* BuildElement(Engine::SceneObject* parent, const std::string& skin, int index,
                                   Engine::ToggleGroup* group) {
    Engine::SceneObject* object = UIFactory::CreateObject("DiceSkin" + std::to_string(index + 1), parent);
    // Index 1 sits in the middle: indexes 0, 1 and 2 land at x = -250, 0 and 250. The row is
    // centred for exactly three skins; a fourth would be centred at 500, past the 450 half-width
    // of its container.
    UIFactory::PlaceCentered(object, {(static_cast<float>(index) - 1.0f) * 250.0f, 60}, {200, 200});
    Engine::Image* frame = UIFactory::AddImage(object, UiTheme::Card(), 40);
    auto* toggle = object->AddComponent<Engine::Toggle>();
    Engine::SceneObject* ring = UIFactory::CreateStretched("Selected", object);
    Engine::Image* highlight = UIFactory::AddImage(ring, Color(1.0f, 0.76f, 0.16f, 0.9f), 40);
    // The ring covers the whole element, so it is taken out of raycasts to leave taps to the
    // object that holds the toggle. The die's face below gets the same treatment.
    highlight->raycastTarget = false;
    toggle->SetCheckGraphic(highlight);
    toggle->SetGroup(group);
    Engine::SceneObject* die = UIFactory::CreateObject("Die", object);
    UIFactory::PlaceCentered(die, {0, 0}, {140, 140});
    Engine::Image* face = UIFactory::AddImage(die, Color::White(), 26);
    face->raycastTarget = false;
    auto* element = object->AddComponent<DiceSkinOfferElement>();
    element->diceSkinId = skin;
    element->face = Engine::WeakRef<Engine::Image>(face);
    element->toggle = Engine::WeakRef<Engine::Toggle>(toggle);
    element->button = Engine::WeakRef<Engine::Button>(object->AddComponent<Engine::Button>());
    (void)frame;
    return element;
}

// The three references stored on the popup along the way are what Start and OnSelected work with,
// so a control added here needs its own reference if code must reach it later.
Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<TutorialCompletedOfferPopup>(
        TutorialCompletedOfferPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    UIFactory::AddImage(UIFactory::CreateStretched("Backdrop", root), UiTheme::Veil());
    Engine::SceneObject* card = UIFactory::CreateObject("Card", root);
    UIFactory::PlaceCentered(card, {0, 0}, {960, 900});
    UIFactory::AddImage(card, UiTheme::Navy(), 56);
    Engine::SceneObject* title = UIFactory::CreateObject("Title", card);
    UIFactory::PlaceCentered(title, {0, 340}, {880, 120});
    Engine::Text* heading = UIFactory::AddText(title, "Text", "", 72, Color::White());
    heading->fontStyle = Engine::FontStyle::Bold;
    Common::LocalizedText::Bind(heading, "TutorialOffer/Title", "PICK YOUR DICE");
    Engine::SceneObject* skins = UIFactory::CreateObject("DiceSkins", card);
    UIFactory::PlaceCentered(skins, {0, 0}, {900, 400});
    auto* group = skins->AddComponent<Engine::ToggleGroup>();
    popup->diceSkinsToggleGroup = Engine::WeakRef<Engine::ToggleGroup>(group);
    const auto& offered = TutorialCompletedOfferPopup::OfferedSkins();
    // Elements are created in the order of OfferedSkins; OnSelected turns an element's position
    // into the number of its description term, so the two orders have to agree.
    for (std::size_t i = 0; i < offered.size(); ++i)
        BuildElement(skins, offered[i], static_cast<int>(i), group);
    Engine::SceneObject* description = UIFactory::CreateObject("Description", card);
    UIFactory::PlaceCentered(description, {0, -170}, {860, 120});
    popup->diceSkinDynamicText =
        Engine::WeakRef<Engine::Text>(UIFactory::AddText(description, "Text", "", 44, UiTheme::Soft()));
    Engine::Button* confirm =
        UIFactory::CreateButton(card, "CloseButton", "TAKE IT", UiTheme::Gold(), UiTheme::Ink(), 64);
    UIFactory::PlaceCentered(confirm, {0, -340}, {560, 150});
    Common::LocalizedText::Bind(confirm->Owner().GetComponentInChildren<Engine::Text>(true),
                                "TutorialOffer/Take", "TAKE IT");
    popup->closeButton = Engine::WeakRef<Engine::Button>(confirm);
    return Common::UITemplates::Finish(popup);
}

} // namespace

// Built on the first call and kept for the process, so the returned reference stays valid.
// Reordering the list also calls for reordering the numbered description terms.
const std::vector<std::string>& TutorialCompletedOfferPopup::OfferedSkins() {
    static const std::vector<std::string> skins{"diceSkin_ruby", "diceSkin_ocean", "diceSkin_gold"};
    return skins;
}

void TutorialCompletedOfferPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

// The save flag is tested first, so the remote switch is not read once the offer has been opened.
bool TutorialCompletedOfferPopup::ShouldOpen() {
    return !UserDatas::TutorialCompletedOfferAlreadyOpened() &&
           Common::RemoteConfigManager::GetBool(ENABLED_KEY);
}

Engine::Task<void> TutorialCompletedOfferPopup::OpenAndWait() {
    auto* popup = Common::UIManager::AddPopup<TutorialCompletedOfferPopup>(TEMPLATE_PATH);
    co_await popup->OpenAndWaitClose();
}

// This is a plain function, not a coroutine: the flag is set during the call itself, before the
// base class starts opening. Closing the game while the popup is up therefore does not bring the
// offer back.
Engine::Task<bool> TutorialCompletedOfferPopup::OpenAndWaitClose() {
    UserDatas::SetTutorialCompletedOfferAlreadyOpened(true);
    return BasePopup::OpenAndWaitClose();
}

void TutorialCompletedOfferPopup::Start() {
    BasePopup::Start();
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { Grant(); });
    diceSkins = Owner().GetComponentsInChildren<DiceSkinOfferElement>(true);
    for (DiceSkinOfferElement* element : diceSkins) {
        elementSubscriptions_.push_back(element->OnDiceSkinSelected().Subscribe(
            [this](DiceSkinOfferElement& chosen) { OnSelected(chosen); }));
        // Every element is idle and in the shared group before the first one is selected below.
        element->GoToState(DiceSkinOfferElement::State::Idle);
        if (auto* toggle = element->toggle.Get())
            toggle->SetGroup(diceSkinsToggleGroup.Get());
    }
    // Selecting comes after the subscriptions, so the event reaches OnSelected and the popup
    // starts with a choice and its description.
    if (!diceSkins.empty())
        diceSkins.front()->Select();
}

// The position counts from 1: choosing the second element binds
// "EndTutorialPopUpDice2Description". An element not found in diceSkins would keep position 1.
void TutorialCompletedOfferPopup::OnSelected(DiceSkinOfferElement& element) {
    selectedDiceSkin = &element;
    int position = 1;
    for (std::size_t i = 0; i < diceSkins.size(); ++i) {
        if (diceSkins[i] == &element)
            position = static_cast<int>(i) + 1;
    }
    if (auto* text = diceSkinDynamicText.Get()) {
        Common::LocalizedText::Bind(text, fmt::format(fmt::runtime(DESCRIPTION_TERM), position), "");
    }
}

// Without a selection the id is empty and the warning branch runs. Both branches end in closing,
// so a missing skin does not hold the player here.
void TutorialCompletedOfferPopup::Grant() {
    const std::string id = selectedDiceSkin ? selectedDiceSkin->DiceSkinId() : std::string();
    if (selectedDiceSkin != nullptr && TutorialDiceSkins::Exists(id)) {
        // The skin is unlocked before it is equipped, and its unlock animation is marked as
        // played.
        Common::UnlockablesManager::Unlock(id, UNLOCK_SOURCE);
        Common::UnlockablesManager::MarkUnlockAnimationAsPlayed(id);
        ZoltoServer::SetLocalUserDiceSkinID(id);
    } else {
        Common::Log::Warning(fmt::format(fmt::runtime(DiceSkinOfferElement::MISSING_SKIN_MESSAGE), id));
    }
    // Handlers go before Close, so another tap during the closing cannot grant a second time.
    DetachHandlers();
    Close();
}

void TutorialCompletedOfferPopup::DetachHandlers() {
    closeSubscription_.Reset();
    elementSubscriptions_.clear();
}

// The handlers capture this object by plain pointer, so they must be gone before it is. After
// Grant there is nothing left to drop.
void TutorialCompletedOfferPopup::OnDestroy() {
    DetachHandlers();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
