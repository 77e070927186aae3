#include "framework/rateus/RateUsPopup.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TimeKind.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

const char* ToString(RateUsPopup::Result result) {
    switch (result) {
        case RateUsPopup::Result::None: return "None";
        case RateUsPopup::Result::RateFromStore: return "RateFromStore";
        case RateUsPopup::Result::RateFromInAppRating: return "RateFromInAppRating";
        case RateUsPopup::Result::RemindMeLater: return "RemindMeLater";
    }
    return "Unknown";
}

Engine::Task<RateUsPopup::Result> RateUsPopup::OpenAndWaitResult() {
    Open();
    return currentTaskCompletionSource_.Task();
}

void RateUsPopup::Start() {
    PrepareReview().Forget();
    Bind();
}

void RateUsPopup::Bind() {
    if (auto* button = rateUsButton.Get()) rateSubscription_ = button->onClick.Subscribe([this] { OnRateClicked(); });
    if (auto* button = remindMeLaterButton.Get()) remindSubscription_ = button->onClick.Subscribe([this] { OnRemindClicked(); });
    bound_ = true;
}

void RateUsPopup::Unbind() {
    if (!bound_) return;
    bound_ = false;
    if (auto* button = rateUsButton.Get()) button->onClick.Unsubscribe(rateSubscription_);
    if (auto* button = remindMeLaterButton.Get()) button->onClick.Unsubscribe(remindSubscription_);
}

Engine::Task<void> RateUsPopup::PrepareReview() {
    Engine::WeakRef<RateUsPopup> self(this);
    auto& review = Platform::ReviewService::Current();
    Log::Info("[RateUsPopup] Start requesting reviewFlow");
    const double started = Engine::Application::Instance().UnscaledTime();
    const auto result = co_await review.RequestReviewFlow();
    auto* popup = self.Get();
    if (!popup) co_return;
    Log::Info(fmt::format("[{0}] Getting result: {1}. Elapsed time: {2}", "RateUsPopup", Platform::ToString(result.error),
                          Engine::Application::Instance().UnscaledTime() - started));
    if (result.error != Platform::ReviewErrorCode::NoError || !result.info) popup->error_ = result.error;
    else popup->playReviewInfo_ = result.info;
}

void RateUsPopup::OnRemindClicked() {
    AnalyticsManager::TrackUIInteraction("remindMeLaterButton");
    Unbind();
    SetResult(Result::RemindMeLater);
}

void RateUsPopup::OnRateClicked() {
    AnalyticsManager::TrackUIInteraction("rateUsButton");
    Unbind();
    RunReview().Forget();
}

void RateUsPopup::LogFailure(const std::string& testerLine, const std::string& message) {
    if (QA::IsTester()) Log::Info(testerLine);
    else Log::Exception(Engine::Exception(message));
}

Engine::Task<void> RateUsPopup::RunReview() {
    Engine::WeakRef<RateUsPopup> self(this);
    const double started = Engine::Application::Instance().UnscaledTime();
    co_await Engine::WaitUntil([self, started] {
        auto* popup = self.Get();
        return !popup || popup->playReviewInfo_ || popup->error_ ||
               Engine::Application::Instance().UnscaledTime() - started >= IN_APP_RATING_TIME_OUT;
    });
    auto* popup = self.Get();
    if (!popup) co_return;
    if (popup->playReviewInfo_) {
        const auto info = *popup->playReviewInfo_;
        const auto launched = co_await Platform::ReviewService::Current().LaunchReviewFlow(info);
        popup = self.Get();
        if (!popup) co_return;
        popup->playReviewInfo_.reset();
        if (launched == Platform::ReviewErrorCode::NoError) {
            popup->SetResult(Result::RateFromInAppRating);
            co_return;
        }
        const std::string line = fmt::format("Launching the review flow failed. Error: {0}", Platform::ToString(launched));
        popup->LogFailure("[RateUsPopup] " + line, line);
    } else if (popup->error_) {
        popup->LogFailure(fmt::format("[{0}] Fail to get {1}. Error: {2}", "RateUsPopup", "playReviewInfo", Platform::ToString(*popup->error_)),
                          fmt::format("Fail to get {0}. Error: {1}", "playReviewInfo", Platform::ToString(*popup->error_)));
    } else {
        popup->LogFailure(fmt::format("[{0}] Fail to get playReviewInfo. Time out. (takes more than {1}s to get {2})", "RateUsPopup",
                                      IN_APP_RATING_TIME_OUT, "playReviewInfo"),
                          fmt::format("Fail to get playReviewInfo. Time out. (takes more than {0}s to get {1})",
                                      IN_APP_RATING_TIME_OUT, "playReviewInfo"));
    }
    Platform::ReviewService::Current().OpenStorePage();
    co_await Engine::Delay(STORE_PAGE_WAIT_SECONDS, Engine::TimeKind::Unscaled);
    if (auto* still = self.Get()) still->SetResult(Result::RateFromStore);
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
