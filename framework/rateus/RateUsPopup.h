#pragma once

#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/BasePopup.h"
#include "platform/review/ReviewService.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// Asks the player to rate the app: the rate button starts the store's in-app review, or opens the
// store page when the review is not ready within 2 s or fails; the remind button postpones.
class RateUsPopup : public BasePopup {
public:
    enum class Result { None = 0, RateFromStore = 1, RateFromInAppRating = 2, RemindMeLater = 3 };
    static constexpr double IN_APP_RATING_TIME_OUT = 2;
    static constexpr double STORE_PAGE_WAIT_SECONDS = 0.5;

    Engine::WeakRef<Engine::Button> rateUsButton;
    Engine::WeakRef<Engine::Button> remindMeLaterButton;

    // Opens at the next late pass; completes with the player's answer.
    Engine::Task<Result> OpenAndWaitResult();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class ReviewStep { None, WaitingForReview, Launching, StorePageOpened };
    void PrepareReview();
    void PollReviewRequest();
    void OpenStorePage();
    void OnRateClicked();
    void OnRemindClicked();
    void Bind();
    void Unbind();
    void SetResult(Result result);
    void LogFailure(const std::string& testerLine, const std::string& message);

    Engine::Task<Platform::ReviewRequestResult> reviewRequest_;
    Engine::Task<Platform::ReviewErrorCode> launch_;
    ReviewStep step_ = ReviewStep::None;
    double requestStarted_ = 0, rateClicked_ = 0, storePageOpened_ = 0;
    std::optional<Platform::ReviewInfo> playReviewInfo_;
    std::optional<Platform::ReviewErrorCode> error_;
    Engine::TaskCompletionSource<Result> currentTaskCompletionSource_;
    Engine::Subscription rateSubscription_;
    Engine::Subscription remindSubscription_;
    bool bound_ = false;
};

const char* ToString(RateUsPopup::Result result);

} // namespace Quorvanel::Common
