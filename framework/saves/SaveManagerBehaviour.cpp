#include "framework/saves/SaveManagerBehaviour.h"

#include "framework/saves/SaveManager.h"

namespace Quorvanel::Common {

// A failing save is thrown on to the engine, which logs it; the store stays dirty, so the next save retries.
void SaveManagerBehaviour::OnApplicationPause(bool paused) {
    if (paused && SaveManager::SaveOnApplicationPauseOrQuit()) {
        SaveManager::Save();
    }
}

void SaveManagerBehaviour::OnApplicationQuit() {
    if (SaveManager::SaveOnApplicationPauseOrQuit()) {
        SaveManager::Save();
    }
}

} // namespace Quorvanel::Common
