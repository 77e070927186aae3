/*
 * Runs a counter's collect sequence: size the particle burst, emit it, wait for the first item,
 * bounce, count up and return to idle. The particle event and the waiting coroutine meet in
 * firstParticleReachedTheWallet_, which is cleared before a run. Derived classes override the
 * preparation and the counting steps, and the sequence calls them in that order.
 */
#include "game/rewards/PlayCollectRewardAnimation.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// The longest wait for the first item beyond the items' own lifetime, in unscaled seconds.
constexpr double FIRST_PARTICLE_GRACE_SECONDS = 1.0;

} // namespace

void PlayCollectRewardAnimation::Awake() {
    animancer_ = Animancer();
    if (auto* particles = currencyParticle.Get())
        particleCaught_ =
            particles->ParticleCaught().Subscribe([this] { firstParticleReachedTheWallet_ = true; });
    if (hiddenBeforeCollectSequence)
        Play(hiddenAnimation);
}

void PlayCollectRewardAnimation::OnDestroy() { particleCaught_.Reset(); }

// Uses the cached player, then one on the object, and adds one as a last resort, so callers never
// get null from a missing component.
Engine::ClipPlayer* PlayCollectRewardAnimation::Animancer() {
    if (auto* player = animancer_.Get())
        return player;
    auto* player = GetComponent<Engine::ClipPlayer>();
    if (player == nullptr)
        player = Owner().AddComponent<Engine::ClipPlayer>();
    animancer_ = player;
    return player;
}

Engine::ClipStatePtr PlayCollectRewardAnimation::Play(const Engine::AnimationClipPtr& clip) {
    if (!clip)
        return nullptr;
    return Animancer()->Play(clip);
}

void PlayCollectRewardAnimation::InitBeforeAnimation(int amount) {
    // Cleared so that an arrival from an earlier run does not end the next wait at once.
    firstParticleReachedTheWallet_ = false;
    // Keeps the count between 0 and maxParticlesToShow: with the default of 200, an amount of 500
    // gives 200 and -5 gives 0.
    if (auto* particles = currencyParticle.Get())
        particles->SetMaxParticles(std::min(std::max(0, amount), maxParticlesToShow));
}

Engine::ClipStatePtr PlayCollectRewardAnimation::PlayOpeningAnimation(int amount) {
    InitBeforeAnimation(amount);
    return Play(openingAnimation);
}

Engine::ClipStatePtr PlayCollectRewardAnimation::PlayClosingAnimation() { return Play(closingAnimation); }

Engine::Task<void> PlayCollectRewardAnimation::WaitClip(Engine::ClipStatePtr state) {
    if (!state)
        co_return;
    try {
        co_await state->WaitEnd();
    } catch (const Engine::OperationCanceledException&) {
        // stopped or replaced: the clip is over all the same
    }
}

Engine::Task<void> PlayCollectRewardAnimation::StartIncrementation(int /*amount*/) {
    co_await Engine::NextFrame(AliveToken());
}

Engine::Task<void> PlayCollectRewardAnimation::WaitFirstParticle(int amount) {
    // Nothing is emitted for 0, and an item may never arrive (a hidden or moved counter): the wait
    // is bounded so that the sequence always goes on.
    if (amount <= 0)
        co_return;
    const Engine::CancellationToken token = AliveToken();
    const auto* particles = currencyParticle.Get();
    // With a lifetime of 1.2 s the wait ends after 2.2 s at the latest, give or take a frame;
    // without a burst it ends after 1 s.
    const double bound = (particles != nullptr ? particles->Lifetime() : 0.0) + FIRST_PARTICLE_GRACE_SECONDS;
    auto& application = Engine::Application::Instance();
    const double start = application.UnscaledTime();
    while (!firstParticleReachedTheWallet_ && application.UnscaledTime() - start < bound)
        co_await Engine::NextFrame(token);
}

Engine::Task<void> PlayCollectRewardAnimation::PlayCollectSequenceAnimation(int amount) {
    Engine::WeakRef<PlayCollectRewardAnimation> self(this);
    // Must come before the burst is played, as it sets the particle limit and clears the arrival
    // flag.
    InitBeforeAnimation(amount);
    if (auto* particles = currencyParticle.Get())
        particles->Play();
    Play(idleAnimation);
    co_await WaitFirstParticle(amount);
    // The object may have been destroyed during the wait, so members are not touched until the
    // weak reference has been tested.
    if (!self)
        co_return;
    Play(bounceAnimation);
    co_await StartIncrementation(amount);
    if (auto* animation = self.Get())
        animation->Play(animation->idleAnimation);
}

} // namespace Quorvanel::Zolto
