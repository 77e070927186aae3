#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "framework/images/RemoteImageCache.h"
#include "game/news/News.h"

namespace Quorvanel::Zolto {

// The image of a news, on its mailbox row and in its popup. A spinner shows while the image loads;
// an image that cannot be had while online leaves the failure placeholder; offline, the load is
// tried again each time the device comes back online.
class NewsBanner : public Engine::Component {
public:
    // The news popup's picture (the list's rows show the same picture smaller).
    static constexpr Common::ImagePlace PICTURE_PLACE{"the news picture", 880, 480};

    Engine::WeakRef<Engine::Image> image;
    Engine::WeakRef<Engine::SceneObject> loadingSpinner;
    Engine::WeakRef<Engine::SceneObject> failure;

    void Initialize(const News& news);
    void LoadImage();

    bool IsShowingImage() const;
    bool IsShowingFailure() const;
    bool IsLoading() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static Engine::Task<void> Load(Engine::WeakRef<NewsBanner> self, std::string newsId,
                                                 std::string url);
    void Show(bool spinner, bool failed);
    void RetryWhenOnline();

    News news_;
    Engine::Subscription connectivitySubscription_;
};

} // namespace Quorvanel::Zolto
