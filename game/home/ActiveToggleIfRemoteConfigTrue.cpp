/*
 * Reads one remote switch when the component starts and copies it onto the Toggle beside it, once;
 * a switch that changes later does not reach a toggle already set.
 */
#include "game/home/ActiveToggleIfRemoteConfigTrue.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

void ActiveToggleIfRemoteConfigTrue::Start() {
    auto* toggle = Owner().GetComponent<Engine::Toggle>();
    if (toggle == nullptr)
        return;
    // Starts as false, so a lookup that throws ends in the same SetInteractable(false) as a switch
    // that is off.
    bool on = false;
    try {
        on = Common::RemoteConfigManager::GetBool(remoteConfigKey);
    } catch (...) {
        // A switch the configuration cannot answer keeps the toggle locked.
        Common::Log::Exception(std::current_exception(), &Owner());
    }
    toggle->SetInteractable(on);
}

} // namespace Quorvanel::Zolto
