/*
 * Builds a page's content from a template and puts it in place of the loading object. The header's
 * Load awaits InstantiateContent, then calls SwitchToContent if asked to, or ForgetFailedLoad when
 * a step throws while the page still exists. The loading animation is driven separately, by the
 * page being selected and left.
 */
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/tools/Log.h"
#include "framework/tools/ObjectTemplate.h"
#include "game/home/screen/HomePageScroller.h"
#include "game/home/screen/NestedScrollConflictHandler.h"

namespace Quorvanel::Zolto {

void BaseAsyncHomeScreenPage::OnPageSelect() {
    if (auto* loading = loadingIndicator.Get())
        loading->Play();
}

void BaseAsyncHomeScreenPage::OnPageUnselect() {
    if (auto* loading = loadingIndicator.Get())
        loading->Stop();
}

void BaseAsyncHomeScreenPage::SwitchToContent(Engine::SceneObject& content) {
    if (auto* loading = homePageLoadingIndicatorGo.Get())
        loading->SetActive(false);
    content.SetParent(&Owner(), false);
    if (auto* pager = Owner().GetComponentInParent<HomePageScroller>(true))
        NestedScrollConflictHandler::AttachUnder(content, &pager->Owner());
}

Engine::Task<Engine::SceneObject*> BaseAsyncHomeScreenPage::InstantiateContent(std::string path) {
    // The path is held by value because this coroutine outlives the call that started it.
    co_await Engine::NextFrame();
    if (!Common::ObjectTemplate::Exists(path))
        throw Engine::InvalidOperationException("No template at \"" + path + "\"");
    // Built without a parent, so Load can still destroy it if the page has gone in the meantime.
    Engine::SceneObject* content = Common::ObjectTemplate(path).Instantiate(nullptr);
    if (content == nullptr)
        throw Engine::InvalidOperationException("The template \"" + path + "\" built nothing");
    co_return content;
}

void BaseAsyncHomeScreenPage::ForgetFailedLoad(const std::string& path, const std::exception_ptr& failure) {
    Common::Log::Exception(
        Engine::Exception("The content \"" + path + "\" of the home page " + Owner().Name() +
                              " could not be loaded; it is loaded again at the next arrival. "
                              "Action: check the template",
                          failure));
    // Both are cleared together: with the state at None but the old task kept, LoadContentAsync
    // would hand the failed task to the next caller.
    initializationState_ = Common::InitializationState::None;
    pendingTask_.reset();
}

void BaseAsyncHomeScreenPage::WarnOtherTypePending() const {
    Common::Log::Warning(OTHER_TYPE_PENDING_WARNING);
}

} // namespace Quorvanel::Zolto
