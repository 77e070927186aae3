#pragma once

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* ToString(AdFormat format);

enum class MediationBannerPosition {
    TopCenter,
    BottomCenter,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Centered
};

struct AdInfo {
    std::string adUnitId;
    std::string format;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdError {
    std::string code;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string loadFailureInfo;
    std::vector<std::string> waterfallNetworkNames;
};

// The callbacks of one ad format (there is one unit per format); only the service raises them.
class AdFormatCallbacks {
public:
    Engine::EventSource<std::string, AdInfo>& Loaded() { return loaded_; }
    Engine::EventSource<std::string, AdError>& LoadFailed() { return loadFailed_; }
    Engine::EventSource<AdInfo>& Displayed() { return displayed_; }
    Engine::EventSource<AdInfo, AdError>& DisplayFailed() { return displayFailed_; }
    Engine::EventSource<AdInfo>& Hidden() { return hidden_; }
    Engine::EventSource<AdInfo>& RevenuePaid() { return revenuePaid_; }
    Engine::EventSource<AdInfo>& RewardReceived() { return rewardReceived_; } // rewarded ads only

private:
    friend class AdMediationService;
    Engine::Event<std::string, AdInfo> loaded_;
    Engine::Event<std::string, AdError> loadFailed_;
    Engine::Event<AdInfo> displayed_;
    Engine::Event<AdInfo, AdError> displayFailed_;
    Engine::Event<AdInfo> hidden_;
    Engine::Event<AdInfo> revenuePaid_;
    Engine::Event<AdInfo> rewardReceived_;
};

// The desktop stand-in for the ad-mediation service. Loads finish after a short delay on the engine's
// unscaled clock; a shown ad is displayed at once, pays its revenue and closes after a few seconds
// (a rewarded ad grants its reward only when it is watched to the end). Tests script failures and
// early closes. The SDK key is accepted and never kept or logged.
class AdMediationService {
public:
    struct Script {
        double loadSeconds = 0.5;
        double showSeconds = 5.0;
        bool failLoads = false;
        bool failShows = false;
        bool closeBeforeReward = false;
        double revenue = 0.01;
        std::string networkName = "LocalNetwork";
    };

    static AdMediationService& Instance();

    void SetSdkKey(const std::string& sdkKey);
    void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
    void SetUserId(const std::string& userId) { userId_ = userId; }
    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    bool HasUserConsent() const { return hasUserConsent_; }
    // The start-completed callback comes on the next frame.
    void Initialize();
    Engine::EventSource<>& Started() { return startedEvent_; }
    bool IsStarted() const { return started_; }
    bool IsTablet() const { return false; }

    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    AdFormatCallbacks& Callbacks(AdFormat format);

    void CreateBanner(const std::string& adUnitId, MediationBannerPosition position);
    void UpdateBannerPosition(const std::string& adUnitId, MediationBannerPosition position);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool BannerVisible() const { return bannerVisible_; }
    float AdaptiveBannerHeight(float width) const;
    float BannerLayoutHeight() const { return 50.0f; }
    void ShowMediationDebugger();

    Script& Scripting() { return script_; }
    // Closes the ad on screen now, as the player's close button would.
    void CloseShownAd();
    bool IsShowing() const { return showing_; }

    void ResetForTests();

private:
    void Finish(AdFormat format, AdInfo info, bool rewarded);

    Script script_;
    Engine::Event<> startedEvent_;
    bool verbose_ = false;
    bool hasUserConsent_ = false;
    bool started_ = false;
    bool bannerVisible_ = false;
    bool showing_ = false;
    AdFormat showingFormat_ = AdFormat::Interstitial;
    AdInfo showingInfo_;
    std::uint64_t showGeneration_ = 0;
    std::string userId_;
    std::map<AdFormat, bool> ready_;
    std::map<AdFormat, AdFormatCallbacks> callbacks_;
};

} // namespace Platform
