/*
 * Shows a mission's new progress as a toast and runs the toasts one after another. CreateAndQueue
 * makes the object, calls Init and either shows it or subscribes it to the end of the last
 * unfinished toast. Show claims the toast area, and Update retries while that fails.
 * StartProgressAnimation then fixes the two ends of the bar's run, which Update plays frame by
 * frame. NotificationDone closes the toast and, through onDone_, starts the next one.
 */
#include "framework/missions/MissionNotificationView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/tools/Log.h"
#include "framework/ui/ToastArea.h"
#include "framework/ui/UIManager.h"
#include "platform/localization/LocalizationService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

namespace {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The template's own clips drive the toast when it has them; otherwise the toast plays itself.
bool HasClips(const Engine::Animator* animator) { return animator && animator->Controller() != nullptr; }

} // namespace

std::string MissionNotificationView::DescriptionOf(const MissionController& controller) {
    // The translation of the mission's type (its "/One" form for a target of one, when the table has it),
    // else the table's own text; the target fills either.
    const std::string term = "Missions/" + controller.Config().type;
    auto& localization = Platform::LocalizationService::Instance();
    std::string text;
    if (!(controller.GetValueToReach() == 1 && localization.TryGetTranslation(term + "/One", text)) &&
        !localization.TryGetTranslation(term, text)) {
        text = controller.Config().description;
    }
    return ReplaceAll(text, "{valueToReach}", std::to_string(controller.GetValueToReach()));
}

Engine::Image* MissionNotificationView::Bar() const {
    return isEvent_ ? eventProgressBar.Get() : progressBar.Get();
}
Engine::Text* MissionNotificationView::Label() const {
    return isEvent_ ? eventProgressLabel.Get() : progressLabel.Get();
}

// Has to run before the toast is shown: it sets isEvent_, by which Bar and Label choose between
// the two sets of widgets, and hides the set not in use.
void MissionNotificationView::Init(std::shared_ptr<MissionController> controller) {
    controller_ = std::move(controller);
    isEvent_ = controller_->Config().durationType == DurationType::Event;
    auto show = [](auto& ref, bool active) {
        if (auto* component = ref.Get())
            component->Owner().SetActive(active);
    };
    show(eventForegroundGradient, isEvent_);
    show(eventIcon, isEvent_);
    show(eventProgressBar, isEvent_);
    show(eventProgressLabel, isEvent_);
    show(progressBar, !isEvent_);
    show(progressLabel, !isEvent_);
    const float target = static_cast<float>(controller_->GetValueToReach());
    // The bar starts at the progress last shown: 3 of 10 gives 0.3, while 12 of 10 is held at 1. A
    // target of 0 gives an empty bar instead of a division by zero.
    startProgress_ =
        target > 0 ? std::clamp(static_cast<float>(controller_->GetPreviousSeenValue()) / target, 0.0f, 1.0f)
                   : 0.0f;
    if (auto* bar = Bar())
        bar->SetFillAmount(startProgress_);
    Draw(controller_->GetPreviousSeenValue());
}

void MissionNotificationView::Draw(int shownValue) {
    if (auto* text = description.Get())
        text->SetText(DescriptionOf(*controller_));
    if (auto* label = Label())
        label->SetText(fmt::format("{0}/{1}", shownValue, controller_->GetValueToReach()));
}

void MissionNotificationView::Show() {
    // Nothing new to show ends the toast at once, which also passes the turn on. This happens when
    // two toasts of one mission are queued: if the value went from 3 to 5 before the first one
    // ran, that one shows the way to 5 and the second finds 5 equal to 5.
    if (!controller_ || controller_->GetPreviousSeenValue() == controller_->GetValue()) {
        NotificationDone();
        return;
    }
    // another notice holds the screen's toast area: this one waits for it, unseen
    waitingForTheArea_ = !ToastArea::TryTake(Owner());
    // A toast hidden while queued already has a group at alpha 0, so the group is set back to 1
    // here once the area is taken. Without a group, one is added just for hiding.
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (group == nullptr && waitingForTheArea_)
        group = Owner().AddComponent<Engine::CanvasGroup>();
    if (group != nullptr)
        group->alpha = waitingForTheArea_ ? 0.0f : 1.0f;
    if (waitingForTheArea_)
        return;
    // With clips, this code sets the trigger and leaves the call of StartProgressAnimation to
    // them; without clips the bar starts right away.
    auto* animator = GetComponent<Engine::Animator>();
    if (HasClips(animator))
        animator->SetTrigger("t_show");
    else
        StartProgressAnimation();
}

void MissionNotificationView::StartProgressAnimation() {
    from_ = startProgress_;
    const int target = controller_->GetValueToReach();
    // The end is taken from the value at this moment, not at Init, so progress made while the
    // toast was queued is included.
    to_ = target > 0
              ? std::min(1.0f, static_cast<float>(controller_->GetValue()) / static_cast<float>(target))
              : 0.0f;
    // From here the current value counts as shown, even before the bar has finished, so a later
    // toast without newer progress closes itself.
    controller_->UpdatePreviousSeenValue();
    elapsed_ = 0;
    animating_ = true;
}

