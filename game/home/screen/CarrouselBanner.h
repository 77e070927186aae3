#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/images/RemoteImageCache.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/TemplateKey.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/home/screen/HomeInfoSlideShowPageConfig.h"

#include <string>

namespace Quorvanel::Zolto {

// One page of the home carousel: a remote picture (on the Image of its object) that leads to its target
// when tapped (the Button of its object). Loaded announces the picture; LoadFailed a picture that cannot
// be had while online. Offline the banner waits, unseen, for the network and tries again.
class CarrouselBanner : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CarrouselBanner"};
    static constexpr const char* INTERACTION_PREFIX = "CarrouselBanner_";
    static constexpr Common::ImagePlace PICTURE_PLACE{"the home carousel", 900, 420};

    // The countdown of event banners: to the running event's end, or to the announced event's start.
    Engine::WeakRef<Engine::Text> endEventTimerPrefixText;
    Engine::WeakRef<Engine::Text> startEventTimerPrefixText;
    Engine::WeakRef<Engine::Text> eventTimerText;

    // Builds the template "CarrouselBanner" (registering again replaces it).
    static void RegisterTemplate();

    void Init(const HomeInfoSlideShowPageConfig& config);
    const HomeInfoSlideShowPageConfig& Config() const { return config_; }
    bool HasPicture() const;
    bool IsWaitingForNetwork() const { return connectivitySubscription_.Connected(); }

    Engine::EventSource<CarrouselBanner*>& OnLoaded() { return loaded_; }
    Engine::EventSource<CarrouselBanner*>& OnLoadFailed() { return loadFailed_; }

    void OnDestroy() override;

private:
    void LoadImage();
    [[nodiscard]] static Engine::Task<void> Load(Engine::WeakRef<CarrouselBanner> self, std::string url);
    void OnPicture(const Engine::SpritePtr& sprite, const std::string& url);
    void RetryWhenOnline();
    void LoadOptionalText();
    void ShowTimer(Common::DateTime until);
    void OnTap();

    HomeInfoSlideShowPageConfig config_;
    std::string loadedUrl_;
    Engine::Event<CarrouselBanner*> loaded_;
    Engine::Event<CarrouselBanner*> loadFailed_;
    Engine::Subscription clickSubscription_;
    Engine::Subscription connectivitySubscription_;
    Engine::Subscription languageSubscription_;
    Engine::WeakRef<Common::TimeSpanViewUpdater> timerUpdater_;
};

} // namespace Quorvanel::Zolto
