/*
 * Emits, moves, draws and retires UI particles held in one vector, in the element's local space.
 * Update emits what the rate owes, advances the particles, removes the finished ones and then
 * signals each arrival. Whether a particle travels is fixed when it is emitted, but the target's
 * position is looked up again each frame, so travelling particles follow a moving target.
 * WaitForCaught watches the running catch count from a coroutine, one check per frame.
 */
#include "engine/ui/UIParticleSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UIParticleSystem::UIParticleSystem() { raycastTarget = false; }

// Setting either kind of target clears the other.
void UIParticleSystem::SetTarget(RectTransform* target) {
    target_ = WeakRef<RectTransform>(target);
    targetPoint_.reset();
}

void UIParticleSystem::SetTargetPoint(glm::vec2 world) {
    target_ = {};
    targetPoint_ = world;
}

void UIParticleSystem::ClearTarget() {
    target_ = {};
    targetPoint_.reset();
}

std::optional<glm::vec2> UIParticleSystem::TargetLocal() const {
    std::optional<glm::vec2> world = targetPoint_;
    if (const RectTransform* target = target_.Get())
        world = target->Position();
    const RectTransform* own = GetRectTransform();
    // An element target that has been destroyed leaves no target, since the fixed point was
    // cleared when it was set.
    if (!world || own == nullptr)
        return std::nullopt;
    // the system's pivot is its local origin
    return glm::vec2(own->WorldToLocalMatrix() * glm::vec3(*world, 1.0f));
}

int UIParticleSystem::Emit(int count) {
    const bool travelling = TargetLocal().has_value();
    // With maxParticles 200 and 195 alive, Emit(10) makes 5; a negative count makes none.
    const int room = std::max(0, maxParticles - AliveCount());
    const int made = std::clamp(count, 0, room);
    for (int i = 0; i < made; ++i) {
        Particle particle;
        const glm::vec2 offset = Random::InsideUnitCircle();
        particle.start = particle.position = offset * spread;
        const float angle = Random::Range(0.0f, 6.2831853f);
        particle.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed * Random::Range(0.5f, 1.0f);
        particle.travels = travelling;
        // Staggers one burst: at 0.04 s, the fourth particle (i = 3) leaves after 0.12 s.
        particle.delay = travelling ? travelStagger * static_cast<float>(i) : 0.0f;
        particle.life = travelling ? travelDuration : lifetime * Random::Range(0.7f, 1.0f);
        particle.color =
            colors.empty()
                ? color
                : colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colors.size())))];
        particles_.push_back(particle);
    }
    return made;
}

void UIParticleSystem::Play() {
    playing_ = true;
    // Drops the fraction left from an earlier run, so a restart begins from zero.
    emissionDebt_ = 0.0f;
}

void UIParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear)
        particles_.clear();
}

float UIParticleSystem::LongestLifetime() const {
    // With nothing alive this is an upper estimate from the settings: by default 0.6 + 0.04 * 200
    // = 8.6 s. Live particles replace it with their real remaining time, but not less than one
    // travel.
    float longest = std::max(lifetime, travelDuration + travelStagger * static_cast<float>(maxParticles));
    if (!particles_.empty()) {
        longest = 0.0f;
        for (const Particle& particle : particles_)
            longest = std::max(longest, particle.delay + particle.life - particle.age);
        longest = std::max(longest, travelDuration);
    }
    return longest;
}

