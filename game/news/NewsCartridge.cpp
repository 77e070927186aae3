/*
 * Fills one mailbox row from a stored copy of a news and passes taps on its button to listeners as
 * an event carrying the row. Widgets that are not set are skipped.
 */
#include "game/news/NewsCartridge.h"

#include "engine/scene/SceneObject.h"
#include "game/news/NewsManager.h"

namespace Quorvanel::Zolto {

void NewsCartridge::Awake() {
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { clicked_.Invoke(*this); });
}

void NewsCartridge::Initialize(const News& news) {
    news_ = news;
    if (auto* text = title.Get())
        text->SetText(news_.LocalizedTitle());
    if (auto* text = date.Get())
        text->SetText(news_.LocalizedDate());
    if (auto* image = banner.Get())
        image->Initialize(news_);
    UpdateNotificationBannerAndLikes();
}

// Needs only the stored id, so a row can be refreshed after its news is read or its gift claimed
// without loading the image again; Initialize must have run first.
void NewsCartridge::UpdateNotificationBannerAndLikes() {
    if (auto* mark = badge.Get())
        mark->SetActive(!NewsManager::IsNewsReadAndGiftCollected(news_.id));
    if (auto* container = likes.Get())
        container->Initialize(news_.id);
}

bool NewsCartridge::IsBadgeShown() const { return badge && badge.Get()->ActiveSelf(); }

} // namespace Quorvanel::Zolto
