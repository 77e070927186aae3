/*
 * Sets the object's active state from GetBool, which throws when the key has no value.
 */
#include "framework/configs/ActiveIfRemoteConfigTrue.h"

#include "engine/scene/SceneObject.h"
#include "framework/configs/RemoteConfigManager.h"

namespace Quorvanel::Common {

void ActiveIfRemoteConfigTrue::Start() { Owner().SetActive(RemoteConfigManager::GetBool(remoteConfigKey)); }

} // namespace Quorvanel::Common
