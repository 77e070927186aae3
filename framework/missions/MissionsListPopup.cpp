/*
 * Builds in code the missions popup, its rows and the progress toast, and runs the popup once it
 * is open. RegisterTemplates stores the builders under template names, and Open and Rebuild create
 * their objects by those names, so registration has to come first. Rebuild replaces the rows with
 * the manager's currently visible missions. Start subscribes it to the manager's update event, so
 * an open list follows later renewals.
 */
#include "framework/missions/MissionsListPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGradient.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsManager.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {

namespace {

constexpr float kRowHeight = 150;

// The function-local static is created on first use, so a game may set its dresser during startup
// whatever the order of static initialization. It starts as an empty function.
MissionsListPopup::ToastDresser& Dresser() {
    static MissionsListPopup::ToastDresser dresser;
    return dresser;
}

// Anchors the component to the centre of its parent, so the position is an offset from that
// centre, with positive y going up.
Engine::RectTransform* Place(Engine::Component* component, glm::vec2 position, glm::vec2 size) {
    auto* rect = component->Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Makes the row's parts and hands them to the view as weak references. The reward view, progress
// bar, timer container and status animator are left unset here, so the view has to cope with their
// absence in this template.
Engine::SceneObject* BuildRow(Engine::SceneObject* parent) {
    auto* row = Engine::UIFactory::CreateObject("MissionView", parent);
    auto* view = row->AddComponent<MissionView>();
    auto* background = Engine::UIFactory::AddImage(row, Engine::Color(0.15f, 0.15f, 0.2f, 1), 12);
    Place(background, {0, 0}, {500, kRowHeight - 10});
    view->missionsTypeBG = Engine::WeakRef<Engine::Image>(background);
    view->dailyBG = Engine::Color(0.15f, 0.25f, 0.45f, 1);
    view->weeklyBG = Engine::Color(0.35f, 0.2f, 0.45f, 1);
    view->eventBG = Engine::Color(0.5f, 0.3f, 0.1f, 1);
    // Makes an empty text, places it and wraps it for the view; the strings are left blank for the
    // view to fill in.
    auto text = [&](const char* name, float size, glm::vec2 at, glm::vec2 box) {
        auto* t = Engine::UIFactory::AddText(row, name, "", size, Engine::Color::White());
        Place(t, at, box);
        return Engine::WeakRef<Engine::Text>(t);
    };
    view->description = text("Description", 24, {-40, 35}, {400, 40});
    view->missionsCounter = text("Kind", 18, {-190, -35}, {100, 30});
    view->progressLabel = text("Progress", 22, {-60, -35}, {120, 30});
    view->timer = text("Timer", 18, {70, -35}, {130, 30});
    view->upcomingTimer = text("UpcomingTimer", 18, {70, -5}, {130, 30});
    auto* claim = Engine::UIFactory::CreateButton(row, "Claim", "Claim", Engine::Color::Green(),
                                                  Engine::Color::Black(), 24);
    Place(claim, {195, 20}, {100, 50});
    view->claimButton = Engine::WeakRef<Engine::Button>(claim);
    auto* skip = Engine::UIFactory::CreateButton(row, "Skip", "Skip", Engine::Color::Blue(),
                                                 Engine::Color::White(), 20);
    Place(skip, {195, -35}, {100, 40});
    view->upcomingShortcutAdButton = Engine::WeakRef<Engine::Button>(skip);
    auto* complete = Engine::UIFactory::CreateButton(row, "ForceComplete", "Done", Engine::Color::Red(),
                                                     Engine::Color::White(), 18);
    Place(complete, {-230, 35}, {40, 40});
    view->forceCompleteButton = Engine::WeakRef<Engine::Button>(complete);
    return row;
}

// The parts an event mission's toast shows in place of the bar and label (the view switches them),
// in a neutral look the game may dress: a gradient behind the texts, the event's icon, its own bar.
void BuildEventParts(Engine::SceneObject* toast, MissionNotificationView& view) {
    auto* gradient = Engine::UIFactory::AddImage(Engine::UIFactory::CreateStretched("EventGradient", toast),
                                                 Engine::Color::White(), 16);
    // The decoration must not catch taps, so raycasts are off here and on the toast's other
    // images.
    gradient->raycastTarget = false;
    gradient->Owner().AddComponent<Engine::UIGradient>()->SetKeys(
        {{Engine::Color(0.45f, 0.3f, 0.1f, 1), 0.0f}, {Engine::Color(0.25f, 0.15f, 0.05f, 1), 1.0f}},
        {{0.8f, 0.0f}, {0.8f, 1.0f}});
    // The gradient is created after the description text, so it has to be moved to the first place
    // among the siblings to be drawn behind it.
    gradient->Owner().SetSiblingIndex(0);
    view.eventForegroundGradient = Engine::WeakRef<Engine::Image>(gradient);
    auto* icon = Engine::UIFactory::AddImage(Engine::UIFactory::CreateObject("EventIcon", toast),
                                             Engine::Color::White());
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    Place(icon, {-205, -25}, {50, 50});
    view.eventIcon = Engine::WeakRef<Engine::Image>(icon);
    auto* fill = Engine::UIFactory::AddImage(Engine::UIFactory::CreateObject("EventBar", toast),
                                             Engine::Color(1, 0.8f, 0.2f, 1), 6);
    // The filled type lets the image be cut to a horizontal share of its width, which is how a bar
    // shows progress without being resized.
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    Place(fill, {-10, -25}, {280, 20});
    view.eventProgressBar = Engine::WeakRef<Engine::Image>(fill);
    auto* label = Engine::UIFactory::AddText(toast, "EventProgress", "", 22, Engine::Color::White());
    Place(label, {180, -25}, {100, 30});
    view.eventProgressLabel = Engine::WeakRef<Engine::Text>(label);
}

// Builds the toast in order: background, texts, bar, event parts, then the game's dresser. The
// order matters because later siblings are drawn over earlier ones.
Engine::SceneObject* BuildToast(Engine::SceneObject* parent) {
    auto* toast = Engine::UIFactory::CreateObject(MissionNotificationView::TEMPLATE_NAME, parent);
    auto* view = toast->AddComponent<MissionNotificationView>();
    auto* rect = toast->GetComponent<Engine::RectTransform>();
    // Anchored to the middle of the parent's top edge, so the toast keeps its distance from the
    // top whatever the screen height.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta({480, 110});
    rect->SetAnchoredPosition({0, -90});
    Engine::UIFactory::AddImage(toast, Engine::Color(0, 0, 0, 0.8f), 16)->raycastTarget = false;
    auto* description = Engine::UIFactory::AddText(toast, "Description", "", 24, Engine::Color::White());
    Place(description, {0, 25}, {460, 40});
    view->description = Engine::WeakRef<Engine::Text>(description);
    // The bar: a dark track, and a fill over it that covers the share of the progress.
    auto* bar = Engine::UIFactory::CreateObject("Bar", toast);
    auto* track = Engine::UIFactory::AddImage(bar, Engine::Color(1, 1, 1, 0.18f), 6);
    track->raycastTarget = false;
    Place(track, {-40, -25}, {340, 20});
    // Stretched inside the bar object, so the fill takes the track's size and place; a change to
    // the track's Place call moves both.
    auto* fillObject = Engine::UIFactory::CreateStretched("Fill", bar);
    auto* fill = Engine::UIFactory::AddImage(fillObject, Engine::Color::Green(), 6);
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    view->progressBar = Engine::WeakRef<Engine::Image>(fill);
    auto* label = Engine::UIFactory::AddText(toast, "Progress", "", 22, Engine::Color::White());
    Place(label, {180, -25}, {100, 30});
    view->progressLabel = Engine::WeakRef<Engine::Text>(label);
    BuildEventParts(toast, *view);
    // The dresser is read at each build, so setting one later affects toasts built from then on
    // and not those already made. An empty function tests false and is skipped.
    if (const auto& dress = Dresser())
        dress(*view);
    return toast;
}

} // namespace

// Stores builders under the names of the popup, the row and the toast. The lambdas capture
// nothing, so they stay valid for as long as the resources keep them.
void MissionsListPopup::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(TEMPLATE_NAME, [](Engine::SceneObject* parent) {
        auto* popup =
            UITemplates::BeginElement<MissionsListPopup>(TEMPLATE_NAME, parent, UIElementAnimations::Popup());
        Engine::UIFactory::AddImage(&popup->Owner(), Engine::Color(0, 0, 0, 0.6f));
        auto* rows = Engine::UIFactory::CreateObject("Rows", &popup->Owner());
        popup->rowsParent = Engine::WeakRef<Engine::SceneObject>(rows);
        auto* close = Engine::UIFactory::CreateButton(&popup->Owner(), "Close", "Close",
                                                      Engine::Color::White(), Engine::Color::Black());
        Place(close, {0, -420}, {200, 70});
        popup->closeButton = Engine::WeakRef<Engine::Button>(close);
        return UITemplates::Finish(popup);
    });
    Engine::Resources::RegisterTemplate(ROW_TEMPLATE_NAME,
                                        [](Engine::SceneObject* parent) { return BuildRow(parent); });
    Engine::Resources::RegisterTemplate(MissionNotificationView::TEMPLATE_NAME,
                                        [](Engine::SceneObject* parent) { return BuildToast(parent); });
}