void MissionNotificationView::SetAnimatorParameter(const char* name, bool value) {
    if (auto* animator = GetComponent<Engine::Animator>(); HasClips(animator))
        animator->SetBool(name, value);
}

void MissionNotificationView::Update() {
    if (waitingForTheArea_) {
        Show();
        return;
    }
    if (!animating_)
        return;
    elapsed_ += static_cast<float>(Engine::Application::Instance().DeltaTime());
    // With a duration of 0.2, 0.05 seconds give a ratio of 0.25, so a bar going from 0.3 to 0.7
    // stands at 0.4. A duration of 0 or less finishes in the first frame.
    const float ratio =
        progressBarAnimDuration > 0 ? std::min(1.0f, elapsed_ / progressBarAnimDuration) : 1.0f;
    if (auto* bar = Bar())
        bar->SetFillAmount(from_ + (to_ - from_) * ratio);
    if (ratio < 1.0f)
        return;
    // Cleared first so that the closing steps below run once per animation. The label changes to
    // the new value here, when the bar has arrived.
    animating_ = false;
    Draw(controller_->GetValue());
    SetAnimatorParameter("b_isCompleted", controller_->Status() == MissionStatus::Completed);
    SetAnimatorParameter("b_isProgressAnimDone", true);
    if (!HasClips(GetComponent<Engine::Animator>())) {
        // The toast may be destroyed during the hold, so the delayed call goes through a weak
        // reference and then does nothing.
        Engine::WeakRef<MissionNotificationView> self(this);
        Engine::Application::Instance().ScheduleAfter(Engine::TimeKind::Unscaled, HOLD_SECONDS, [self] {
            if (auto* view = self.Get())
                view->NotificationDone();
        });
    }
}

void MissionNotificationView::NotificationDone() {
    if (done_)
        return;
    // Set before the listeners run, so that a toast created by one of them does not queue behind
    // this finished one.
    done_ = true;
    onDone_.Invoke();
    Engine::SceneObject::Destroy(&Owner());
}

void MissionNotificationView::OnDestroy() { onDone_.Clear(); }

bool MissionNotificationView::HasNotificationsOnScreen() {
    auto* root = UIManager::Root();
    if (!root)
        return false;
    // Toasts still waiting their turn unseen count as well; finished ones whose object is on its
    // way out do not.
    for (auto* view : root->Owner().GetComponentsInChildren<MissionNotificationView>(true))
        if (!view->done_ && !view->Owner().IsDestroying())
            return true;
    return false;
}

void MissionNotificationView::CreateAndQueue(const std::shared_ptr<MissionController>& controller) {
    auto* root = UIManager::Root();
    // Leaving here does not mark the progress as shown, so a later toast still starts from the old
    // value.
    if (!root || !Engine::Resources::HasTemplate(TEMPLATE_NAME)) {
        Log::Warning(fmt::format(
            "MissionNotificationView:: No UI root or no template \"{0}\": the progress of mission {1} "
            "is not shown.",
            TEMPLATE_NAME, controller->Config().id));
        return;
    }
    // Looked up before the new object is created, otherwise the new toast could find itself and
    // wait for its own end. Each toast waits for the one before it: with A showing and B queued, C
    // subscribes to B.
    MissionNotificationView* last = nullptr;
    for (auto* view : root->Owner().GetComponentsInChildren<MissionNotificationView>(true))
        if (!view->done_ && !view->Owner().IsDestroying())
            last = view;
    auto* object = Engine::Resources::Instantiate(TEMPLATE_NAME, &root->Owner());
    auto* toast = object->GetComponent<MissionNotificationView>();
    if (!toast) {
        Log::Exception("The template \"" + std::string(TEMPLATE_NAME) + "\" has no MissionNotificationView");
        Engine::SceneObject::Destroy(object);
        return;
    }
    toast->Init(controller);
    ToastArea::PlaceInCurrent(*object);
    Engine::WeakRef<MissionNotificationView> next(toast);
    if (last) {
        // it waits its turn unseen, not drawn under the one that shows; its turn shows it
        auto* unseen = object->GetComponent<Engine::CanvasGroup>();
        (unseen != nullptr ? unseen : object->AddComponent<Engine::CanvasGroup>())->alpha = 0.0f;
        // The new toast owns the subscription, and the weak reference covers the case that it is
        // gone when its turn comes. It is placed again because the current screen may have changed
        // while it waited.
        toast->afterPrevious_ = last->OnDone().Subscribe([next] {
            if (auto* view = next.Get()) {
                ToastArea::PlaceInCurrent(view->Owner());
                view->Show();
            }
        });
    } else {
        toast->Show();
    }
}

} // namespace Quorvanel::Common
