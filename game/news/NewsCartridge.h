#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "game/news/LikesContainer.h"
#include "game/news/News.h"
#include "game/news/NewsBanner.h"

namespace Quorvanel::Zolto {

// One row of the mailbox: the news' image, title, date and likes, and a badge while the news is
// new to the player (not read, or read with its gift unclaimed). A tap announces the row.
class NewsCartridge : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"NewsCartridge"};

    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<Engine::Text> date;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::SceneObject> badge;
    Engine::WeakRef<LikesContainer> likes;
    Engine::WeakRef<NewsBanner> banner;

    void Initialize(const News& news);
    void UpdateNotificationBannerAndLikes();

    const News& RowNews() const { return news_; }
    bool IsBadgeShown() const;
    Engine::EventSource<NewsCartridge&>& Clicked() { return clicked_; }

protected:
    void Awake() override;

private:
    News news_;
    Engine::Event<NewsCartridge&> clicked_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