// Replaces the former dresser; passing an empty function brings back the neutral look for later
// toasts.
void MissionsListPopup::SetToastDresser(ToastDresser dresser) { Dresser() = std::move(dresser); }

// The renewal runs first so that the rows show current missions. Rebuild is called by hand because
// the popup subscribes to renewals in Start, after this first update was raised. The opening task
// is not awaited, so the caller gets the popup back without waiting for it to close.
MissionsListPopup* MissionsListPopup::Open() {
    MissionsManager::Instance().UpdateMissions();
    auto* popup = UIManager::AddPopup<MissionsListPopup>(TEMPLATE_NAME);
    popup->Rebuild();
    popup->BasePopup::OpenAndWaitClose().Forget();
    return popup;
}

// Skips children that are being destroyed, because rows replaced by Rebuild can still be listed
// under the parent. Returns an empty list when the parent is gone.
std::vector<MissionView*> MissionsListPopup::Rows() const {
    std::vector<MissionView*> rows;
    if (auto* parent = rowsParent.Get())
        for (auto* child : parent->Children())
            if (auto* view = child->GetComponent<MissionView>(); view && !child->IsDestroying())
                rows.push_back(view);
    return rows;
}

// Throws away the rows and makes new ones, so a MissionView pointer taken from Rows must not be
// kept across a renewal.
void MissionsListPopup::Rebuild() {
    auto* parent = rowsParent.Get();
    if (!parent)
        return;
    for (auto* child : parent->Children())
        Engine::SceneObject::Destroy(child);
    const auto visible = MissionsManager::Instance().VisibleMissionControllers();
    // With 12 visible missions only the first 9 get a row. The manager sorts by completion ratio,
    // so the ones left out are the least advanced.
    const int count = std::min<int>(MAX_ROWS, static_cast<int>(visible.size()));
    for (int i = 0; i < count; ++i) {
        auto* row = Engine::Resources::Instantiate(ROW_TEMPLATE_NAME, parent);
        // Row 0 sits at y = 340 and each next row 135 lower (150 * 0.9), so row 1 is at 205 and
        // row 2 at 70.
        row->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {0, 380 - i * kRowHeight * 0.9f - 40});
        row->GetComponent<MissionView>()->Init(visible[static_cast<std::size_t>(i)]);
    }
}

// Both callbacks capture this, so their subscriptions are kept in members and end together with
// the popup.
void MissionsListPopup::Start() {
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] {
            AnalyticsManager::TrackUIInteraction("closeButton");
            Close();
        });
    renewalSubscription_ = MissionsManager::OnVisibleMissionsUpdated().Subscribe([this] { Rebuild(); });
}

} // namespace Quorvanel::Common
