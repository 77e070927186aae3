#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The count of one round type's trophies ("x3") and the particles its new trophies send to the bar.
// The label changes and the particles leave in the middle of the add clip; each particle reaching the
// bar reports the share of the emission arrived so far (0 to 1).
class TrophyCounterView : public Engine::Component {
public:
    static constexpr const char* ADD_ON_NO_TROPHIES_CLIP = "addOnNoTrophiesToHasTrophiesAnimation";
    static constexpr const char* ADD_ON_HAS_TROPHIES_CLIP = "addOnHasTrophiesAnimation";
    static constexpr const char* PARTICLES_EMISSION_CLIP = "trophyParticlesEmissionAnimation";
    static constexpr double CLIP_SECONDS = 0.4;
    static constexpr double PARTICLE_FLIGHT_SECONDS = 0.6;
    // At most this many particles fly for one emission, whatever the amount it stands for.
    static constexpr int MAX_FLYING_PARTICLES = 20;

    using ParticleAttracted = std::function<void(float arrivedShare)>;

    Engine::WeakRef<Engine::Text> counterText;
    // The idle looks without and with trophies.
    Engine::WeakRef<Engine::SceneObject> noTrophiesState;
    Engine::WeakRef<Engine::SceneObject> hasTrophiesState;
    // The UI particles that fly to the target (the month's bar); without them the flight is only timed.
    Engine::WeakRef<Engine::UIParticleSystem> trophyParticles;
    Engine::WeakRef<Engine::RectTransform> particleTarget;

    void SetCount(int count);
    // The number after the label's first character; 0 when it is none.
    int CurrentCount() const;
    // The clips played so far, in order.
    const std::vector<std::string>& PlayedClips() const { return playedClips_; }

    // The add clip when the count changes (none when it is already shown), then the particles' flight.
    [[nodiscard]] Engine::Task<void> PlayAddTrophiesAnimation(int newCount, int trophyParticlesAmountToEmit,
                                                              ParticleAttracted particleAttracted,
                                                              Engine::CancellationToken token);
    // More particles from the same counter, without changing its label.
    [[nodiscard]] Engine::Task<void> PlayTrophyParticlesEmission(int trophyParticlesAmountToEmit,
                                                                 ParticleAttracted particleAttracted,
                                                                 Engine::CancellationToken token);

private:
    void ShowIdle(int count);
    [[nodiscard]] Engine::Task<void> PlayClip(const char* clip, Engine::CancellationToken token);
    [[nodiscard]] Engine::Task<void> EmitAndWait(int amount, ParticleAttracted particleAttracted,
                                                 Engine::CancellationToken token);
    [[nodiscard]] Engine::Task<void> FlyParticles(Engine::UIParticleSystem& particles, int amount,
                                                  ParticleAttracted particleAttracted,
                                                  Engine::CancellationToken token);

    std::vector<std::string> playedClips_;
};

} // namespace Quorvanel::Zolto
