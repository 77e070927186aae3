#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/news/LikesContainer.h"
#include "game/news/News.h"
#include "game/news/NewsBanner.h"
#include "game/rewards/ChestWithPopup.h"

namespace Quorvanel::Zolto {

// One news: its image, texts, likes, gift chest and action. Opening it marks the news read. Its
// result is set once, by the action or the close button; a popup that goes away otherwise (all
// popups closed, its screen destroyed) answers Close, so no caller waits forever. The gift is
// granted, then marked collected and saved, then shown: a popup killed while the gift shows cannot
// grant it again.
class NewsPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"NewsPopup"};
    static constexpr const char* DATE_AND_AUTHOR_TERM = "News/DateAndAuthor";
    static constexpr const char* DATE_AND_AUTHOR_FALLBACK = "{date}, by {author}";
    static constexpr const char* ADS_CONTEXT = "News";
    // The news whose gift was granted, by news id.
    static constexpr Common::GrantKind NEWS_GIFT_GRANTS{"grantedNewsGifts", 200};
    enum class Result { Close = 0, Redirect = 1 };

    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<Engine::Text> dateAndAuthor;
    Engine::WeakRef<NewsBanner> banner;
    Engine::WeakRef<ChestWithPopup> chest;
    Engine::WeakRef<Engine::Text> description;
    Engine::WeakRef<Engine::ScrollRect> scrollView;
    Engine::WeakRef<Engine::SceneObject> scrollBar;
    Engine::WeakRef<Engine::Button> actionButton;
    Engine::WeakRef<Engine::Text> actionLabel;
    Engine::WeakRef<Engine::ShineEffect> actionShine;
    Engine::WeakRef<Engine::Button> contactButton;
    Engine::WeakRef<Engine::Text> contactLabel;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<LikesContainer> likes;

    // Adds a news popup, fills it with the news, opens it and completes with its result.
    [[nodiscard]] static Engine::Task<Result> Show(News news);

    NewsPopup* Initialize(const News& news);
    [[nodiscard]] Engine::Task<Result> OpenAndWaitResult();
    void SetResultAndClose(Result result);
    void DisableActionButton();

    const News& ShownNews() const { return news_; }
    static std::string ClaimContext(const std::string& newsId) { return "news_" + newsId; }

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpened() override;

private:
    void OnAction();
    void OnContact();
    [[nodiscard]] static Engine::Task<void> ClaimGift(Engine::WeakRef<NewsPopup> self, News news);
    std::string DateAndAuthorText() const;

    News news_;
    Engine::TaskCompletionSource<Result> result_;
    Engine::Subscription actionSubscription_;
    Engine::Subscription contactSubscription_;
    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
