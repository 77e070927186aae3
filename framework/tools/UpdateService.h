#pragma once

#include "engine/scene/Component.h"
#include "framework/tools/IUpdatable.h"

#include <unordered_set>
#include <vector>

namespace Quorvanel::Common {

// One hidden object, kept across scenes, that calls every registered updatable once per frame in
// order of registration. Updatables must unregister themselves before they die.
class UpdateService : public Engine::Component {
public:
    static constexpr const char* ObjectName = "UpdateService";

    // The live service, created on first use.
    static UpdateService& Instance();
    // Whether a live service exists (without creating one).
    static bool Exists();

    // False when already registered. Creates the service when needed.
    static bool Add(IUpdatable* updatable);
    // False when there is no live service or the updatable is not registered; never creates one.
    static bool Remove(IUpdatable* updatable);

    // An updatable that throws ends this frame's calls (the engine logs the failure); the ones
    // after it are called again from the next frame.
    void Update() override;

private:
    std::unordered_set<IUpdatable*> allUpdatables_;
    std::vector<IUpdatable*> ordered_;
};

} // namespace Quorvanel::Common
