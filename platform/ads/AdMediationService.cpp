/*
 * Plays the life of an ad without a network: Load marks a format ready after a delay, Show uses
 * that up and raises the display events, and a timer or CloseShownAd ends it through Finish.
 * Outcomes, delays and revenue come from the script. Readiness and callbacks are kept per format,
 * so the ad unit id is passed on in events but never selects anything. Apart from visibility,
 * banner calls leave no state behind.
 */
#include "platform/ads/AdMediationService.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ServiceResets.h"

namespace Platform {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "UNKNOWN";
}

AdMediationService& AdMediationService::Instance() {
    static AdMediationService instance;
    // The static makes the reset register once, on the first call, however often Instance is used.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Instance().ResetForTests(); });
    return instance;
}

void AdMediationService::SetSdkKey(const std::string&) {}

void AdMediationService::Initialize() {
    Engine::Application::Instance().ScheduleNextFrame([this] {
        // Set before the event is raised, so a handler that asks IsStarted gets true.
        started_ = true;
        startedEvent_.Invoke();
    });
}

bool AdMediationService::IsReady(AdFormat format, const std::string&) const {
    auto found = ready_.find(format);
    return found != ready_.end() && found->second;
}

// The delay is read from the script now, but failure, network name and revenue are read when the
// timer fires, so a test can still change those after calling Load.
void AdMediationService::Load(AdFormat format, const std::string& adUnitId) {
    Engine::Application::Instance().ScheduleAfter(
        Engine::TimeKind::Unscaled, script_.loadSeconds, [this, format, adUnitId] {
            if (script_.failLoads) {
                Callbacks(format).loadFailed_.Invoke(adUnitId, AdError{"NoFill",
                                                                       "No fill",
                                                                       204,
                                                                       "no ad available",
                                                                       "scripted failure",
                                                                       {script_.networkName}});
                return;
            }
            ready_[format] = true;
            Callbacks(format).loaded_.Invoke(
                adUnitId, AdInfo{adUnitId, ToString(format), script_.networkName, "", script_.revenue});
        });
}

void AdMediationService::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    AdInfo info{adUnitId, ToString(format), script_.networkName, placement, script_.revenue};
    if (script_.failShows || !IsReady(format, adUnitId)) {
        // Reported on the next frame, so Show has returned before the handler runs. A scripted
        // failure leaves a loaded ad ready for another try.
        Engine::Application::Instance().ScheduleNextFrame([this, format, info] {
            Callbacks(format).displayFailed_.Invoke(
                info, AdError{"DisplayFailed", "The ad could not be displayed", 0, "", "", {}});
        });
        return;
    }
    // All state is settled before the events go out, because a handler may close the ad from
    // inside them. Another Show needs another Load.
    ready_[format] = false;
    showing_ = true;
    showingFormat_ = format;
    showingInfo_ = info;
    // Ties the close timer to this show. With 5 seconds per ad, one shown at 0 and closed at 2,
    // then another shown at 3: the first timer fires at 5, finds a newer generation and leaves the
    // second ad open until 8.
    const auto generation = ++showGeneration_;
    Engine::Console::LogInfo("Ads: showing a placeholder " + std::string(ToString(format)) + " ad at \"" +
                             placement + "\"");
    Callbacks(format).displayed_.Invoke(info);
    Callbacks(format).revenuePaid_.Invoke(info);
    Engine::Application::Instance().ScheduleAfter(Engine::TimeKind::Unscaled, script_.showSeconds,
                                                  [this, format, info, generation] {
                                                      if (showing_ && generation == showGeneration_)
                                                          Finish(format, info, !script_.closeBeforeReward);
                                                  });
}

void AdMediationService::CloseShownAd() {
    if (showing_)
        Finish(showingFormat_, showingInfo_, false);
}

// The info is taken by value because a handler may show the next ad, which overwrites
// showingInfo_. For the same reason showing_ is cleared first. The reward comes before the hidden
// event.
void AdMediationService::Finish(AdFormat format, AdInfo info, bool rewarded) {
    showing_ = false;
    if (rewarded && format == AdFormat::Rewarded)
        Callbacks(format).rewardReceived_.Invoke(info);
    Callbacks(format).hidden_.Invoke(info);
}

// Creates the format's entry on first use. The reference survives other formats being added, but
// not ResetForTests, which destroys the entries.
AdFormatCallbacks& AdMediationService::Callbacks(AdFormat format) { return callbacks_[format]; }

void AdMediationService::CreateBanner(const std::string&, MediationBannerPosition) {}
void AdMediationService::UpdateBannerPosition(const std::string&, MediationBannerPosition) {}
void AdMediationService::SetBannerPlacement(const std::string&, const std::string&) {}
void AdMediationService::SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) {
}
void AdMediationService::ShowBanner(const std::string&) { bannerVisible_ = true; }
void AdMediationService::HideBanner(const std::string&) { bannerVisible_ = false; }
float AdMediationService::AdaptiveBannerHeight(float width) const { return width > 720 ? 90.0f : 50.0f; }
void AdMediationService::ShowMediationDebugger() {
    Engine::Console::LogInfo("Ads: the mediation debugger would open here");
}

void AdMediationService::ResetForTests() {
    script_ = Script{};
    verbose_ = hasUserConsent_ = started_ = bannerVisible_ = showing_ = false;
    // Advanced, not zeroed, so a close timer still pending from before the reset cannot match a
    // later show.
    ++showGeneration_;
    userId_.clear();
    ready_.clear();
    callbacks_.clear();
    startedEvent_.Clear();
}

} // namespace Platform
