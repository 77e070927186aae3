#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class ReviewErrorCode {
    NoError = 0,
    ErrorUnknown = 1,
    ErrorApiNotAvailable = 2,
    ErrorInvalidRequest = 3,
    ErrorInternalError = 4
};

// The names in the store service's own capitalisation ("NoError", "ErrorUnknown").
const char* ToString(ReviewErrorCode code);

// A prepared review, handed back to launch it.
struct ReviewInfo {
    int id = 0;
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info; // present when error is NoError
};

// The store's in-app review service.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual Engine::Task<ReviewRequestResult> RequestReviewFlow() = 0;
    // Completes when the review flow has ended; the store never says whether a rating was given.
    virtual Engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) = 0;
    // The application's page in the store: <store host>/store/apps/details?id=<application identifier>.
    virtual std::string StorePageUrl() const = 0;

    // Opens the store page through the URL launcher; false when the link was refused.
    bool OpenStorePage() const;

    // The installed service: the last one set, else the desktop stand-in.
    static ReviewService& Current();
    static void SetCurrent(std::shared_ptr<ReviewService> service);
};

// The desktop stand-in: there is no store, so it answers what the settings asset
// Resources/Settings/NetworkReview.json says ("requestResult": "Ready", "Error" or "NoAnswer",
// "requestSeconds", "launchResult" as an error code name, "storeHost"); every field is optional.
class LocalReviewService : public ReviewService {
public:
    struct Settings {
        std::string requestResult = "Error";
        double requestSeconds = 0.2;
        std::string launchResult = "NoError";
        std::string storeHost = "https://store.example.com";
    };
    LocalReviewService();
    explicit LocalReviewService(Settings settings) : settings_(std::move(settings)) {}

    Engine::Task<ReviewRequestResult> RequestReviewFlow() override;
    Engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override;
    std::string StorePageUrl() const override;
    const Settings& GetSettings() const { return settings_; }

private:
    static Engine::Task<ReviewRequestResult> Answer(Settings settings);

    Settings settings_;
    std::vector<Engine::TaskCompletionSource<ReviewRequestResult>> unanswered_;
};

} // namespace Platform
