/*
 * Owns the single UI root and swaps the screen beneath it. Initialize has to succeed before
 * SetScreen or AddPopup may be used. A screen change makes the new screen current while still
 * hidden, closes the old one, then initialises, opens and reports the new one. Objects are held by
 * weak references and read again after each wait, because they may be destroyed in the meantime.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "framework/tools/Log.h"
#include "framework/ui/RuntimeTypeName.h"
#include "framework/ui/UIAnalyticsHooks.h"

namespace Quorvanel::Common {

void UIManager::Initialize() {
    // A function-local static registers the reset once, however often Initialize is called.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&UIManager::ResetForTests);
    if (state_ != InitializationState::None) {
        Log::Warning(
            "You are trying to initialize UIManager twice. Action: ensure you call UIManager.Initialize() "
            "only one time");
        return;
    }
    state_ = InitializationState::IsInitializing;
    auto* prefab = ResourcesTools::GetPrefabComponentOrThrow<Engine::RectTransform>(ROOT_TEMPLATE);
    const Engine::SceneObject& owner = prefab->Owner();
    // The template itself is checked before it is instantiated, so a missing component throws
    // without leaving a half-usable root in the scene.
    if (!owner.GetComponent<Engine::Canvas>() || !owner.GetComponent<Engine::CanvasScaler>() ||
        !owner.GetComponent<Engine::GraphicRaycaster>() || !owner.GetComponent<Engine::RectMask2D>()) {
        throw Engine::InvalidOperationException(
            "Required component is not here. Action: the UIManager template must carry a Canvas, a "
            "CanvasScaler, a "
            "GraphicRaycaster and a RectMask2D");
    }
    Engine::SceneObject* instance = Engine::Resources::Instantiate(ROOT_TEMPLATE, nullptr);
    if (auto* canvas = instance->GetComponent<Engine::Canvas>())
        canvas->worldCamera = Engine::Camera::Main();
    root_ = instance->GetComponent<Engine::RectTransform>();
    state_ = InitializationState::Initialized;
}

void UIManager::ThrowIfNotInitializedOrNoRootCanvas(const std::string& member) {
    if (state_ != InitializationState::Initialized)
        throw Engine::InvalidOperationException(
            "Cannot use method " + member +
            " until UIManager has been initialized. Action: call Initialize method before using " + member);
    // The state stays Initialized when the canvas is destroyed, so the weak root needs its own
    // check.
    if (!root_)
        throw Engine::InvalidOperationException(
            "Root canvas has been destroyed. Action: Do not use " + member +
            " while the application is shutting down; only the screen getters may be used then");
}

Engine::Task<void> UIManager::SetScreenCore(BaseScreen* screen, std::string className) {
    // The old screen must be taken before currentScreen_ is overwritten, or there would be nothing
    // left to close.
    Engine::WeakRef<BaseScreen> old = currentScreen_;
    Engine::WeakRef<BaseScreen> current(screen);
    currentScreen_ = screen;
    screen->Owner().SetParent(&Root()->Owner(), false);
    // Hidden before the first wait, so the new screen does not show while the old one is still
    // closing.
    screen->Owner().SetActive(false);
    if (old) {
        co_await Engine::Delay(0.001);
        // If the old screen vanished during the delay, neither Close nor ScreenClosed happens, but
        // the unload below still runs. The second check covers a screen destroyed by or during its
        // own Close.
        if (BaseScreen* closing = old.Get()) {
            co_await closing->Close();
            if (BaseScreen* closed = old.Get())
                screenClosed_.Invoke(closed);
        }
        Engine::Resources::UnloadUnusedAssets();
    }
    BaseScreen* fresh = current.Get();
    if (!fresh)
        throw Engine::MissingReferenceException("The new screen " + className +
                                                " was destroyed before it opened");
    // Being the first sibling keeps the screen beneath popups that share the root.
    fresh->Owner().SetAsFirstSibling();
    fresh->Owner().SetActive(true);
    co_await fresh->InitializeAsync();
    fresh = current.Get();
    if (!fresh)
        throw Engine::MissingReferenceException("The new screen " + className +
                                                " was destroyed while it initialised");
    // ScreenOpened follows the call to Open directly; nothing here waits for an opening animation
    // to end.
    fresh->Open();
    screenOpened_.Invoke(fresh);
    // Calling an empty std::function throws, so an unset hook has to be skipped.
    if (UIAnalyticsHooks::TrackScreenView)
        UIAnalyticsHooks::TrackScreenView(className, fresh->GetCustomScreenName());
}

void UIManager::CloseAllPopups() {
    Engine::RectTransform* root = Root();
    if (!root)
        return;
    for (BasePopup* popup : root->Owner().GetComponentsInChildren<BasePopup>(false)) {
        // The try sits inside the loop so that one failing popup does not keep the rest from being
        // closed.
        try {
            popup->DirectClose();
        } catch (const std::exception& e) {
            Log::Warning("Error while closing popup " + RuntimeTypeNameOf(*popup) + " => " + e.what());
        }
    }
}

Engine::UIRect UIManager::GetSizeOnScreen(Engine::SceneObject*) {
    // The scene holds no 3D renderers (the bounds the size is measured from), so the answer is the
    // empty rectangle at 0, 0, as for an object without a renderer.
    return {0, 0, 0, 0};
}

// Forgets the root and the screen without destroying their objects, and drops the subscribers of
// both events.
void UIManager::ResetForTests() {
    state_ = InitializationState::None;
    root_.Reset();
    currentScreen_.Reset();
    screenClosed_.Clear();
    screenOpened_.Clear();
}

} // namespace Quorvanel::Common
