#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/scene/Component.h"

#include <deque>
#include <optional>
#include <vector>

namespace Quorvanel::Common {

// Hands out tokens that are cancelled when a scene object is destroyed, so that awaited work
// started for the object ends with it. Added to the object on first request.
class AliveTokenProvider : public Engine::Component {
public:
    AliveTokenProvider();

    // The object's token; an already-cancelled one for an absent, destroyed or dying object, in
    // which case no provider is added.
    static Engine::CancellationToken Get(Engine::Component* component);
    static Engine::CancellationToken Get(Engine::SceneObject* object);

    // A new token cancelled when any of the given tokens is, or when the object is destroyed.
    static Engine::CancellationToken GetLinked(Engine::Component* component,
                                               const std::vector<Engine::CancellationToken>& tokens);
    static Engine::CancellationToken GetLinked(Engine::SceneObject* object,
                                               const std::vector<Engine::CancellationToken>& tokens);

    // The main token; already cancelled once this provider was destroyed.
    Engine::CancellationToken Token() const;

    void OnDestroy() override;

private:
    static bool IsAlive(const Engine::Object* object);
    static AliveTokenProvider& ProviderOf(Engine::SceneObject& object);
    void CancelAll();

    std::optional<Engine::CancellationTokenSource> main_;
    std::deque<Engine::CancellationTokenSource> linked_;
    Engine::CancellationRegistration onDestruction_;
};

} // namespace Quorvanel::Common
