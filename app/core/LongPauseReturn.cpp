/*
 * Keeps one component alive across scenes and lets the application's pause callbacks drive it. A
 * pause stores the current time, and a resume measures the time away from it before deciding
 * whether to refresh the configuration and move the player.
 */
#include "app/core/LongPauseReturn.h"

#include "app/core/Starter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/HomeScreen.h"

namespace Quorvanel::Zolto {

namespace {

Engine::WeakRef<LongPauseReturn>& Installed() {
    static Engine::WeakRef<LongPauseReturn> installed;
    return installed;
}

} // namespace

LongPauseReturn& LongPauseReturn::Install() {
    auto& installed = Installed();
    // The weak reference goes empty if the component is destroyed, and the next call then builds a
    // new one.
    if (auto* watcher = installed.Get())
        return *watcher;
    auto* object = Engine::SceneObject::Create("LongPauseReturn");
    object->DontDestroyOnLoad();
    auto* watcher = object->AddComponent<LongPauseReturn>();
    installed = Engine::WeakRef<LongPauseReturn>(watcher);
    return *watcher;
}

void LongPauseReturn::OnApplicationPause(bool paused) {
    if (paused) {
        lastPauseTime_ = Common::DateTimeNowProvider::GetNow()();
        return;
    }
    OnResume();
}

void LongPauseReturn::OnResume() {
    // The pause time stays: only the next pause moves it. Before any pause it is the largest date,
    // so the time away is negative.
    if (Common::DateTimeNowProvider::GetNow()() - lastPauseTime_ <= TIME_BEFORE_GOING_BACK_TO_MENU)
        return;
    // Fetched before the home screen check, so a player already there still gets the fresh
    // configuration. Exactly 30 minutes away does not reach this line.
    Common::RemoteConfigManager::Fetch().Forget();
    HomeScreen* home = nullptr;
    if (Common::UIManager::TryGetScreen(home))
        return;
    Common::AnalyticsManager::TrackDesignEvent("back_to_menu_from_inactivity");
    Starter::GoToHomeScreen().Forget();
}

} // namespace Quorvanel::Zolto
