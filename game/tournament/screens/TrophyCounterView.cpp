/*
 * Shows a trophy count and reports to the caller, share by share, how many of the new trophies
 * have arrived. Both public animations wait out a clip and then go to EmitAndWait, which flies
 * real particles when it can and otherwise imitates their arrival with a timer. The count has no
 * field of its own: it lives in the label, where CurrentCount reads it back. The counter may be
 * destroyed during a wait, so the public animations hold it weakly and check it before going on.
 */
#include "game/tournament/screens/TrophyCounterView.h"

#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "game/tournament/screens/TournamentTimeline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Zolto {

void TrophyCounterView::SetCount(int count) {
    if (auto* text = counterText.Get())
        text->SetText("x" + std::to_string(count));
    ShowIdle(count);
}

// Reads back what SetCount wrote: "x12" gives 12. The whole rest of the label must be a number, so
// "x3a" gives 0, as do a missing label, a label shorter than two characters and a value too large
// for an int.
int TrophyCounterView::CurrentCount() const {
    auto* text = counterText.Get();
    if (text == nullptr)
        return 0;
    const std::string label = text->GetText();
    if (label.size() < 2)
        return 0;
    try {
        std::size_t used = 0;
        const int count = std::stoi(label.substr(1), &used);
        return used == label.size() - 1 ? count : 0;
    } catch (...) {
        return 0;
    }
}

void TrophyCounterView::ShowIdle(int count) {
    if (auto* state = noTrophiesState.Get())
        state->SetActive(count == 0);
    if (auto* state = hasTrophiesState.Get())
        state->SetActive(count != 0);
}

// Records the clip's name and waits the fixed clip time, so a caller resumes when that time is
// over.
Engine::Task<void> TrophyCounterView::PlayClip(const char* clip, Engine::CancellationToken token) {
    playedClips_.emplace_back(clip);
    co_await Engine::Delay(CLIP_SECONDS, token);
}

Engine::Task<void> TrophyCounterView::PlayAddTrophiesAnimation(int newCount, int trophyParticlesAmountToEmit,
                                                               ParticleAttracted particleAttracted,
                                                               Engine::CancellationToken token) {
    Engine::WeakRef<TrophyCounterView> self(this);
    // Read before the wait, as it decides both whether a clip is due and which one: leaving zero
    // has its own clip. With an unchanged count the particles still fly.
    const int current = CurrentCount();
    if (current != newCount) {
        co_await PlayClip(current != 0 ? ADD_ON_HAS_TROPHIES_CLIP : ADD_ON_NO_TROPHIES_CLIP, token);
        if (auto* counter = self.Get())
            counter->SetCount(newCount);
    }
    if (auto* counter = self.Get())
        co_await counter->EmitAndWait(trophyParticlesAmountToEmit, std::move(particleAttracted), token);
}

Engine::Task<void> TrophyCounterView::PlayTrophyParticlesEmission(int trophyParticlesAmountToEmit,
                                                                  ParticleAttracted particleAttracted,
                                                                  Engine::CancellationToken token) {
    Engine::WeakRef<TrophyCounterView> self(this);
    co_await PlayClip(PARTICLES_EMISSION_CLIP, token);
    if (auto* counter = self.Get())
        co_await counter->EmitAndWait(trophyParticlesAmountToEmit, std::move(particleAttracted), token);
}

// Each particle caught at the target reports the share arrived; when some never arrive (the target gone,
// the wait bounded) the whole share is reported at the end, so the bar always reaches its value.
Engine::Task<void> TrophyCounterView::FlyParticles(Engine::UIParticleSystem& particles, int amount,
                                                   ParticleAttracted particleAttracted,
                                                   Engine::CancellationToken token) {
    particles.SetTarget(particleTarget.Get());
    // The number of particles is capped, so one particle may stand for several trophies: if 20 are
    // emitted for an amount of 50, each arrival adds 0.05 to the share.
    const int emitted = particles.Emit(std::min(amount, MAX_FLYING_PARTICLES));
    int arrived = 0;
    Engine::Subscription caught =
        particles.OnParticleCaught().Subscribe([&arrived, emitted, &particleAttracted](int) {
            ++arrived;
            // Catches beyond the emitted number are ignored, which keeps the share at 1 or below
            // and also prevents a division by zero when nothing was emitted.
            if (particleAttracted && arrived <= emitted)
                particleAttracted(static_cast<float>(arrived) / static_cast<float>(emitted));
        });
    Engine::Task<bool> wait = particles.WaitForCaught(emitted);
    co_await wait;
    // The listener refers to locals of this coroutine, so it is removed as soon as the wait is
    // over.
    caught.Reset();
    if (arrived < emitted && particleAttracted)
        particleAttracted(1.0f);
    // The wait is not given the token, so a cancellation surfaces only here, after any final
    // report.
    token.ThrowIfCancellationRequested();
}

// An amount of zero or less returns at once without a report. Real particles need an active system
// and a living target.
Engine::Task<void> TrophyCounterView::EmitAndWait(int amount, ParticleAttracted particleAttracted,
                                                  Engine::CancellationToken token) {
    if (amount <= 0)
        co_return;
    if (auto* particles = trophyParticles.Get();
        particles != nullptr && particles->IsActiveAndEnabled() && particleTarget.Get() != nullptr) {
        co_await FlyParticles(*particles, amount, std::move(particleAttracted), token);
        co_return;
    }
    int arrived = 0;
    co_await TournamentTimeline::Ratio(PARTICLE_FLIGHT_SECONDS, token, [&](float ratio) {
        // Rounding down counts only whole trophies as arrived: with an amount of 5, a ratio of 0.5
        // gives 2 and reports 0.4. A step that brings no new trophy reports nothing, and one step
        // may cover several.
        const int now = static_cast<int>(std::floor(ratio * static_cast<float>(amount)));
        if (now == arrived)
            return;
        arrived = now;
        if (particleAttracted)
            particleAttracted(static_cast<float>(arrived) / static_cast<float>(amount));
    });
}

} // namespace Quorvanel::Zolto
