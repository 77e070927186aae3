/*
 * Builds mission rows from code and keeps a list of them in step with the missions manager.
 * RegisterTemplates must run before a row is instantiated, since UpdateView makes rows through
 * those templates. Start draws the list once and then subscribes: a sign-in change goes through
 * ResetView, which clears the rows and calls UpdateView, while a change of visible missions goes
 * straight to UpdateView, which appends what is absent. Inside a row, MissionView holds the
 * references to the parts and a small component switches them by mission status in its Update.
 */
#include "game/missions/CompactMissionsContainer.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/missions/MissionView.h"
#include "framework/missions/MissionsManager.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/cloud/CloudTemplateTools.h"
#include "game/missions/MissionsContainerToggler.h"
#include "game/presentation/UiTheme.h"
#include "platform/auth/AuthService.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using namespace CloudTemplateTools;

constexpr glm::vec2 ROW_SIZE{880, CompactMissionsContainer::ROW_HEIGHT};

// The compact rows have no status clips: the claim button shows exactly while the mission waits for its
// claim, a claimed mission shows its done mark in the button's place and no countdown, the button that
// starts an upcoming mission early for an ad shows exactly while it is upcoming (all in the same slot), and
// the row's one timer slot shows the time to the start of an upcoming mission, else the time left; each
// countdown has its icon beside it.
class ClaimButtonByStatus : public Engine::Component {
public:
    Engine::WeakRef<Common::MissionView> view;
    Engine::WeakRef<Engine::Button> claim;
    Engine::WeakRef<Engine::Image> claimed;
    Engine::WeakRef<Engine::Button> startForAd;
    Engine::WeakRef<Engine::Text> timer;
    Engine::WeakRef<Engine::Text> upcomingTimer;

    void Update() override {
        auto* row = view.Get();
        // A row exists before Init gives its view a controller; until then the parts keep the
        // state they were built in.
        if (row == nullptr || !row->Controller())
            return;
        const Common::MissionStatus status = row->Controller()->Status();
        const bool done = status == Common::MissionStatus::Claimed;
        Show(claim.Get(), status == Common::MissionStatus::Completed);
        Show(claimed.Get(), done);
        Show(startForAd.Get(), status == Common::MissionStatus::Upcoming);
        // Only Upcoming and Claimed hide this countdown, so a completed mission still shows its
        // time left above the claim button.
        Show(timer.Get(), status != Common::MissionStatus::Upcoming && !done);
        Show(upcomingTimer.Get(), status == Common::MissionStatus::Upcoming);
    }

private:
    static void Show(Engine::Component* part, bool shown) {
        // Runs every frame, so the active flag is written only when it changes; a missing part is
        // skipped.
        if (part != nullptr && part->Owner().ActiveSelf() != shown)
            part->Owner().SetActive(shown);
    }
};

// Left-aligned in its box, shrinking rather than leaving it.
Engine::Text* AddLeftLabel(Engine::SceneObject* row, const std::string& name, float fontSize, float left,
                           float right, float y, float height, Engine::Color color = Engine::Color::White()) {
    // Turns the two edges into a centre and a width: left -420 and right 196 give centre -112 and
    // width 616.
    Engine::Text* label =
        AddLabel(row, name, "", fontSize, {(left + right) / 2, y}, {right - left, height}, color);
    label->alignment = Engine::TextAnchor::MiddleLeft;
    return UiTheme::ShrinkToFit(label);
}

// A countdown with its icon just before it.
Engine::Text* AddCountdown(Engine::SceneObject* row, const std::string& name, const char* icon) {
    constexpr float LEFT = 286, RIGHT = 430, Y = 26, ICON = 30;
    Engine::Text* label = AddLeftLabel(row, name, 24, LEFT, RIGHT, Y, 34, NEUTRAL);
    // The icon is a child of the label, so it hides with it. Its centre lies 72 + 15 + 6 = 93 left
    // of the label's centre at 358, so it covers 250 to 280 in the row.
    UiTheme::Icon(&label->Owner(), "Icon", icon, {-(RIGHT - LEFT) / 2 - ICON / 2 - 6, 0}, {ICON, ICON},
                  NEUTRAL)
        ->raycastTarget = false;
    return label;
}

