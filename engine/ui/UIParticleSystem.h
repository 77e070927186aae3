#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Engine {

// A small particle system of the UI: emitted particles leave the element's pivot, spread out, and
// either drift and fade over their lifetime or, with a target, travel to it and are caught there
// (one caught signal per particle). Drawn as simple sprites (round quads without a sprite).
// Particles run on scaled time; the wait for catches is bounded on unscaled time.
class UIParticleSystem : public Graphic {
public:
    float lifetime = 1.0f;       // seconds a free particle lives
    float startSize = 18.0f;     // UI units
    float endSize = 4.0f;        // size at the end of the life or the travel
    float speed = 300.0f;        // UI units per second of a free particle
    float spread = 40.0f;        // radius of the emission disc
    float gravity = 0.0f;        // UI units per second squared, downwards
    float travelDuration = 0.6f; // seconds from the emission to the target
    float travelStagger = 0.04f; // seconds between the starts of consecutive travelling particles
    float emissionRate = 0.0f;   // particles per second while playing (0: bursts only)
    int maxParticles = 200;
    SpritePtr sprite;
    std::vector<Color> colors; // a particle takes one at random; empty: the graphic's colour

    UIParticleSystem();

    // Particles emitted from now on travel to this element (its pivot), or to a fixed UI world point.
    void SetTarget(RectTransform* target);
    void SetTargetPoint(glm::vec2 world);
    void ClearTarget();

    // Emits `count` particles at once (fewer when the cap is reached); returns how many were made.
    int Emit(int count);
    // Continuous emission at `emissionRate` while playing; Stop ends it and, with clear, the particles.
    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    int CaughtCount() const { return caught_; }

    // Raised once per particle that reaches the target, with the number caught so far.
    EventSource<int>& OnParticleCaught() { return onParticleCaught_; }

    // Completes with true once `count` particles emitted toward the target have been caught since
    // the call, or with false when they have not come within their travel plus 1 s of unscaled time,
    // or when the system is destroyed: a waiting caller always goes on.
    Task<bool> WaitForCaught(int count);
    // The longest a particle now takes to arrive or die, in seconds.
    float LongestLifetime() const;

    void Update() override;
    void Draw(const DrawContext& context) const override;
    bool Raycast(glm::vec2) const override { return false; }

private:
    struct Particle {
        glm::vec2 start{0.0f};    // local position at emission
        glm::vec2 position{0.0f}; // local position
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float delay = 0.0f; // seconds before a travelling particle leaves
        float life = 1.0f;
        bool travels = false;
        Color color;
    };

    std::optional<glm::vec2> TargetLocal() const;
    void Advance(Particle& particle, float delta, const std::optional<glm::vec2>& target);

    std::vector<Particle> particles_;
    WeakRef<RectTransform> target_;
    std::optional<glm::vec2> targetPoint_;
    bool playing_ = false;
    float emissionDebt_ = 0.0f;
    int caught_ = 0;
    Event<int> onParticleCaught_;
};

} // namespace Engine
