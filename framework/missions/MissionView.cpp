/*
 * Draws one mission as a row and keeps it current by comparing, frame by frame, the controller's
 * status with the one last drawn. Init binds the controller and the buttons and draws once; later
 * draws come from Update when the status has changed. The time left is refreshed separately by a
 * one-second coroutine, which a redraw stops and, where a time is shown, starts again. Clicks go
 * to the controller, and the row picks up a changed status on its next Update. Disappear ends the
 * row, and its destruction marks the mission's start as seen.
 */
#include "framework/missions/MissionView.h"

#include "engine/core/TaskUtils.h"
#include "engine/core/TimeKind.h"
#include "engine/scene/SceneObject.h"
#include "framework/crypto/CheatButton.h"
#include "framework/localization/LocalizedText.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/views/TimeSpanView.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

namespace {

void SetText(Engine::WeakRef<Engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get())
        t->SetText(value);
}

// The term's translation in the current language, else the fallback text.
std::string Term(const char* term, const char* fallback) { return LocalizedText::Translate(term, fallback); }

// Shows the term on the text and keeps it in the current language.
void SetTerm(Engine::WeakRef<Engine::Text>& text, const char* term, const char* fallback) {
    LocalizedText::Bind(text.Get(), [term, fallback] { return Term(term, fallback); });
}

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// first tick comes at once, the next ones a second apart in unscaled time, so a paused or slowed
// game does not hold up the countdown.
Engine::Task<void> CountdownLoop(Engine::WeakRef<MissionView> view, Engine::CancellationToken token,
                                 std::function<void()> tick) {
    // Checked before each tick because tick holds a plain pointer to the view, which may have been
    // destroyed during the delay.
    while (!token.IsCancellationRequested() && view.Get()) {
        tick();
        co_await Engine::Delay(1.0, token, Engine::TimeKind::Unscaled);
    }
}

} // namespace

std::string MissionView::CompactTime(TimeSpan span) { return TimeSpanView::NiceTimeSpanFormat(span); }

void MissionView::Init(std::shared_ptr<MissionController> controller) {
    // Lets a row be given another controller: the old button subscriptions go first, so one click
    // is not handled twice.
    Unbind();
    controller_ = std::move(controller);
    // Makes the next UpdateView draw in full even if the new mission has the same status as the
    // old one.
    lastDrawnStatus_ = MissionStatus::None;
    const auto& config = controller_->Config();
    Owner().SetName(fmt::format(
        "{0} ({1} - {2})", config.durationType == DurationType::Event ? "EventsMissionView" : "MissionView",
        config.id, config.description));
    lastAnimatedStatus_ = controller_->Status();
    if (auto* button = claimButton.Get())
        claimSubscription_ = button->OnClick().Subscribe([this] { OnClaim(); });
    if (auto* button = upcomingShortcutAdButton.Get()) {
        adSubscription_ = button->OnClick().Subscribe([this] { OnAd(); });
        if (auto* label = button->GetComponentInChildren<Engine::Text>(true))
            LocalizedText::Bind(label, [] { return Term("Missions/Skip", "Skip"); });
    }
    bound_ = true;
    // The forced update fires the animator's trigger although lastAnimatedStatus_ was just set to
    // the current status; otherwise the animator would not be told of the first one.
    UpdateView(true);
    UpdateForceCompleteButtonState();
    cheatSubscription_ =
        CheatButton::CheatIsActiveUpdated().Subscribe([this] { UpdateForceCompleteButtonState(); });
    if (auto* button = forceCompleteButton.Get())
        forceSubscription_ = button->OnClick().Subscribe([this] { OnForceComplete(); });
}

void MissionView::Update() { UpdateView(false); }

void MissionView::UpdateView(bool forceUpdateStatus) {
    if (!controller_)
        return;
    const auto status = controller_->Status();
    // Called each frame, so an unchanged status leaves here and the work below is done once per
    // change.
    if (status == lastDrawnStatus_)
        return;
    // The old countdown belongs to the old status; the branches that show a time start a new one.
    StopCountdown();
    // Undoes the hiding done for a completed mission. A claimed one keeps the container as it was.
    if (status != MissionStatus::Claimed)
        if (auto* group = timerContainer.Get())
            group->SetActive(true);
    lastDrawnStatus_ = status;

    const int target = controller_->GetValueToReach();
    // The closure holds the controller itself, not the view, so the text can be built again on a
    // language change without reaching into this row.
    LocalizedText::Bind(description.Get(), [controller = controller_] {
        return MissionNotificationView::DescriptionOf(*controller);
    });
    if (auto* view = rewardView.Get())
        view->SetReward(controller_->GetReward());
    SetText(progressLabel, fmt::format("{0}/{1}", controller_->GetValue(), target));
    // A mission without a target shows an empty bar.
    if (auto* bar = progressBar.Get())
        bar->SetFillAmount(target > 0 ? std::min(1.0f, static_cast<float>(controller_->GetValue()) /
                                                           static_cast<float>(target))
                                      : 0.0f);

    Engine::Color background;
    switch (controller_->Config().durationType) {
        case DurationType::Event:
            SetTerm(missionsCounter, "Missions/Event", "Event");
            background = eventBG;
            break;
        case DurationType::Week:
            SetTerm(missionsCounter, "Missions/Weekly", "Weekly");
            background = weeklyBG;
            break;
        case DurationType::Day:
            SetTerm(missionsCounter, "Missions/Daily", "Daily");
            background = dailyBG;
            break;
        default:
            throw Engine::ArgumentException(fmt::format(
                "Unknown duration type: {0}", static_cast<int>(controller_->Config().durationType)));
    }
    if (auto* image = missionsTypeBG.Get())
        image->color = background;

    switch (status) {
        case MissionStatus::Upcoming:
            SetTerm(timer, "Missions/Upcoming", "Upcoming !");
            SetText(upcomingTimer, CompactTime(controller_->UpcomingTime()));
            StartCountdown();
            break;
        case MissionStatus::Expired:
            SetTerm(timer, "Missions/Expired", "Expired");
            break;
        case MissionStatus::Completed:
            if (auto* group = timerContainer.Get())
                group->SetActive(false);
            if (auto* text = description.Get())
                text->color = completedTextColor;
            break;
        default:
            SetText(timer, CompactTime(controller_->RemainingTime()));
            StartCountdown();
            break;
    }
    // The number is set before the trigger, so the transition it starts already sees the new
    // status.
    if (auto* animator = statusAnimator.Get()) {
        animator->SetInteger("i_status", static_cast<int>(status));
        if (forceUpdateStatus || status != lastAnimatedStatus_) {
            lastAnimatedStatus_ = status;
            animator->SetTrigger("t_changeStatus");
        }
    } else {
        lastAnimatedStatus_ = status;
    }
    UpdateForceCompleteButtonState();
}