// One row, 880 x 100: the description on the top line; the mission's kind, its bar and its figures on the
// bottom line, each in its own span; the countdown over the claim button (or the done mark) on the right.
Engine::SceneObject* BuildCompactRow(const std::string& name, Engine::SceneObject* parent,
                                     Engine::Color kindColor) {
    auto* row = Engine::UIFactory::CreateObject(name, parent);
    row->SetActive(false);
    Engine::UIFactory::PlaceCentered(row, {0, 0}, ROW_SIZE);
    auto* view = row->AddComponent<Common::MissionView>();
    auto* background = Engine::UIFactory::AddImage(row, PANEL, 24);
    view->missionsTypeBG = Engine::WeakRef<Engine::Image>(background);
    view->dailyBG = PANEL;
    view->weeklyBG = Engine::Color::FromBytes(74, 56, 120);
    view->eventBG = kindColor;
    view->description =
        Engine::WeakRef<Engine::Text>(AddLeftLabel(row, "Description", 32, -420, 196, 22, 44));
    view->missionsCounter =
        Engine::WeakRef<Engine::Text>(AddLeftLabel(row, "Kind", 24, -420, -300, -26, 34, ACCENT));
    // The bar spans -290 to 10, so its centre is -140 and its width 300; the figures begin 16
    // further right, at 26.
    constexpr float BAR_LEFT = -290, BAR_RIGHT = 10;
    auto* track = Engine::UIFactory::CreateObject("Bar", row);
    Engine::UIFactory::PlaceCentered(track, {(BAR_LEFT + BAR_RIGHT) / 2, -26}, {BAR_RIGHT - BAR_LEFT, 20});
    Engine::UIFactory::AddImage(track, CARD, 8)->raycastTarget = false;
    auto* fill = Engine::UIFactory::CreateObject("Fill", track);
    Engine::UIFactory::PlaceCentered(fill, {0, 0}, {BAR_RIGHT - BAR_LEFT, 20});
    auto* fillImage = Engine::UIFactory::AddImage(fill, CONFIRM, 8);
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;
    fillImage->fillOrigin = 0;
    fillImage->raycastTarget = false;
    view->progressBar = Engine::WeakRef<Engine::Image>(fillImage);
    view->progressLabel =
        Engine::WeakRef<Engine::Text>(AddLeftLabel(row, "Progress", 28, BAR_RIGHT + 16, 226, -26, 34));
    view->timer = Engine::WeakRef<Engine::Text>(AddCountdown(row, "Timer", "schedule"));
    view->upcomingTimer =
        Engine::WeakRef<Engine::Text>(AddCountdown(row, "UpcomingTimer", "hourglass_empty"));
    // Claim covers 240 to 420 and the ad button below 270 to 420, so they share one slot and must
    // not be shown together.
    auto* claim =
        AddButton(row, "Claim", "Claim", CONFIRM, Engine::Color::White(), {330, -25}, {180, 48}, 28);
    view->claimButton = Engine::WeakRef<Engine::Button>(claim);
    claim->Owner().SetActive(false);
    Engine::Image* claimed = UiTheme::Icon(row, "Claimed", "check_circle", {330, -25}, {52, 52}, CONFIRM);
    claimed->raycastTarget = false;
    claimed->Owner().SetActive(false);
    // the row's view labels it with the translated "Skip"
    auto* startForAd = AddButton(row, "StartForAd", "Skip", UiTheme::Accent(), Engine::Color::White(),
                                 {345, -25}, {150, 48}, 28);
    UiTheme::Icon(&startForAd->Owner(), "AdIcon", UiTheme::ICON_AD, {-50, 0}, {34, 34});
    // The row is still inactive, so the search includes inactive objects. The label's left edge
    // moves in to leave room for the icon.
    if (auto* label = startForAd->GetComponentInChildren<Engine::Text>(true))
        label->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMin({30, 0});
    view->upcomingShortcutAdButton = Engine::WeakRef<Engine::Button>(startForAd);
    startForAd->Owner().SetActive(false);
    auto* toggle = row->AddComponent<ClaimButtonByStatus>();
    toggle->view = Engine::WeakRef<Common::MissionView>(view);
    toggle->claim = Engine::WeakRef<Engine::Button>(claim);
    toggle->claimed = Engine::WeakRef<Engine::Image>(claimed);
    toggle->startForAd = Engine::WeakRef<Engine::Button>(startForAd);
    toggle->timer = view->timer;
    toggle->upcomingTimer = view->upcomingTimer;
    // At 202 to 242 this fits between the description, which ends at 196, and the countdown icon,
    // which starts at 250.
    view->forceCompleteButton = Engine::WeakRef<Engine::Button>(AddButton(
        row, "ForceComplete", "Done", Engine::Color::Red(), Engine::Color::White(), {222, 22}, {40, 40}, 18));
    row->SetActive(true);
    return row;
}

