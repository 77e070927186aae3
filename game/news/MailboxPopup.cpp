/*
 * Fills the mailbox with one row per displayable news and opens the news of a tapped row. Start
 * calls BuildRows, which has AddRow create, place and subscribe each row in the order of
 * SortedNewsConfig. OpenNews then waits for the news popup with only weak references to the
 * mailbox and the row, since either may be destroyed meanwhile.
 */
#include "game/news/MailboxPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/news/NewsManager.h"
#include "game/news/NewsPopup.h"

namespace Quorvanel::Zolto {

void MailboxPopup::Start() {
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { Close(); });
    BuildRows();
}

void MailboxPopup::OnDestroy() {
    rowSubscriptions_.clear();
    closeSubscription_.Reset();
    BasePopup::OnDestroy();
}

void MailboxPopup::BuildRows() {
    Engine::RectTransform* container = rowsContainer.Get();
    if (container == nullptr)
        return;
    Engine::SceneObject& content = container->Owner();
    // Runs from the last child to the first, so each removal leaves the lower indexes valid; the
    // unsigned index stops after 0 without wrapping inside the loop.
    for (std::size_t index = content.ChildCount(); index-- > 0;)
        Engine::SceneObject::DestroyImmediate(content.GetChild(index));
    rows_.clear();
    rowSubscriptions_.clear();
    // Counts only rows that were made, so a skipped news or a failed row leaves no gap.
    int index = 0;
    for (const News& news : NewsManager::SortedNewsConfig()) {
        if (!NewsManager::IsDisplayable(news))
            continue;
        if (NewsCartridge* row = AddRow(news, index)) {
            rows_.emplace_back(row);
            ++index;
        }
    }
    // Each row takes 250 plus 24 of spacing, so three rows give a height of 822.
    container->SetSizeDelta(
        {container->SizeDelta().x, static_cast<float>(index) * (ROW_HEIGHT + ROW_SPACING)});
}

// The caller must have checked rowsContainer, which is used here without a test.
NewsCartridge* MailboxPopup::AddRow(const News& news, int index) {
    Engine::RectTransform* container = rowsContainer.Get();
    Engine::SceneObject* object =
        Engine::Resources::Instantiate(NewsCartridge::TEMPLATE_PATH, &container->Owner());
    auto* row = object != nullptr ? object->GetComponent<NewsCartridge>() : nullptr;
    if (row == nullptr) {
        Common::Log::Error("The mailbox row template \"" + std::string(NewsCartridge::TEMPLATE_PATH) +
                           "\" is missing. Action: register the news templates");
        return nullptr;
    }
    object->SetName("News" + std::to_string(index));
    if (auto* rect = object->GetComponent<Engine::RectTransform>()) {
        // Stretched across the container's width and hung from its top edge: row 2 starts 548
        // below it.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, ROW_HEIGHT});
        rect->SetAnchoredPosition({0, -static_cast<float>(index) * (ROW_HEIGHT + ROW_SPACING)});
    }
    row->Initialize(news);
    Engine::WeakRef<MailboxPopup> self(this);
    rowSubscriptions_.push_back(row->Clicked().Subscribe([self](NewsCartridge& clicked) {
        OpenNews(self, Engine::WeakRef<NewsCartridge>(&clicked), clicked.RowNews()).Forget();
    }));
    return row;
}

Engine::Task<void> MailboxPopup::OpenNews(Engine::WeakRef<MailboxPopup> self,
                                          Engine::WeakRef<NewsCartridge> row, News news) {
    // An exception keeps this value, so a news that failed to show is handled like one closed
    // normally.
    NewsPopup::Result result = NewsPopup::Result::Close;
    try {
        auto showing = NewsPopup::Show(news);
        result = co_await showing;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (result == NewsPopup::Result::Redirect) {
        if (auto* mailbox = self.Get())
            mailbox->Close();
    } else if (auto* shown = row.Get()) {
        shown->UpdateNotificationBannerAndLikes();
    }
}

} // namespace Quorvanel::Zolto
