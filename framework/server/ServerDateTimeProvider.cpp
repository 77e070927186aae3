/*
 * Supplies the current time from one server answer plus the game time passed since. Main loads the
 * settings from a JSON resource on first use and keeps the instance. Initialization waits for the
 * session, asks until a request succeeds, and stores the answer with the game time of its arrival,
 * from which InternalGetNow counts on without further requests.
 */
#include "framework/server/ServerDateTimeProvider.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "framework/server/SessionManager.h"
#include "framework/timing/SDateTime.h"
#include "framework/timing/TimeData.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

std::shared_ptr<ServerDateTimeProvider>& Held() {
    static std::shared_ptr<ServerDateTimeProvider> held;
    return held;
}

double GameTime() { return Engine::Application::Instance().Time(); }

} // namespace

std::shared_ptr<ServerDateTimeProvider> ServerDateTimeProvider::Main() {
    if (Held())
        return Held();
    const auto json = Engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json || !json->is_object()) {
        throw Engine::Exception(
            "You must create a \"Quorvanel/DateTimeProvider/ServerDateTimeProvider\", name it "
            "\"ServerDateTimeProvider\" and put it at a root of a Resource Folder");
    }
    auto provider = std::make_shared<ServerDateTimeProvider>();
    // Missing keys fall back to the defaults given here; a value of the wrong type raises.
    provider->log = json->value("log", false);
    provider->delayBeforeRetry = json->value("delayBeforeRetry", 10.0f);
    provider->requestToGetTimestamp = json->value("requestToGetTimestamp", std::string());
    provider->autoInitialize = json->value("autoInitialize", false);
    // Kept before Enable, so a call to Main made during Enable finds this instance instead of
    // loading a second one.
    Held() = provider;
    provider->Enable();
    return provider;
}

void ServerDateTimeProvider::SetMain(std::shared_ptr<ServerDateTimeProvider> provider) {
    // After a null provider is set, the next Main loads the resource again.
    Held() = std::move(provider);
}

Engine::Task<void> ServerDateTimeProvider::InternalInitialize() {
    const Engine::CancellationToken token = ApplicationPlayToken::Token();
    while (!SessionManager::IsInitialized())
        co_await Engine::Delay(0.3, token);

    double nextRequestTime = GameTime();
    Request::Result<TimeData> result;
    while (true) {
        while (GameTime() < nextRequestTime)
            co_await Engine::NextFrame(token);
        const auto request = SessionManager::GetRequestBuilder(requestToGetTimestamp).Get<TimeData>();
        result = co_await request;
        // Counted from the arrival of the answer: a failure at game time 42 with a delay of 10
        // allows the next request from 52 on. The first request does not wait.
        nextRequestTime = GameTime() + delayBeforeRetry;
        if (!result.error.hasError)
            break;
        if (log)
            Log::Error("Error happen on getting timestamp : " + result.error.ToString());
    }
    if (log)
        Log::Info("Getting DateTime from server result.dateTime : " + result.data.dateTime);

    // Quoted as a JSON string (escaped, so a stray quote in the answer cannot change the text read).
    const SDateTime received = SDateTime::FromJsonText(nlohmann::json(result.data.dateTime).dump());
    dateTimeOnInitialization = received.GetValue();
    timeOnInitialiation = GameTime();
}

DateTime ServerDateTimeProvider::InternalGetNow() const {
    // With 12:00:00 received at game time 50, game time 53.5 gives 12:00:03.5.
    return dateTimeOnInitialization.AddSeconds(GameTime() - timeOnInitialiation);
}

} // namespace Quorvanel::Common
