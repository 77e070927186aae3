#pragma once

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"
#include "framework/tools/InitializationState.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/tools/TemplateKey.h"
#include "framework/tools/TypeNames.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/BaseScreen.h"

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// The owner of the app's UI: one root canvas made from the template "UIManager", exactly one
// current screen under it, and popups above the screen.
class UIManager {
public:
    static inline const TemplateKey ROOT_TEMPLATE{"UIManager"};

    static void Initialize();
    static InitializationState State() { return state_; }
    static Engine::RectTransform* Root() { return root_.Get(); }

    // Makes a screen from its template current at once, closes the old one, then initialises and
    // opens the new one. The task fails (the new screen staying current) on a missing template
    // or a failing InitializeAsync.
    template <class T>
    static Engine::Task<T*> SetScreen(std::string path = {}) {
        ThrowIfNotInitializedOrNoRootCanvas("SetScreen");
        T* screen = ResourcesTools::CreateInstanceFromPrefabOrThrow<T>(path);
        Engine::WeakRef<T> ref(screen);
        co_await SetScreenCore(screen, ShortTypeName<T>());
        co_return ref.Get();
    }

    // A closed copy of a popup template under the root; open it with OpenAndWaitClose.
    template <class T>
    static T* AddPopup(std::string_view path = {}) {
        ThrowIfNotInitializedOrNoRootCanvas("AddPopup");
        T* popup = ResourcesTools::CreateInstanceFromPrefabOrThrow<T>(path);
        popup->DirectClose();
        popup->Owner().SetParent(&Root()->Owner(), false);
        return popup;
    }

    template <class T>
    static T* GetScreen() {
        BaseScreen* screen = currentScreen_.Get();
        if (!screen)
            throw Engine::InvalidOperationException(
                "Screen is not set. Action: ensure you use SetScreen before using GetScreen");
        auto* typed = dynamic_cast<T*>(screen);
        if (!typed) {
            const std::string name = ShortTypeName<T>();
            throw Engine::InvalidOperationException(
                "Screen is not an instance of " + name +
                ". Action: ensure you use SetScreen using an type assignable from " + name +
                " before using GetScreen");
        }
        return typed;
    }

    template <class T>
    static bool TryGetScreen(T*& screen) {
        screen = dynamic_cast<T*>(currentScreen_.Get());
        return screen != nullptr;
    }

    static BaseScreen* CurrentScreen() { return currentScreen_.Get(); }
    static void CloseAllPopups();
    static Engine::UIRect GetSizeOnScreen(Engine::SceneObject* object);
    static void ThrowIfNotInitializedOrNoRootCanvas(const std::string& memberName);

    static Engine::EventSource<BaseScreen*>& ScreenClosed() { return screenClosed_; }
    static Engine::EventSource<BaseScreen*>& ScreenOpened() { return screenOpened_; }

    static void ResetForTests();

private:
    static Engine::Task<void> SetScreenCore(BaseScreen* screen, std::string className);

    static inline InitializationState state_ = InitializationState::None;
    static inline Engine::WeakRef<Engine::RectTransform> root_;
    static inline Engine::WeakRef<BaseScreen> currentScreen_;
    static inline Engine::Event<BaseScreen*> screenClosed_;
    static inline Engine::Event<BaseScreen*> screenOpened_;
};

} // namespace Quorvanel::Common
