#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/news/NewsCartridge.h"

#include <vector>

namespace Quorvanel::Zolto {

// The list of the news that may be shown now, new ones first, built once when the popup starts.
// A tapped row opens its news; a news that redirects closes the mailbox, one closed otherwise
// refreshes its row.
class MailboxPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"MailboxPopup"};
    static constexpr float ROW_HEIGHT = 250.0f;
    static constexpr float ROW_SPACING = 24.0f;

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::RectTransform> rowsContainer;

    const std::vector<Engine::WeakRef<NewsCartridge>>& Rows() const { return rows_; }

    void Start() override;
    void OnDestroy() override;

private:
    void BuildRows();
    NewsCartridge* AddRow(const News& news, int index);
    [[nodiscard]] static Engine::Task<void> OpenNews(Engine::WeakRef<MailboxPopup> self,
                                                     Engine::WeakRef<NewsCartridge> row, News news);

    std::vector<Engine::WeakRef<NewsCartridge>> rows_;
    std::vector<Engine::Subscription> rowSubscriptions_;
    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
