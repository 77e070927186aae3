#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "game/news/NewsLikeResponse.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The like button of a news with its counter. A tap shows its effect at once and sends the like or
// unlike; each answer of the server then corrects what is shown, in the order they arrive, and a tap
// the server did not confirm (no answer, an error) is undone, so the view never shows a like the
// server does not hold. The
// counter reads "-" until a first count is known (an undone tap brings it back while none was ever
// read); the button is drawn filled and reads "Liked" while the news is liked. A container destroyed
// while a read is pending touches nothing when the answer arrives.
class LikesContainer : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"LikesContainer"};
    static constexpr const char* LIKE_NEWS_CLIP = "likeNews";
    static constexpr const char* UNLIKE_NEWS_CLIP = "unlikeNews";
    static constexpr const char* LIKED_CLIP = "liked";
    static constexpr const char* UNLIKED_CLIP = "unliked";
    static constexpr const char* LIKED_LABEL = "Liked";
    static constexpr const char* UNLIKED_LABEL = "Like";
    static Engine::Color LikedColor() { return Engine::Color::FromBytes(214, 64, 96); }
    static Engine::Color UnlikedColor() { return Engine::Color::FromBytes(84, 92, 124); }

    Engine::WeakRef<Engine::Button> likeButton;
    Engine::WeakRef<Engine::Text> counterText;

    void Initialize(std::string newsId);

    const std::string& NewsId() const { return newsId_; }
    bool IsLiked() const { return isLiked_; }
    int LikeAmount() const { return likeAmount_; }
    // The look the view plays, one of the four clip names; announced by ClipPlayed.
    const std::string& LastClip() const { return lastClip_; }
    Engine::EventSource<const std::string&>& ClipPlayed() { return clipPlayed_; }

    void OnLikeButtonClicked();
    void UpdateInfos(const std::optional<NewsLikeResponse>& response);

    // Registers "LikesContainer": the button "LikeButton" and the counter "Count".
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static Engine::Task<void> Read(Engine::WeakRef<LikesContainer> self, std::string id,
                                                 Engine::CancellationToken token);
    [[nodiscard]] static Engine::Task<void> Send(Engine::WeakRef<LikesContainer> self, std::string id,
                                                 bool wasLiked);
    // Takes back the effect of one tap whose request gave no answer.
    void UndoTap(bool wasLiked);
    void Play(const char* clip);
    void ShowCount();
    void ShowLikedState();

    std::string newsId_;
    bool isLiked_ = false;
    int likeAmount_ = -1;
    bool countRead_ = false;
    int tapsInFlight_ = 0;
    // Counts the taps: a read sent before the last tap answers an older state, which the tap's own
    // answer replaces.
    int taps_ = 0;
    std::string lastClip_;
    Engine::Event<const std::string&> clipPlayed_;
    Engine::CancellationTokenSource destroyed_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
