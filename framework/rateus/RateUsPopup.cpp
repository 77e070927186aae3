/*
 * Builds the rate-us dialog and drives it frame by frame to an answer. Start requests the review
 * flow at once and subscribes the buttons. The remind button answers directly, while the rate
 * button only moves step_ to WaitingForReview and leaves the rest to Update. From there step_ goes
 * to Launching when the review info is present, or to StorePageOpened after an error or a
 * time-out, and returns to None as the result is set. The result reaches the caller of
 * OpenAndWaitResult through currentTaskCompletionSource_.
 */
#include "framework/rateus/RateUsPopup.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TimeKind.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupLook.h"
#include "framework/qa/QA.h"
#include "framework/rateus/RateUs.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

void RateUs::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(POPUP_TEMPLATE, [](Engine::SceneObject* parent) {
        auto* popup =
            UITemplates::BeginElement<RateUsPopup>(POPUP_TEMPLATE, parent, UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        PopupLook::AddBackdropAndPanel(root, {860, 700});
        // Title, content and button labels are created empty; their text comes from the
        // localization key and the English text given to Bind.
        LocalizedText::Bind(PopupLook::AddTitle(root, "", 250), "RateUs/Title", "Enjoying Zolto?");
        auto* stars = Engine::UIFactory::AddText(root, "Stars", "\u2605\u2605\u2605\u2605\u2605", 84,
                                                 PopupLook::ACCENT);
        Engine::UIFactory::PlaceCentered(&stars->Owner(), {0, 130}, {600, 110});
        LocalizedText::Bind(PopupLook::AddContent(root, "", -10), "RateUs/Content",
                            "Tell us with a rating in the store: it helps a lot!");
        auto* rate =
            PopupLook::AddButton(root, "RateUsButton", "", PopupLook::ACCENT, PopupLook::PANEL, {-180, -200});
        LocalizedText::Bind(rate->GetComponentInChildren<Engine::Text>(true), "RateUs/Rate", "Rate us");
        auto* later = PopupLook::AddButton(root, "RemindMeLaterButton", "", PopupLook::SECONDARY,
                                           Engine::Color::White(), {180, -200});
        LocalizedText::Bind(later->GetComponentInChildren<Engine::Text>(true), "RateUs/Later", "Later");
        // Start subscribes through these two references, so they must be set before it runs; a
        // button left unset is skipped there and its click does nothing.
        popup->rateUsButton = Engine::WeakRef<Engine::Button>(rate);
        popup->remindMeLaterButton = Engine::WeakRef<Engine::Button>(later);
        return UITemplates::Finish(popup);
    });
}

// These names are sent to analytics as "rate_us_result", so changing one changes the reported
// values.
const char* ToString(RateUsPopup::Result result) {
    switch (result) {
        case RateUsPopup::Result::None:
            return "None";
        case RateUsPopup::Result::RateFromStore:
            return "RateFromStore";
        case RateUsPopup::Result::RateFromInAppRating:
            return "RateFromInAppRating";
        case RateUsPopup::Result::RemindMeLater:
            return "RemindMeLater";
    }
    // Reached only by a number cast to Result that matches no enumerator.
    return "Unknown";
}

// Not a coroutine: it starts the opening, drops that task and hands back the completion source's
// task, which ends with the answer and not with the opening.
Engine::Task<RateUsPopup::Result> RateUsPopup::OpenAndWaitResult() {
    // Opened by the popup's own next late pass, which skips the late report of the close made by AddPopup
    // (opened at once, that report would destroy the popup).
    BasePopup::OpenAndWaitClose().Forget();
    return currentTaskCompletionSource_.Task();
}

// The request goes out before the player chooses, so the review info may already be there when the
// rate button is clicked.
void RateUsPopup::Start() {
    PrepareReview();
    Bind();
}

void RateUsPopup::Bind() {
    if (auto* button = rateUsButton.Get())
        rateSubscription_ = button->OnClick().Subscribe([this] { OnRateClicked(); });
    if (auto* button = remindMeLaterButton.Get())
        remindSubscription_ = button->OnClick().Subscribe([this] { OnRemindClicked(); });
    bound_ = true;
}

// Called by both click handlers and again by OnDestroy; bound_ turns the repeat into a no-op.
// Dropping both subscriptions at the first click means one popup takes one choice.
void RateUsPopup::Unbind() {
    if (!bound_)
        return;
    bound_ = false;
    rateSubscription_.Reset();
    remindSubscription_.Reset();
}

void RateUsPopup::PrepareReview() {
    Log::Info("[RateUsPopup] Start requesting reviewFlow");
    // Used only for the elapsed time in the log; the time-out counts from the click instead.
    requestStarted_ = Engine::Application::Instance().UnscaledTime();
    reviewRequest_ = Platform::ReviewService::Current().RequestReviewFlow();
}

