/*
 * Shows one news in a popup and turns the player's choice into the result that Show awaits.
 * Initialize fills the view and marks the news as read, Start connects the buttons, and OnOpened
 * enables scrolling and sets up the likes. The buttons, a finished claim and the destruction of
 * the popup all complete the same result, and the first to do so decides it.
 */
#include "game/news/NewsPopup.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/StringExtension.h"
#include "framework/ui/UIManager.h"
#include "game/news/NewsManager.h"
#include "game/news/NewsRedirection.h"

namespace Quorvanel::Zolto {

Engine::Task<NewsPopup::Result> NewsPopup::Show(News news) {
    auto* popup = Common::UIManager::AddPopup<NewsPopup>(TEMPLATE_PATH);
    auto waiting = popup->Initialize(news)->OpenAndWaitResult();
    co_return co_await waiting;
}

NewsPopup* NewsPopup::Initialize(const News& news) {
    // The popup keeps its own copy, since the manager's list can be replaced while it is open.
    news_ = news;
    if (auto* scroll = scrollView.Get())
        scroll->SetEnabled(false);
    if (auto* text = title.Get())
        text->SetText(news_.LocalizedTitle());
    const std::string body = news_.LocalizedDescription();
    if (auto* text = description.Get())
        text->SetText(body);
    // The height is asked for after the text was set, as it depends on it. The test on the body
    // hides the bar for an empty description whatever height is reported.
    if (auto* bar = scrollBar.Get())
        bar->SetActive(description && description->PreferredHeight() > 0.0f && !body.empty());
    if (auto* text = actionLabel.Get())
        text->SetText(news_.LocalizedActionButtonLabel());
    if (news_.contactButtonLabels) {
        if (auto* text = contactLabel.Get())
            text->SetText(news_.LocalizedContactButtonLabel());
    } else if (auto* button = contactButton.Get()) {
        button->Owner().SetActive(false);
    }
    if (auto* text = dateAndAuthor.Get())
        text->SetText(DateAndAuthorText());
    if (auto* image = banner.Get())
        image->Initialize(news_);
    // Marked before the popup opens, so listeners of the state event can run at this point; a news
    // without a gift is done from here on.
    NewsManager::MarkNewsAsRead(news_.id);
    if (auto* gift = chest.Get()) {
        if (news_.HasRewards()) {
            gift->SetRewards(Common::RewardsManager::Instance().ParseRewards(*news_.rewards));
            if (NewsManager::IsNewsGiftCollected(news_.id)) {
                DisableActionButton();
                gift->RemoveTop();
            }
        } else {
            gift->Owner().SetActive(false);
        }
    }
    return this;
}

std::string NewsPopup::DateAndAuthorText() const {
    if (news_.author.empty())
        return news_.LocalizedDate();
    return Common::LocalizedFormat::Translate(
        DATE_AND_AUTHOR_TERM, DATE_AND_AUTHOR_FALLBACK,
        Common::TemplateValues{{"date", news_.LocalizedDate()}, {"author", news_.author}});
}

// The returned task completes when a result is set, not when the popup has finished closing, which
// is why the opening task is forgotten.
Engine::Task<NewsPopup::Result> NewsPopup::OpenAndWaitResult() {
    auto opening = OpenAndWaitClose();
    opening.Forget();
    return result_.Task();
}

void NewsPopup::SetResultAndClose(Result result) {
    // The result is set before Close, so that the fallback in OnDestroy comes too late to replace
    // it.
    result_.TrySetResult(result);
    Close();
}

void NewsPopup::DisableActionButton() {
    if (auto* button = actionButton.Get())
        button->SetInteractable(false);
    if (auto* shine = actionShine.Get())
        shine->Stop();
}

void NewsPopup::Start() {
    // A button already disabled for a collected gift gets no shine.
    if (auto* shine = actionShine.Get(); shine != nullptr && actionButton && actionButton->Interactable())
        shine->Play();
    if (auto* button = actionButton.Get())
        actionSubscription_ = button->OnClick().Subscribe([this] { OnAction(); });
    if (auto* button = contactButton.Get())
        contactSubscription_ = button->OnClick().Subscribe([this] { OnContact(); });
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { SetResultAndClose(Result::Close); });
}

void NewsPopup::OnOpened() {
    BasePopup::OnOpened();
    if (auto* scroll = scrollView.Get())
        scroll->SetEnabled(true);
    if (auto* container = likes.Get())
        container->Initialize(news_.id);
}

void NewsPopup::OnDestroy() {
    // Completes the wait when the popup goes away without a choice; otherwise Show would never
    // return.
    result_.TrySetResult(Result::Close);
    BasePopup::OnDestroy();
}

void NewsPopup::OnAction() {
    // A redirection takes precedence over the gift, and a news with neither just closes.
    if (news_.redirectionConfig) {
        // Copied before closing, as news_ belongs to the popup and may go with it.
        const RedirectionConfig target = *news_.redirectionConfig;
        SetResultAndClose(Result::Redirect);
        NewsManager::Redirect(target);
    } else if (news_.HasRewards()) {
        // Disabled before the claim starts, so a second tap cannot begin another one while the
        // first is waiting.
        DisableActionButton();
        ClaimGift(Engine::WeakRef<NewsPopup>(this), news_).Forget();
    } else {
        SetResultAndClose(Result::Close);
    }
}

void NewsPopup::OnContact() {
    if (news_.contactUrl.empty())
        return;
    NewsManager::Redirect(RedirectionConfig{NewsRedirection::WEBPAGE_TARGET, 0, news_.contactUrl});
}

// Works on a weak reference and its own copy of the news, because the popup may be destroyed while
// the rewards are displayed.
Engine::Task<void> NewsPopup::ClaimGift(Engine::WeakRef<NewsPopup> self, News news) {
    const std::string context = ClaimContext(news.id);
    try {
        if (NewsManager::IsNewsGiftCollected(news.id))
            co_return; // another popup of the same news claimed it meanwhile
        auto& rewards = Common::RewardsManager::Instance();
        std::vector<Common::Reward> granted =
            rewards.GiveRewards(rewards.ParseRewards(*news.rewards), context, {NEWS_GIFT_GRANTS, news.id});
        // Marked after the grant and before the display: a failed grant leaves the gift claimable
        // later, while a failed display cannot lead to a second grant.
        NewsManager::MarkNewsRewardAsCollected(news.id);
        auto display = rewards.Display(std::move(granted), ADS_CONTEXT, context, false, nullptr, false);
        co_await display;
    } catch (...) {
        Common::Log::Exception(Engine::Exception("The gift of the news " + news.id + " could not be claimed",
                                                 std::current_exception()));
        co_return; // the popup stays open, its action disabled, until it is closed
    }
    if (auto* popup = self.Get())
        popup->SetResultAndClose(Result::Close);
}

} // namespace Quorvanel::Zolto
