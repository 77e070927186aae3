/*
 * Stands in for the store's review service on the desktop, with answers scripted by a settings
 * asset. Current hands out the installed service and creates a LocalReviewService when none is
 * set; callers first request a review flow, then launch it with the ReviewInfo they received. The
 * store page is a separate path: its address is built from the configured host and the application
 * identifier, then goes to the URL launcher.
 */
#include "platform/review/ReviewService.h"

#include "engine/core/Console.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TimeKind.h"
#include "engine/resources/Resources.h"
#include "platform/AppInfo.h"
#include "platform/UrlLauncher.h"

#include <array>
#include <cctype>
#include <utility>

namespace Platform {

namespace {

// Read in both directions, by ParseCode and by ToString. A new error code needs a row here and a
// larger array size, or both fall back to ErrorUnknown for it.
constexpr std::array<std::pair<ReviewErrorCode, const char*>, 5> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::ErrorUnknown, "ErrorUnknown"},
    {ReviewErrorCode::ErrorApiNotAvailable, "ErrorApiNotAvailable"},
    {ReviewErrorCode::ErrorInvalidRequest, "ErrorInvalidRequest"},
    {ReviewErrorCode::ErrorInternalError, "ErrorInternalError"},
}};

// The match is exact and case-sensitive: "NoError" is found, while "noerror" becomes ErrorUnknown.
ReviewErrorCode ParseCode(const std::string& name) {
    for (const auto& [code, text] : kNames)
        if (name == text)
            return code;
    return ReviewErrorCode::ErrorUnknown;
}

std::shared_ptr<ReviewService>& Installed() {
    static std::shared_ptr<ReviewService> service;
    return service;
}

// Identifiers go into the query as they are only when they hold nothing a URL would read otherwise.
std::string EscapeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    // The unsigned type keeps bytes from 0x80 up positive, as std::isalnum and the table index
    // below both need.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-')
            escaped += static_cast<char>(c);
        else {
            escaped += '%';
            // High four bits first, then the low four: '/' is 0x2F, which gives digits 2 and 15
            // and so "%2F".
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

} // namespace

const char* ToString(ReviewErrorCode code) {
    for (const auto& [value, text] : kNames)
        if (value == code)
            return text;
    return "ErrorUnknown";
}

bool ReviewService::OpenStorePage() const {
    const std::string url = StorePageUrl();
    Engine::Console::LogInfo("[ReviewService] Opening the store page " + url);
    return UrlLauncher::Open(url);
}

ReviewService& ReviewService::Current() {
    auto& service = Installed();
    if (!service)
        service = std::make_shared<LocalReviewService>();
    return *service;
}

void ReviewService::SetCurrent(std::shared_ptr<ReviewService> service) { Installed() = std::move(service); }

LocalReviewService::LocalReviewService() {
    std::optional<nlohmann::json> json;
    try {
        json = Engine::Resources::LoadJson("Settings/NetworkReview");
    } catch (const std::exception& failure) {
        Engine::Console::LogException(std::string("[ReviewService] Settings/NetworkReview is unreadable: ") +
                                      failure.what());
    }
    // With no asset, an unreadable one or a root that is not an object, the defaults declared in
    // Settings stay in force.
    if (!json || !json->is_object())
        return;
    settings_.requestResult = json->value("requestResult", settings_.requestResult);
    settings_.requestSeconds = json->value("requestSeconds", settings_.requestSeconds);
    settings_.launchResult = json->value("launchResult", settings_.launchResult);
    settings_.storeHost = json->value("storeHost", settings_.storeHost);
}

Engine::Task<ReviewRequestResult> LocalReviewService::RequestReviewFlow() {
    // The store that never answers: the caller's time-out decides.
    if (settings_.requestResult == "NoAnswer")
        return unanswered_.emplace_back().Task();
    // Answer is static and takes the settings by value, so its coroutine owns a copy and does not
    // need this service during the delay.
    return Answer(settings_);
}

Engine::Task<ReviewRequestResult> LocalReviewService::Answer(Settings settings) {
    co_await Engine::Delay(settings.requestSeconds, Engine::TimeKind::Unscaled);
    // Only the exact text "Ready" succeeds; a misspelling is answered like "Error".
    if (settings.requestResult == "Ready")
        co_return ReviewRequestResult{ReviewErrorCode::NoError, ReviewInfo{1}};
    co_return ReviewRequestResult{ReviewErrorCode::ErrorApiNotAvailable, std::nullopt};
}

Engine::Task<ReviewErrorCode> LocalReviewService::LaunchReviewFlow(ReviewInfo) {
    Engine::Console::LogInfo("[ReviewService] The store would show its review card now");
    co_return ParseCode(settings_.launchResult);
}

std::string LocalReviewService::StorePageUrl() const {
    return settings_.storeHost + "/store/apps/details?id=" + EscapeQueryValue(AppInfo::Identifier());
}

} // namespace Platform
