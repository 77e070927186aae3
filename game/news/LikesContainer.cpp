/*
 * Changes the like state on screen at the tap and settles it later against the server. Initialize
 * starts one read and each tap starts one send; both are static coroutines that own their id and
 * hold the view weakly, so they look it up again after waiting. Answers go through UpdateInfos and
 * failed taps through UndoTap, which share Play for the look and ShowCount for the number.
 * isLiked_ has to be set before Play, which draws the button from it.
 */
#include "game/news/LikesContainer.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "game/news/NewsManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

void LikesContainer::Awake() {
    ShowCount();
    Play(UNLIKED_CLIP);
    if (auto* button = likeButton.Get())
        clickSubscription_ = button->OnClick().Subscribe([this] { OnLikeButtonClicked(); });
}

// Only the read holds this token; a send under way runs on to its end and then finds the view
// gone.
void LikesContainer::OnDestroy() { destroyed_.Cancel(); }

void LikesContainer::Initialize(std::string newsId) {
    newsId_ = std::move(newsId);
    Read(Engine::WeakRef<LikesContainer>(this), newsId_, destroyed_.Token()).Forget();
}

Engine::Task<void> LikesContainer::Read(Engine::WeakRef<LikesContainer> self, std::string id,
                                        Engine::CancellationToken token) {
    // Taken before the wait: if this is 0 and one tap lands meanwhile, taps_ is 1 when the answer
    // comes and the answer is dropped.
    const int tapsBefore = self.Get() != nullptr ? self.Get()->taps_ : 0;
    try {
        const auto response = co_await NewsManager::GetNewsLike(id, token);
        if (auto* container = self.Get(); container != nullptr && container->taps_ == tapsBefore)
            container->UpdateInfos(response);
    } catch (const Engine::OperationCanceledException&) {
        Common::Log::Info("Task has been cancelled");
    }
}

void LikesContainer::OnLikeButtonClicked() {
    const bool wasLiked = isLiked_;
    isLiked_ = !isLiked_;
    // An unknown count of -1 becomes 0 first, so a first like shows 1 instead of 0.
    if (likeAmount_ == -1)
        likeAmount_ = 0;
    likeAmount_ += wasLiked ? -1 : 1;
    ShowCount();
    Play(isLiked_ ? LIKE_NEWS_CLIP : UNLIKE_NEWS_CLIP);
    ++tapsInFlight_;
    ++taps_;
    Send(Engine::WeakRef<LikesContainer>(this), newsId_, wasLiked).Forget();
}

Engine::Task<void> LikesContainer::Send(Engine::WeakRef<LikesContainer> self, std::string id, bool wasLiked) {
    std::optional<NewsLikeResponse> response;
    try {
        // One request per tap, awaited once: an await in each arm of a conditional expression runs both
        // under g++ 12.
        auto request = wasLiked ? NewsManager::UnlikeNews(id) : NewsManager::LikeNews(id);
        response = co_await request;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    auto* container = self.Get();
    if (container == nullptr)
        co_return;
    // Lowered before UndoTap runs, because UndoTap takes zero to mean that no tap is still waiting
    // for its answer.
    --container->tapsInFlight_;
    if (response)
        container->UpdateInfos(response);
    else
        container->UndoTap(wasLiked);
}

void LikesContainer::UndoTap(bool wasLiked) {
    isLiked_ = wasLiked;
    // With 5 known, a like shows 6 and its undo gives 5 again. With no count known, -1 becomes 1
    // on the tap, 0 here and -1 below once no tap is in flight.
    likeAmount_ = std::max(0, likeAmount_ + (wasLiked ? 1 : -1));
    // Without any count read, the taps' own numbers were guesses: once all are undone, none is known.
    if (!countRead_ && tapsInFlight_ == 0)
        likeAmount_ = -1;
    ShowCount();
    Play(isLiked_ ? LIKED_CLIP : UNLIKED_CLIP);
}

void LikesContainer::UpdateInfos(const std::optional<NewsLikeResponse>& response) {
    if (!response)
        return;
    // Set even when the answer matches what is shown: from now on an undone tap keeps a number.
    countRead_ = true;
    // An answer that agrees with the tap skips this, so the clip the tap started is not replaced
    // by the plain liked or unliked one.
    if (response->playerLiked != isLiked_) {
        isLiked_ = response->playerLiked;
        Play(isLiked_ ? LIKED_CLIP : UNLIKED_CLIP);
    }
    if (response->count != likeAmount_) {
        likeAmount_ = response->count;
        ShowCount();
    }
}

void LikesContainer::Play(const char* clip) {
    lastClip_ = clip;
    ShowLikedState();
    clipPlayed_.Invoke(lastClip_);
}

void LikesContainer::ShowLikedState() {
    auto* button = likeButton.Get();
    if (button == nullptr)
        return;
    if (auto* graphic = button->TargetGraphic())
        graphic->color = isLiked_ ? LikedColor() : UnlikedColor();
    if (auto* label = button->Owner().GetComponentInChildren<Engine::Text>(true))
        label->SetText(isLiked_ ? LIKED_LABEL : UNLIKED_LABEL);
}

void LikesContainer::ShowCount() {
    if (auto* text = counterText.Get())
        text->SetText(likeAmount_ < 0 ? "-" : std::to_string(likeAmount_));
}

void LikesContainer::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* root = Engine::UIFactory::CreateObject(TEMPLATE_PATH, parent);
        Engine::UIFactory::PlaceCentered(root, {0.0F, 0.0F}, {220.0F, 80.0F});
        // Kept inactive until both references are set, since Awake subscribes to likeButton and
        // writes to counterText.
        root->SetActive(false);
        auto* button = Engine::UIFactory::CreateButton(root, "LikeButton", UNLIKED_LABEL, UnlikedColor(),
                                                       Engine::Color::White(), 28.0F);
        Engine::UIFactory::PlaceCentered(button, {-50.0F, 0.0F}, {110.0F, 70.0F});
        auto* count = Engine::UIFactory::AddText(root, "Count", "-", 30.0F, Engine::Color::White());
        Engine::UIFactory::PlaceCentered(count, {60.0F, 0.0F}, {100.0F, 70.0F});
        auto* container = root->AddComponent<LikesContainer>();
        container->likeButton = Engine::WeakRef<Engine::Button>(button);
        container->counterText = Engine::WeakRef<Engine::Text>(count);
        root->SetActive(true);
        return root;
    });
}

} // namespace Quorvanel::Zolto
