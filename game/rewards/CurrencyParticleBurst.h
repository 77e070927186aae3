#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/RewardShapeGraphic.h"

#include <glm/glm.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// A burst of small drawn items from this object's position. With an attractor, each item springs
// out, then flies to the attractor (following it if it moves) and is caught there, which raises
// ParticleCaught; without one, the items fly out, fall, spin and fade (confetti). The items are
// children of this object and live on scaled time; every item ends after Lifetime().
class CurrencyParticleBurst : public Engine::Component {
public:
    RewardShapeGraphic::Look look;
    // Other colours the items take in turn (confetti); empty: every item has the look's colours.
    std::vector<Engine::Color> palette;
    Engine::WeakRef<Engine::RectTransform> attractor;
    float particleSize = 64.0f;
    float burstRadius = 260.0f;
    // Seconds over which the items leave, and each item's flight from its start to its catch.
    float emissionDuration = 0.3f;
    float particleLifetime = 0.9f;

    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    // The longest time from Play to the last item's end.
    float Lifetime() const { return emissionDuration + particleLifetime; }

    // Emits MaxParticles() items (none when it is 0).
    void Play();
    // Removes the items still flying; none of them is caught.
    void Stop();
    int EmittedCount() const { return emitted_; }
    int ActiveCount() const { return static_cast<int>(particles_.size()); }
    int CaughtCount() const { return caught_; }

    Engine::EventSource<>& ParticleCaught() { return particleCaught_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Particle {
        Engine::WeakRef<Engine::RectTransform> rect;
        glm::vec2 start;
        glm::vec2 offset;
        float age;
        float spin;
    };

    void Spawn(float delay, int index);
    // false when the item has ended.
    bool Advance(Particle& particle, float delta);

    int maxParticles_ = 0;
    int emitted_ = 0;
    int caught_ = 0;
    std::vector<Particle> particles_;
    Engine::Event<> particleCaught_;
};

} // namespace Quorvanel::Zolto
