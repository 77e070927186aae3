/*
 * Spawns small shapes with staggered start times and moves them by hand each frame. Play queues
 * the items as hidden children with a negative age; Update ages them through Advance, which places
 * each one or reports its end. Ended items are destroyed and, if an attractor exists, counted as
 * caught, with the events raised after the list is settled.
 */
#include "game/rewards/CurrencyParticleBurst.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvanel::Zolto {

namespace {

// Share of an item's life spent springing out before it heads for the attractor.
constexpr float BURST_SHARE = 0.3f;
// Downward acceleration in units per second squared, applied only when there is no attractor.
constexpr float GRAVITY = 1400.0f;

} // namespace

void CurrencyParticleBurst::SetMaxParticles(int count) { maxParticles_ = std::max(0, count); }

void CurrencyParticleBurst::Play() {
    for (int i = 0; i < maxParticles_; ++i) {
        // Spreads the starts evenly, first and last included: four items over 0.3 s leave at 0,
        // 0.1, 0.2 and 0.3. A single item leaves at once, which also avoids dividing by zero.
        const float delay =
            maxParticles_ > 1 ? emissionDuration * static_cast<float>(i) / (maxParticles_ - 1) : 0.0f;
        Spawn(delay, i);
    }
}

void CurrencyParticleBurst::Spawn(float delay, int index) {
    auto* self = GetComponent<Engine::RectTransform>();
    if (self == nullptr)
        return;
    Engine::SceneObject* item = Engine::UIFactory::CreateObject("Particle", &Owner());
    Engine::UIFactory::PlaceCentered(item, {0, 0}, {particleSize, particleSize});
    auto* graphic = item->AddComponent<RewardShapeGraphic>();
    RewardShapeGraphic::Look itemLook = look;
    // Colours repeat in order: with three of them, item 4 takes palette[1].
    if (!palette.empty())
        itemLook.primary = palette[static_cast<std::size_t>(index) % palette.size()];
    graphic->SetLook(itemLook);
    graphic->raycastTarget = false;
    item->SetActive(false);
    const float angle = Engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Between 35% and 100% of the radius, so 91 to 260 units by default; the lower bound keeps
    // items from staying at the centre.
    const float distance = burstRadius * Engine::Random::Range(0.35f, 1.0f);
    const glm::vec2 offset = glm::vec2(std::cos(angle), std::sin(angle)) * distance;
    // The negative age is the countdown to the start. The start position is fixed now, so moving
    // this object later doesn't shift the burst.
    particles_.push_back({item->GetComponent<Engine::RectTransform>(), self->Position(), offset, -delay,
                          Engine::Random::Range(-540.0f, 540.0f)});
    ++emitted_;
}

// Leaves the emitted and caught counts as they are and raises no event.
void CurrencyParticleBurst::Stop() {
    for (Particle& particle : particles_)
        if (auto* rect = particle.rect.Get())
            Engine::SceneObject::Destroy(&rect->Owner());
    particles_.clear();
}

bool CurrencyParticleBurst::Advance(Particle& particle, float delta) {
    auto* rect = particle.rect.Get();
    if (rect == nullptr)
        return false;
    particle.age += delta;
    if (particle.age < 0.0f)
        return true;
    if (particle.age >= particleLifetime)
        return false;
    rect->Owner().SetActive(true);
    const float life = particle.age / particleLifetime;
    // Reaches 1 at 30% of the life, 0.27 s by default, and stays there, so the spring-out ends at
    // the full offset.
    const float burst = std::min(1.0f, life / BURST_SHARE);
    const glm::vec2 sprung =
        particle.start + particle.offset * Engine::Easing::Evaluate(Engine::Ease::OutCubic, burst);
    if (auto* target = attractor.Get()) {
        // Rescales the remaining 70% to 0..1: at life 0.65 flight is 0.5, which InCubic turns into
        // 0.125, a slow start and a fast arrival.
        const float flight = life <= BURST_SHARE ? 0.0f : (life - BURST_SHARE) / (1.0f - BURST_SHARE);
        const float eased = Engine::Easing::Evaluate(Engine::Ease::InCubic, flight);
        rect->SetPosition(sprung + (target->Position() - sprung) * eased);
        const float scale = 1.0f - 0.4f * eased;
        rect->Owner().Transform().SetLocalScale({scale, scale, 1.0f});
    } else {
        // Falling starts once the spring-out is over. By default it lasts up to 0.63 s, a drop of
        // about 278 units.
        const float fall = std::max(0.0f, particle.age - particleLifetime * BURST_SHARE);
        rect->SetPosition(sprung - glm::vec2(0.0f, 0.5f * GRAVITY * fall * fall));
        rect->Owner().Transform().SetLocalEulerAngles({0.0f, 0.0f, particle.spin * particle.age});
        // Opaque until 60% of the life, then fades evenly to clear at the end.
        if (auto* graphic = rect->GetComponent<RewardShapeGraphic>())
            graphic->color.a = 1.0f - std::max(0.0f, (life - 0.6f) / 0.4f);
    }
    return true;
}

void CurrencyParticleBurst::Update() {
    if (particles_.empty())
        return;
    const float delta = static_cast<float>(Engine::Application::Instance().DeltaTime());
    int caughtNow = 0;
    std::erase_if(particles_, [&](Particle& particle) {
        if (Advance(particle, delta))
            return false;
        // An item whose object is already gone leaves the list without being counted as caught.
        if (auto* rect = particle.rect.Get()) {
            if (attractor.Get() != nullptr)
                ++caughtNow;
            Engine::SceneObject::Destroy(&rect->Owner());
        }
        return true;
    });
    // The total is updated and the list settled before any event, so a handler sees the frame's
    // full count and may call Play or Stop without disturbing the erase.
    caught_ += caughtNow;
    for (int i = 0; i < caughtNow; ++i)
        particleCaught_.Invoke();
}

// The items are children of this object, so only the list needs dropping.
void CurrencyParticleBurst::OnDestroy() { particles_.clear(); }

} // namespace Quorvanel::Zolto
