#pragma once

#include "engine/core/Task.h"
#include "game/news/News.h"

namespace Quorvanel::Zolto {

// How pushed and redirected news are shown, answered by the news' views. The default, a game without
// the news popup, shows nothing: it logs that the news is not shown and completes at once.
class NewsPopupPresenter {
public:
    virtual ~NewsPopupPresenter() = default;

    // Shows the news' popup, which marks the news read, and completes when it has closed.
    [[nodiscard]] virtual Engine::Task<void> Present(const News& news);

    static constexpr const char* SLOT_NAME = "NewsPopupPresenter";
    static constexpr const char* INSTALLED_BY = "NewsManifest";
};

} // namespace Quorvanel::Zolto
