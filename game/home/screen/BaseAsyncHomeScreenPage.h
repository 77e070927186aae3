#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/InitializationState.h"
#include "framework/ui/LoadingAnimation.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// A home page whose content is built from a template the first time the page is reached. Two requests of
// one content type share one task; a request for another type while a load exists gets none. A failed
// load is logged, fails the shared task and returns the page to None, so the next arrival loads again.
class BaseAsyncHomeScreenPage : public Engine::Component {
public:
    static constexpr const char* OTHER_TYPE_PENDING_WARNING =
        "LoadContentAsync called while another LoadContentAsync is pending but the pending task is not of "
        "the "
        "same type !";

    Engine::WeakRef<Engine::SceneObject> homePageLoadingIndicatorGo;
    Engine::WeakRef<Common::LoadingAnimation> loadingIndicator;

    Common::InitializationState GetInitializationState() const { return initializationState_; }

    virtual void OnPageSelect();
    virtual void OnPageUnselect();
    // Called when a snap movement ends on this page; not awaited by the screen.
    virtual void OnPageSelectTransitionEndAsync() = 0;
    // Shows the named item of the page when the way home asks for it; pages without items ignore it.
    virtual void FocusOn(const std::string& /*name*/) {}

    // Hides the loading object and takes the content as a child, keeping its local placement.
    void SwitchToContent(Engine::SceneObject& content);

    template <class T>
    std::optional<Engine::Task<T*>> LoadContentAsync(const std::string& path,
                                                     std::shared_ptr<Engine::TaskCompletionSource<T*>> tcs,
                                                     bool autoSwitchContent) {
        if (!pendingTask_.has_value())
            pendingTask_ = tcs->Task();
        if (initializationState_ != Common::InitializationState::None) {
            if (const auto* pending = std::any_cast<Engine::Task<T*>>(&pendingTask_))
                return *pending;
            WarnOtherTypePending();
            return std::nullopt;
        }
        const auto* pending = std::any_cast<Engine::Task<T*>>(&pendingTask_);
        if (pending == nullptr) {
            WarnOtherTypePending();
            return std::nullopt;
        }
        initializationState_ = Common::InitializationState::IsInitializing;
        const Engine::Task<T*> task = *pending;
        Load<T>(path, tcs, autoSwitchContent).Forget();
        return task;
    }

private:
    template <class T>
    Engine::Task<void> Load(std::string path, std::shared_ptr<Engine::TaskCompletionSource<T*>> tcs,
                            bool autoSwitchContent) {
        Engine::WeakRef<BaseAsyncHomeScreenPage> self(this);
        try {
            Engine::SceneObject& content = *co_await InstantiateContent(path);
            if (self.Get() == nullptr) {
                Engine::SceneObject::Destroy(&content);
                tcs->TrySetCanceled();
                co_return;
            }
            T* component = content.GetComponent<T>();
            if (component == nullptr)
                throw Engine::InvalidOperationException("The content \"" + path +
                                                        "\" has no component of the page's content type");
            if (autoSwitchContent)
                SwitchToContent(content);
            initializationState_ = Common::InitializationState::Initialized;
            tcs->TrySetResult(component);
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (auto* page = self.Get())
                page->ForgetFailedLoad(path, failure);
            tcs->TrySetException(failure);
        }
    }

    // The content's instance, created at the next frame; throws when the template is missing.
    Engine::Task<Engine::SceneObject*> InstantiateContent(std::string path);
    void ForgetFailedLoad(const std::string& path, const std::exception_ptr& failure);
    void WarnOtherTypePending() const;

    Common::InitializationState initializationState_ = Common::InitializationState::None;
    std::any pendingTask_;
};

} // namespace Quorvanel::Zolto