// The review flow is followed frame by frame: nothing waits on the store behind the popup's back, so a
// store that never answers leaves nothing behind once the popup is gone.
void RateUsPopup::Update() {
    // Polled before the switch, so an answer that came in since the last frame is used in this
    // one. It runs in every step, also before any click.
    PollReviewRequest();
    const double now = Engine::Application::Instance().UnscaledTime();
    switch (step_) {
        case ReviewStep::None:
            break;
        case ReviewStep::WaitingForReview:
            // The info is tested before the clock, so an answer found on the very frame of the
            // time-out still launches the review. With a click at 10.0 and no answer or error, the
            // first frame at 12.0 or later opens the store page. Info arriving after that is
            // stored but no longer used, since step_ has moved on.
            if (playReviewInfo_) {
                launch_ = Platform::ReviewService::Current().LaunchReviewFlow(*playReviewInfo_);
                step_ = ReviewStep::Launching;
            } else if (error_ || now - rateClicked_ >= IN_APP_RATING_TIME_OUT) {
                if (error_)
                    LogFailure(fmt::format("[{0}] Fail to get {1}. Error: {2}", "RateUsPopup",
                                           "playReviewInfo", Platform::ToString(*error_)),
                               fmt::format("Fail to get {0}. Error: {1}", "playReviewInfo",
                                           Platform::ToString(*error_)));
                else
                    LogFailure(
                        fmt::format(
                            "[{0}] Fail to get playReviewInfo. Time out. (takes more than {1}s to get {2})",
                            "RateUsPopup", IN_APP_RATING_TIME_OUT, "playReviewInfo"),
                        fmt::format("Fail to get playReviewInfo. Time out. (takes more than {0}s to get {1})",
                                    IN_APP_RATING_TIME_OUT, "playReviewInfo"));
                OpenStorePage();
            }
            break;
        case ReviewStep::Launching: {
            if (!launch_.IsCompleted())
                break;
            playReviewInfo_.reset();
            // Stands for a launch task that ended without a result, which then takes the same path
            // to the store page as a reported error.
            Platform::ReviewErrorCode launched = Platform::ReviewErrorCode::ErrorInternalError;
            if (launch_.IsCompletedSuccessfully())
                launched = launch_.Result();
            if (launched == Platform::ReviewErrorCode::NoError) {
                // Leaves the step before answering, so a further Update cannot answer a second
                // time.
                step_ = ReviewStep::None;
                SetResult(Result::RateFromInAppRating);
                break;
            }
            const std::string line =
                fmt::format("Launching the review flow failed. Error: {0}", Platform::ToString(launched));
            LogFailure("[RateUsPopup] " + line, line);
            OpenStorePage();
            break;
        }
        case ReviewStep::StorePageOpened:
            // Keeps the popup up for a moment after the store page is requested: opened at 20.0,
            // it answers on the first frame at 20.5 or later.
            if (now - storePageOpened_ < STORE_PAGE_WAIT_SECONDS)
                break;
            step_ = ReviewStep::None;
            SetResult(Result::RateFromStore);
            break;
    }
}

void RateUsPopup::PollReviewRequest() {
    // An empty task is not valid, so once the answer has been taken and the task reset below,
    // later frames return here.
    if (!reviewRequest_.IsValid() || !reviewRequest_.IsCompleted())
        return;
    Platform::ReviewRequestResult result;
    // Kept when the request task itself failed, so that a failure is handled like an error sent by
    // the store.
    result.error = Platform::ReviewErrorCode::ErrorInternalError;
    if (reviewRequest_.IsCompletedSuccessfully())
        result = reviewRequest_.Result();
    reviewRequest_ = {};
    Log::Info(fmt::format("[{0}] Getting result: {1}. Elapsed time: {2}", "RateUsPopup",
                          Platform::ToString(result.error),
                          Engine::Application::Instance().UnscaledTime() - requestStarted_));
    // A NoError answer without info also fills error_. The waiting step tests whether error_ is
    // set, not its value, so it goes to the store page at once instead of waiting for the
    // time-out.
    if (result.error != Platform::ReviewErrorCode::NoError || !result.info)
        error_ = result.error;
    else
        playReviewInfo_ = result.info;
}

void RateUsPopup::OpenStorePage() {
    Platform::ReviewService::Current().OpenStorePage();
    // The wait in Update is measured from this time, so it is set before the step that reads it.
    storePageOpened_ = Engine::Application::Instance().UnscaledTime();
    step_ = ReviewStep::StorePageOpened;
}

void RateUsPopup::OnRemindClicked() {
    AnalyticsManager::TrackUIInteraction("remindMeLaterButton");
    Unbind();
    SetResult(Result::RemindMeLater);
}

void RateUsPopup::OnRateClicked() {
    AnalyticsManager::TrackUIInteraction("rateUsButton");
    Unbind();
    rateClicked_ = Engine::Application::Instance().UnscaledTime();
    step_ = ReviewStep::WaitingForReview;
}

// A tester's device gets an information line with the popup's name in it; any other device reports
// the same failure as an exception.
void RateUsPopup::LogFailure(const std::string& testerLine, const std::string& message) {
    if (QA::IsTester())
        Log::Info(testerLine);
    else
        Log::Exception(Engine::Exception(message));
}

void RateUsPopup::SetResult(Result result) {
    Close();
    currentTaskCompletionSource_.TrySetResult(result);
}

void RateUsPopup::OnDestroy() {
    Unbind();
    // A popup gone without an answer still ends its caller's wait.
    currentTaskCompletionSource_.TrySetResult(Result::None);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Common
