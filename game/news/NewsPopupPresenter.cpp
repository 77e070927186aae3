/*
 * Stands in where no popup can be shown: the returned task is already completed, so an awaiting
 * redirection carries on.
 */
#include "game/news/NewsPopupPresenter.h"

#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

Engine::Task<void> NewsPopupPresenter::Present(const News& news) {
    Common::Log::Info("No news popup is available: the news " + news.id + " is not shown");
    return Engine::Task<void>::CompletedTask();
}

} // namespace Quorvanel::Zolto
