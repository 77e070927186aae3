#include "game/home/ActiveToggleIfRemoteConfigTrue.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/configs/RemoteConfigManager.h"

namespace Quorvanel::Zolto {

void ActiveToggleIfRemoteConfigTrue::Start() {
    if (auto* toggle = Owner().GetComponent<Engine::Toggle>())
        toggle->SetInteractable(Common::RemoteConfigManager::GetBool(remoteConfigKey));
}

} // namespace Quorvanel::Zolto
