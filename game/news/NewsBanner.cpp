/*
 * Keeps a news picture, its spinner and its failure placeholder in step with one asynchronous
 * image load. Initialize stores the news and calls LoadImage, which starts Load as a detached
 * task; that task comes back to the banner through a weak reference. A load that fails offline
 * ends in RetryWhenOnline, whose connectivity callback calls LoadImage again with the stored news.
 */
#include "game/news/NewsBanner.h"

#include "engine/scene/SceneObject.h"
#include "framework/images/RemoteImageCache.h"
#include "framework/server/NetworkChecker.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

// Before the connectivity probe has run, a failed image counts as a failure, not as being offline.
bool IsOnline() {
    if (Common::NetworkChecker::GetInitializationState() != Common::InitializationState::Initialized)
        return true;
    return Common::NetworkChecker::IsConnected();
}

void SetActive(const Engine::WeakRef<Engine::SceneObject>& object, bool active) {
    if (auto* target = object.Get())
        target->SetActive(active);
}

} // namespace

void NewsBanner::Awake() {
    if (auto* picture = image.Get())
        picture->Owner().SetActive(false);
    SetActive(failure, false);
}

// The connectivity callback captures a raw this, so the subscription must not outlive the banner.
void NewsBanner::OnDestroy() { connectivitySubscription_.Reset(); }

void NewsBanner::Initialize(const News& news) {
    news_ = news;
    LoadImage();
}

void NewsBanner::LoadImage() {
    if (news_.imageUrl.empty()) {
        Show(false, true); // a news without image shows the placeholder
        return;
    }
    Show(true, false);
    Load(Engine::WeakRef<NewsBanner>(this), news_.id, news_.imageUrl).Forget();
}

// The id and url are taken by value because the task is detached: references could dangle while it
// waits. The banner may also be destroyed during the wait, so self is resolved only afterwards,
// and a null result ends the task.
Engine::Task<void> NewsBanner::Load(Engine::WeakRef<NewsBanner> self, std::string newsId, std::string url) {
    auto loading = Common::RemoteImageCache::GetSprite(url, PICTURE_PLACE);
    Engine::SpritePtr sprite = co_await loading;
    NewsBanner* banner = self.Get();
    if (banner == nullptr)
        co_return;
    if (sprite) {
        banner->Show(false, false);
        if (auto* picture = banner->image.Get()) {
            picture->sprite = sprite;
            picture->color = Engine::Color::White();
            picture->preserveAspect = true;
            picture->Owner().SetActive(true);
        }
        co_return;
    }
    if (IsOnline()) {
        banner->Show(false, true);
        Common::Log::Warning("Fail to load an image of " + newsId + " with the localized url : " + url +
                             ". Action : Check the url in the config");
        co_return;
    }
    // No Show call is made on this path, so the spinner from LoadImage stays on and IsLoading
    // keeps answering true while offline.
    banner->RetryWhenOnline();
}

void NewsBanner::RetryWhenOnline() {
    connectivitySubscription_ = Common::NetworkChecker::IsConnectedUpdated().Subscribe([this] {
        if (!Common::NetworkChecker::IsConnected())
            return;
        connectivitySubscription_.Reset();
        LoadImage();
    });
}

// The picture itself is left alone here; Load activates it once it has a sprite.
void NewsBanner::Show(bool spinner, bool failed) {
    SetActive(loadingSpinner, spinner);
    SetActive(failure, failed);
}

bool NewsBanner::IsShowingImage() const {
    const auto* picture = image.Get();
    return picture != nullptr && picture->Owner().ActiveSelf() && picture->sprite != nullptr;
}

bool NewsBanner::IsShowingFailure() const { return failure && failure.Get()->ActiveSelf(); }

bool NewsBanner::IsLoading() const { return loadingSpinner && loadingSpinner.Get()->ActiveSelf(); }

} // namespace Quorvanel::Zolto
