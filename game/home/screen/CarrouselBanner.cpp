/*
 * Shows one slide of the home carrousel: a downloaded picture, an optional event countdown and a
 * tap that redirects the player. Build creates the object with its labels, and Init must follow to
 * supply the config, subscribe to taps and language changes and start the first load. Each
 * download ends in OnPicture, which shows the picture, reports a failure or, when offline, waits
 * for the connection and then repeats both the picture and the countdown. Subscriptions capture
 * the banner itself, so OnDestroy has to release them.
 */
#include "game/home/screen/CarrouselBanner.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/images/RemoteImageCache.h"
#include "framework/localization/LocalizedText.h"
#include "framework/server/NetworkChecker.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/events/EventsManager.h"
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "game/news/NewsManager.h"
#include "game/presentation/UiTheme.h"
#include "platform/localization/LocalizationService.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

// Before the connectivity probe has run, a failed picture counts as a failure, not as being offline.
bool IsOnline() {
    if (Common::NetworkChecker::GetInitializationState() != Common::InitializationState::Initialized)
        return true;
    return Common::NetworkChecker::IsConnected();
}

void SetShown(const Engine::WeakRef<Engine::Text>& text, bool shown) {
    if (auto* label = text.Get())
        label->Owner().SetActive(shown);
}

Engine::Text* TimerLabel(SceneObject* root, const std::string& name, const std::string& text, float x) {
    Engine::Text* label = UIFactory::CreateLabel(root, name, text, 34, Color::White(), {x, 0}, {300, 50},
                                                 Engine::TextAnchor::MiddleCenter, true);
    // The timer label is created with no text and gets no translation binding, since its text
    // comes from the updater set in ShowTimer.
    if (!text.empty())
        Common::LocalizedText::Bind(label, "Carrousel/" + name, text);
    // The label sits inside a holder object, and it is the holder that is placed: 40 units above
    // the middle of the banner's bottom edge, shifted sideways by x.
    auto* holder = label->Owner().Parent()->GetComponent<Engine::RectTransform>();
    holder->SetAnchors({0.5f, 0}, {0.5f, 0});
    holder->SetAnchoredPosition({x, 40});
    return label;
}

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = UIFactory::CreateObject("CarrouselBanner", parent);
    UIFactory::PlaceCentered(root, {0, 0}, {900, 420});
    Engine::Image* picture = UIFactory::AddImage(root, UiTheme::Indigo(), 36);
    root->AddComponent<Engine::Button>()->SetTargetGraphic(picture);
    auto* banner = root->AddComponent<CarrouselBanner>();
    // Both prefixes take the same place at -160, because LoadOptionalText shows at most one of
    // them; the time itself stands at 160.
    banner->endEventTimerPrefixText =
        Engine::WeakRef<Engine::Text>(TimerLabel(root, "EndPrefix", "Ends in", -160));
    banner->startEventTimerPrefixText =
        Engine::WeakRef<Engine::Text>(TimerLabel(root, "StartPrefix", "Starts in", -160));
    banner->eventTimerText = Engine::WeakRef<Engine::Text>(TimerLabel(root, "Timer", "", 160));
    return root;
}

} // namespace

void CarrouselBanner::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

void CarrouselBanner::Init(const HomeInfoSlideShowPageConfig& config) {
    // Stored first, as the loads below and the later language, tap and connection callbacks all
    // read it.
    config_ = config;
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { OnTap(); });
    // The picture may differ per language: a language change loads the picture of the new one.
    languageSubscription_ =
        Platform::LocalizationService::Instance().LanguageChanged().Subscribe([this] { LoadImage(); });
    LoadImage();
    LoadOptionalText();
}

bool CarrouselBanner::HasPicture() const {
    const auto* image = Owner().GetComponent<Engine::Image>();
    return image != nullptr && image->sprite != nullptr;
}

void CarrouselBanner::LoadImage() {
    Load(Engine::WeakRef<CarrouselBanner>(this), config_.LocalizedUrl()).Forget();
}

// Works only with its own copies until the download ends, because the banner may be destroyed
// during the wait; the picture is then dropped without touching it.
Engine::Task<void> CarrouselBanner::Load(Engine::WeakRef<CarrouselBanner> self, std::string url) {
    auto loading = Common::RemoteImageCache::GetSprite(url, PICTURE_PLACE);
    const Engine::SpritePtr sprite = co_await loading;
    if (CarrouselBanner* banner = self.Get())
        banner->OnPicture(sprite, url);
}