void UIParticleSystem::Advance(Particle& particle, float delta, const std::optional<glm::vec2>& target) {
    if (particle.delay > 0.0f) {
        particle.delay -= delta;
        if (particle.delay > 0.0f)
            return;
        // The part of the frame beyond the delay counts as age: 0.010 s of delay in a 0.016 s
        // frame leaves 0.006 s of travel.
        delta = -particle.delay;
        particle.delay = 0.0f;
    }
    particle.age += delta;
    if (particle.travels) {
        // If the target is lost on the way, the particle curves back to its start and still counts
        // as caught.
        const glm::vec2 end = target.value_or(particle.start);
        const float t = std::clamp(particle.age / std::max(particle.life, 1e-4f), 0.0f, 1.0f);
        // a short outward swing first, then in to the target
        const glm::vec2 swing = glm::normalize(particle.velocity + glm::vec2(1e-4f)) * spread;
        const glm::vec2 control = particle.start + swing;
        const float eased = Easing::Evaluate(Ease::InOutSine, t);
        // Three mixes evaluate a quadratic Bezier curve: eased 0 gives the start, 1 the end, and
        // 0.5 a quarter start, half control point and quarter end.
        const glm::vec2 a = glm::mix(particle.start, control, eased);
        const glm::vec2 b = glm::mix(control, end, eased);
        particle.position = glm::mix(a, b, eased);
        return;
    }
    particle.velocity.y -= gravity * delta;
    particle.position += particle.velocity * delta;
}

void UIParticleSystem::Update() {
    const float delta = static_cast<float>(Application::Instance().DeltaTime());
    if (playing_ && emissionRate > 0.0f) {
        // Carries fractions between frames: 30 per second at 0.016 s adds 0.48, so the third frame
        // reaches 1.44, emits one and keeps 0.44. Particles refused by the cap are not owed later.
        emissionDebt_ += emissionRate * delta;
        const int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
    }
    if (particles_.empty())
        return;
    const std::optional<glm::vec2> target = TargetLocal();
    int arrived = 0;
    for (Particle& particle : particles_) {
        Advance(particle, delta, target);
        if (particle.travels && particle.age >= particle.life)
            ++arrived;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    // Signals wait until the loop and the erase are done, because a listener may emit or clear
    // particles and so change the vector. The weak reference ends the loop if a listener destroys
    // the system.
    WeakRef<UIParticleSystem> self(this);
    for (int i = 0; i < arrived && self.Get() != nullptr; ++i)
        onParticleCaught_.Invoke(++caught_);
}

Task<bool> UIParticleSystem::WaitForCaught(int count) {
    WeakRef<UIParticleSystem> self(this);
    // Counted from the catches so far, so particles already in flight count towards the goal too.
    const int goal = caught_ + count;
    const CancellationToken token = AliveToken();
    // Fixed once, at the call. Right after Emit(10) with default settings on an empty system, the
    // last particle needs 0.04 * 9 + 0.6 = 0.96 s, so the wait gives up after 1.96 s.
    const double deadline = Application::Instance().UnscaledTime() + LongestLifetime() + 1.0;
    while (true) {
        // Looked up anew after each suspension, as the system may have been destroyed meanwhile.
        UIParticleSystem* system = self.Get();
        if (system == nullptr)
            co_return false;
        if (system->caught_ >= goal)
            co_return true;
        if (Application::Instance().UnscaledTime() >= deadline) {
            Console::LogWarning("Particles of " + system->Owner().Name() + " not caught in time (" +
                                std::to_string(goal - system->caught_) + " missing): going on");
            co_return false;
        }
        try {
            co_await NextFrame(token);
        } catch (const OperationCanceledException&) {
            co_return false;
        }
    }
}

void UIParticleSystem::Draw(const DrawContext& context) const {
    for (const Particle& particle : particles_) {
        if (particle.delay > 0.0f)
            continue;
        const float t = std::clamp(particle.age / std::max(particle.life, 1e-4f), 0.0f, 1.0f);
        const float size = startSize + (endSize - startSize) * t;
        Color c = particle.color * tint;
        // Free particles fade slowly at first: at half their life they keep 1 - 0.25 = 0.75 of
        // their alpha. Travelling ones do not fade.
        c.a *= context.alpha * (particle.travels ? 1.0f : 1.0f - t * t);
        const UIRect rect{particle.position.x - size * 0.5f, particle.position.y - size * 0.5f, size, size};
        // A corner radius of half the size turns the plain quad into a disc.
        AddQuad(context, rect, c, sprite ? 0.0f : size * 0.5f, sprite);
    }
}

} // namespace Engine
