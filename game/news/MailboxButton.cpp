/*
 * Builds the home page's news button in code and keeps its visibility and badge in step with
 * NewsManager. AddTo creates the objects and hands them to the component as weak references; Start
 * then subscribes to taps and news updates, and the first display and later ones all go through
 * Refresh. A tap locks the button and starts OpenMailbox, which unlocks it once the wait for the
 * popup ends, normally or by an exception.
 */
#include "game/news/MailboxButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/news/MailboxPopup.h"
#include "game/news/NewsManager.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

// An envelope drawn with rounded shapes: its body, the flap's two halves and a seal.
void AddEnvelope(Engine::SceneObject* parent) {
    Engine::SceneObject* body = UIFactory::CreateObject("Envelope", parent);
    UIFactory::PlaceCentered(body, {0, -4}, {96, 66});
    UIFactory::AddImage(body, Color(0.98f, 0.95f, 0.88f, 1), 10);
    // The sign mirrors the halves: the left one sits at x -22 turned by 32 degrees, the right one
    // at x 22 turned by -32.
    for (const float side : {-1.0f, 1.0f}) {
        Engine::SceneObject* flap = UIFactory::CreateObject(side < 0 ? "FlapLeft" : "FlapRight", body);
        UIFactory::PlaceCentered(flap, {side * 22, 10}, {62, 10});
        flap->Transform().SetLocalEulerAngles({0, 0, side * -32});
        UIFactory::AddImage(flap, Color(0.78f, 0.70f, 0.58f, 1), 5);
    }
    Engine::SceneObject* seal = UIFactory::CreateObject("Seal", body);
    UIFactory::PlaceCentered(seal, {0, -6}, {24, 24});
    UIFactory::AddImage(seal, UiTheme::Danger(), 12);
}

} // namespace

MailboxButton* MailboxButton::AddTo(Engine::SceneObject* page) {
    Engine::Button* target =
        UIFactory::CreateButton(page, OBJECT_NAME, "", Color(0.13f, 0.18f, 0.45f, 0.95f), Color::White(), 30);
    Engine::SceneObject* object = &target->Owner();
    auto* rect = object->GetComponent<Engine::RectTransform>();
    // Both anchors are the page's top left corner, so the position below is an offset from it: 120
    // to the right and 110 down.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetSizeDelta({150, 150});
    rect->SetAnchoredPosition({120, -110});
    AddEnvelope(object);
    Engine::Text* caption = UIFactory::AddText(object, "Caption", "News", 26, UiTheme::Soft());
    UIFactory::PlaceCentered(caption, {0, -56}, {150, 34});
    Common::LocalizedText::Bind(caption, "Home/News", "News");
    Engine::SceneObject* badge = UIFactory::CreateObject("Badge", object);
    UIFactory::PlaceCentered(badge, {56, 56}, {56, 56});
    UIFactory::AddImage(badge, UiTheme::Danger(), 28);
    Engine::Text* count = UIFactory::AddText(badge, "Count", "", 32, Color::White());
    count->fontStyle = Engine::FontStyle::Bold;
    auto* mailbox = object->AddComponent<MailboxButton>();
    // Start needs button, and Refresh needs badge and badgeText, so they are set before the
    // component starts. root stays unset, which makes Refresh hide the whole button.
    mailbox->button = Engine::WeakRef<Engine::Button>(target);
    mailbox->badge = Engine::WeakRef<Engine::SceneObject>(badge);
    mailbox->badgeText = Engine::WeakRef<Engine::Text>(count);
    return mailbox;
}

void MailboxButton::Start() {
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { OnClick(); });
    newsSubscription_ = NewsManager::OnNewsStateUpdated().Subscribe([this] { Refresh(); });
    // The event reports only later updates, so the current state is drawn once here.
    Refresh();
}

void MailboxButton::OnDestroy() {
    clickSubscription_.Reset();
    newsSubscription_.Reset();
}

void MailboxButton::Refresh() {
    Engine::SceneObject* shown = root ? root.Get() : &Owner();
    // Hiding keeps newsSubscription_, so a later update can show the button again. The badge and
    // lastClip_ stay as they were until then.
    if (NewsManager::AvailableNewsAmount() == 0) {
        shown->SetActive(false);
        return;
    }
    shown->SetActive(true);
    const int unread = NewsManager::UnreadNewsAmount();
    // With 4 news available and 3 unread the badge reads "3"; with none unread the button stays
    // visible, plays idle and hides its badge.
    lastClip_ = unread > 0 ? NEWS_AVAILABLE_CLIP : IDLE_CLIP;
    if (auto* mark = badge.Get())
        mark->SetActive(unread > 0);
    if (auto* text = badgeText.Get())
        text->SetText(unread > 0 ? std::to_string(unread) : "");
}

void MailboxButton::OnClick() {
    // Locked before the popup is requested, so a second tap cannot open another mailbox on top.
    if (auto* target = button.Get())
        target->SetInteractable(false);
    OpenMailbox(Engine::WeakRef<MailboxButton>(this)).Forget();
}

Engine::Task<void> MailboxButton::OpenMailbox(Engine::WeakRef<MailboxButton> self) {
    try {
        auto* popup = Common::UIManager::AddPopup<MailboxPopup>(MailboxPopup::TEMPLATE_PATH);
        auto waiting = popup->OpenAndWaitClose();
        co_await waiting;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // Reached after a failure too, otherwise the button would stay locked. The home page may have
    // gone during the wait, hence the fresh lookup.
    if (auto* mailbox = self.Get()) {
        if (auto* target = mailbox->button.Get())
            target->SetInteractable(true);
    }
}

} // namespace Quorvanel::Zolto