bool IsEvent(const Common::MissionController& controller) {
    return controller.Config().durationType == Common::DurationType::Event;
}

} // namespace

// Both templates share one builder and differ in name and event colour; the name is also the key
// UpdateView instantiates by.
void CompactMissionsContainer::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(MISSION_VIEW_TEMPLATE, [](Engine::SceneObject* parent) {
        return BuildCompactRow(MISSION_VIEW_TEMPLATE, parent, PANEL);
    });
    Engine::Resources::RegisterTemplate(EVENTS_MISSION_VIEW_TEMPLATE, [](Engine::SceneObject* parent) {
        return BuildCompactRow(EVENTS_MISSION_VIEW_TEMPLATE, parent, UiTheme::Wood());
    });
}

void CompactMissionsContainer::Start() {
    // Refreshed before the first draw and before subscribing, so the first list is built from
    // current missions.
    Common::MissionsManager::Instance().UpdateMissions();
    ResetView();
    // Both handlers capture this, so their subscriptions are members and must not outlive the
    // component.
    signInStateChanged_ = Platform::AuthService::Current().StateChanged().Subscribe([this] { ResetView(); });
    visibleMissionsUpdated_ =
        Common::MissionsManager::OnVisibleMissionsUpdated().Subscribe([this] { UpdateView(); });
}

void CompactMissionsContainer::ResetView() {
    // Inactive children are kept. The active ones go at once rather than later, so UpdateView
    // below cannot take them for existing rows.
    for (Engine::SceneObject* child : Owner().Children()) {
        if (child->ActiveSelf())
            Engine::SceneObject::DestroyImmediate(child);
    }
    // The sign-in row is made before the mission rows, which puts it on top. It needs a signed-out
    // player, third-party login enabled and a list not limited to events.
    if (!showOnlyMissionWithEventDurationType && !CloudSaveManager::IsSignedIn() &&
        CloudSaveManager::ThirdPartyLoginEnabled()) {
        Engine::Resources::Instantiate(signInMissionView, &Owner());
    }
    UpdateView();
}

void CompactMissionsContainer::UpdateView() {
    if (!MissionsContainerToggler::MissionsAreAvailable()) {
        Owner().SetActive(false);
        return;
    }
    // Must come before the search below, which skips inactive objects.
    Owner().SetActive(true);
    std::vector<Common::MissionController*> shown;
    for (auto* view : Owner().GetComponentsInChildren<Common::MissionView>(false)) {
        if (!view->Owner().IsDestroying() && view->Controller())
            shown.push_back(view->Controller().get());
    }
    for (const auto& controller : Common::MissionsManager::Instance().VisibleMissionControllers()) {
        const bool event = IsEvent(*controller);
        // Matched by controller identity: with rows for A and B and visible missions A, B and C,
        // only C gets a row. An unrestricted list takes event missions too.
        if ((showOnlyMissionWithEventDurationType && !event) ||
            std::find(shown.begin(), shown.end(), controller.get()) != shown.end())
            continue;
        auto* row = Engine::Resources::Instantiate(
            event ? EVENTS_MISSION_VIEW_TEMPLATE : MISSION_VIEW_TEMPLATE, &Owner());
        // From here the view has a controller, which is how the next UpdateView recognises the
        // row.
        row->GetComponent<Common::MissionView>()->Init(controller);
        row->SetParent(&Owner(), false);
        row->SetAsLastSibling();
    }
}

} // namespace Quorvanel::Zolto