void MissionView::Tick() {
    if (!controller_)
        return;
    const auto status = controller_->Status();
    if (status == MissionStatus::Upcoming)
        SetText(upcomingTimer, CompactTime(controller_->UpcomingTime()));
    // Once the mission has expired the timer text is left alone, so a last tick cannot write a
    // time over the expired label. The full redraw is left to Update.
    if (status != MissionStatus::Expired)
        SetText(timer, CompactTime(controller_->RemainingTime()));
}

void MissionView::StartCountdown() {
    // Keeps a single loop per row; two would both write the same labels.
    StopCountdown();
    countdown_.emplace();
    CountdownLoop(Engine::WeakRef<MissionView>(this), countdown_->Token(), [this] { Tick(); }).Forget();
}

void MissionView::StopCountdown() {
    if (!countdown_)
        return;
    // Cancelled before the source is dropped, so that the loop holding its token sees the request
    // and ends.
    countdown_->Cancel();
    countdown_.reset();
}

void MissionView::UpdateForceCompleteButtonState() {
    // Depends on the cheat switch as well as the status, which is why it is called both from the
    // redraw and from the cheat subscription.
    if (auto* button = forceCompleteButton.Get())
        button->Owner().SetActive(CheatButton::CheatIsActive() && controller_ && controller_->IsOnGoing());
}

void MissionView::OnClaim() {
    auto* button = claimButton.Get();
    // Disabled until the claim returns, so a second click cannot start another claim in the
    // meantime.
    if (button)
        button->SetInteractable(false);
    Engine::WeakRef<Engine::Button> claim(button);
    auto controller = controller_;
    // The lambda captures nothing on purpose: it is a temporary that is gone while its coroutine
    // still waits, whereas parameters are copied into the coroutine. The shared pointer keeps the
    // controller alive, and the weak references allow the row to vanish during the claim.
    [](std::shared_ptr<MissionController> controller, Engine::WeakRef<Engine::Button> claim,
       Engine::WeakRef<Engine::SceneObject> row) -> Engine::Task<void> {
        co_await controller->ClaimReward(row.Get(), true);
        if (auto* b = claim.Get())
            b->SetInteractable(true);
    }(controller, claim, Engine::WeakRef<Engine::SceneObject>(&Owner()))
                                                        .Forget();
}

void MissionView::OnAd() {
    auto* button = upcomingShortcutAdButton.Get();
    if (button)
        button->SetInteractable(false);
    // Built like the claim above, with the view's token added: if the row has gone while the ad
    // was showing, the button is not touched.
    [](std::shared_ptr<MissionController> controller, Engine::WeakRef<Engine::Button> ad,
       Engine::CancellationToken alive) -> Engine::Task<void> {
        co_await controller->UnlockWithAd();
        if (alive.IsCancellationRequested())
            co_return;
        if (auto* b = ad.Get())
            b->SetInteractable(true);
    }(controller_, Engine::WeakRef<Engine::Button>(button), AliveToken())
                                               .Forget();
}

void MissionView::OnForceComplete() {
    if (CheatButton::CheatIsActive() && controller_)
        controller_->SetTo(controller_->GetValueToReach());
}

void MissionView::Disappear() {
    // With an animator controller the row stays until DisappearAnimComplete is called at the end
    // of the exit animation; without one it is destroyed at once.
    if (auto* animator = statusAnimator.Get(); animator && animator->Controller())
        animator->SetTrigger("t_out");
    else
        DisappearAnimComplete();
}

void MissionView::DisappearAnimComplete() { Engine::SceneObject::Destroy(&Owner()); }

void MissionView::Unbind() {
    if (!bound_)
        return;
    bound_ = false;
    claimSubscription_.Reset();
    adSubscription_.Reset();
    forceSubscription_.Reset();
    cheatSubscription_.Reset();
}

// The start is marked as seen when the row goes, not when it is drawn, so the mark does not change
// the mission while the row is on display.
void MissionView::OnDestroy() {
    StopCountdown();
    if (controller_)
        controller_->MarkStartSeen();
}

// Both methods of the container pass the end of an animation up to the row above it, and do
// nothing when there is none.
void MissionViewContainer::ExpiredAnimComplete() {
    if (auto* row = GetComponentInParent<MissionView>(true))
        row->Disappear();
}

void MissionViewContainer::ClaimedAnimComplete() {
    if (auto* row = GetComponentInParent<MissionView>(true))
        row->Disappear();
}

} // namespace Quorvanel::Common