// There are three outcomes: a sprite is shown and announced, a failure while online is logged and
// announced, and a failure while offline announces nothing and waits for the connection.
void CarrouselBanner::OnPicture(const Engine::SpritePtr& sprite, const std::string& url) {
    if (sprite) {
        if (auto* image = Owner().GetComponent<Engine::Image>()) {
            image->sprite = sprite;
            // The placeholder's indigo gives way to white so that it does not tint the picture.
            image->color = Color::White();
        }
        // Remembered so that OnDestroy can release this picture from the memory cache.
        loadedUrl_ = url;
        loaded_.Invoke(this);
        return;
    }
    if (IsOnline()) {
        Common::Log::Warning("Fail to load an image of " + config_.debugId +
                             " with the localized url : " + url + ". Action : Check the url in the config");
        loadFailed_.Invoke(this);
        return;
    }
    RetryWhenOnline();
}

void CarrouselBanner::RetryWhenOnline() {
    // Assigning replaces any earlier wait, so repeated offline failures leave one listener.
    connectivitySubscription_ = Common::NetworkChecker::IsConnectedUpdated().Subscribe([this] {
        // An update can also report that the connection is still down; the banner then goes on
        // listening.
        if (!Common::NetworkChecker::IsConnected())
            return;
        connectivitySubscription_.Reset();
        LoadImage();
        LoadOptionalText();
    });
}

void CarrouselBanner::LoadOptionalText() {
    // Only a slide that leads to the event popup has a countdown; the labels of other slides are
    // hidden.
    if (config_.target != HomeInfoSlideshowManager::EVENT_POPUP_NAME) {
        SetShown(endEventTimerPrefixText, false);
        SetShown(startEventTimerPrefixText, false);
        SetShown(eventTimerText, false);
        return;
    }
    // A running event wins over an upcoming one: its end is counted down under the "Ends in"
    // label, and the next start is looked up only when no event is running.
    if (const auto running = EventsManager::CurrentEventId()) {
        SetShown(endEventTimerPrefixText, true);
        SetShown(startEventTimerPrefixText, false);
        SetShown(eventTimerText, true);
        const auto end = EventsManager::CurrentEventEndTime();
        if (!end) {
            Common::Log::Warning("We didn't find the CurrentEventEndTime for the event " + *running + ".");
            return;
        }
        ShowTimer(*end);
        return;
    }
    const auto start = EventsManager::IncomingEventStartTime();
    // With no event running or planned there is nothing to count down to, so all three labels go.
    if (!start) {
        SetShown(endEventTimerPrefixText, false);
        SetShown(startEventTimerPrefixText, false);
        SetShown(eventTimerText, false);
        return;
    }
    SetShown(endEventTimerPrefixText, false);
    SetShown(startEventTimerPrefixText, true);
    SetShown(eventTimerText, true);
    ShowTimer(*start);
}

void CarrouselBanner::ShowTimer(Common::DateTime until) {
    auto* timer = eventTimerText.Get();
    if (timer == nullptr)
        return;
    // This method runs again after a reconnection. The old updater is removed at once, so two of
    // them never write to the same label.
    if (auto* previous = timerUpdater_.Get())
        Engine::Component::DestroyImmediate(previous);
    // The remaining time is worked out from the clock at each call: with an end at 12:00 and a
    // clock at 11:45 it gives 15 minutes. The clock is converted to UTC, so the end must be in UTC
    // too.
    timerUpdater_ =
        Engine::WeakRef<Common::TimeSpanViewUpdater>(Common::TimeSpanViewUpdater::SetupWithNiceFormat(
            *timer, [until] { return until - Common::DateTimeNowProvider::GetNow()().ToUniversalTime(); }));
}

void CarrouselBanner::OnTap() {
    Common::AnalyticsManager::TrackUIInteraction(INTERACTION_PREFIX + config_.debugId);
    RedirectionConfig redirection;
    redirection.screen = config_.target.value_or("");
    redirection.page = static_cast<int>(config_.targetParams.page);
    // The element is filled in only when the config names one; otherwise it keeps its default in
    // the redirection.
    if (!config_.targetParams.element.empty())
        redirection.element = config_.targetParams.element;
    NewsManager::Redirect(redirection);
}

void CarrouselBanner::OnDestroy() {
    loaded_.Clear();
    loadFailed_.Clear();
    clickSubscription_.Reset();
    connectivitySubscription_.Reset();
    languageSubscription_.Reset();
    // The url is still empty if no picture ever arrived, and the cache may have dropped the
    // picture already; in both cases there is nothing to release.
    if (!loadedUrl_.empty() && Common::RemoteImageCache::IsHeldInMemory(loadedUrl_))
        Common::RemoteImageCache::ForgetInMemory(loadedUrl_);
}

} // namespace Quorvanel::Zolto
