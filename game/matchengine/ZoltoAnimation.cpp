/*
 * Registers the celebration banner as a template and plays it when it starts. Play makes the
 * sound, pops the banner up with a burst of confetti, waits out the show and then marks the
 * animation completed. A banner destroyed during the wait ends there without completing.
 */
#include "game/matchengine/ZoltoAnimation.h"

#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UITweens.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/MatchLayout.h"

namespace Quorvanel::Zolto {

void ZoltoAnimation::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        Engine::SceneObject* root = Engine::UIFactory::CreateStretched(TEMPLATE_PATH, parent);
        // Stays inactive until the children exist, since Play looks for the confetti among them.
        root->SetActive(false);
        root->AddComponent<ZoltoAnimation>();
        // The band spans -180 to 180 around its anchor. The title fills -70 to 170 and the
        // subtitle -165 to -75, which leaves 5 between them.
        Engine::Image* band = MatchLayout::Panel(root, "Band", {0.5f, 0.55f}, {0, 0}, {1080, 360},
                                                 Engine::Color(0.05f, 0.1f, 0.2f, 0.85f), 0);
        band->raycastTarget = false;
        // the title and the line under it each in its own part of the band, apart however they pop
        MatchLayout::Label(root, "Title", "ZOLTO!", 200, MatchLayout::Accent, {0.5f, 0.55f}, {0, 50},
                           {1000, 240}, true);
        MatchLayout::Label(root, "Subtitle", "Five of a kind", 64, Engine::Color::White(), {0.5f, 0.55f},
                           {0, -120}, {1000, 90});
        Engine::SceneObject* confetti = MatchLayout::Box(root, "Confetti", {0.5f, 0.55f}, {0, 0}, {40, 40});
        auto* particles = confetti->AddComponent<Engine::UIParticleSystem>();
        particles->colors = {MatchLayout::Accent, MatchLayout::Player, MatchLayout::Opponent,
                             Engine::Color(0.4f, 0.7f, 1, 1), Engine::Color::White()};
        // The confetti lives as long as the banner shows.
        particles->lifetime = SHOW_SECONDS;
        particles->speed = 900;
        particles->gravity = 1400;
        particles->spread = 120;
        particles->startSize = 26;
        particles->endSize = 14;
        root->SetActive(true);
        return root;
    });
}

void ZoltoAnimation::Start() { Play().Forget(); }

Engine::Task<void> ZoltoAnimation::Play() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDZolti())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // Starts at a fifth of full size; OutBack then carries the scale a little past 1 before it
    // settles.
    Owner().Transform().SetLocalScale({0.2f, 0.2f, 1});
    if (auto* confetti = Owner().GetComponentInChildren<Engine::UIParticleSystem>(true))
        confetti->Emit(CONFETTI_COUNT);
    Engine::UITweens::Scale(Owner(), 1.0f, 0.35f)->SetEase(Engine::Ease::OutBack);
    // Taken before the wait, because the object may be gone by the time the coroutine resumes.
    Engine::WeakRef<ZoltoAnimation> self(this);
    try {
        co_await Engine::Delay(SHOW_SECONDS, AliveToken());
    } catch (const Engine::OperationCanceledException&) {
        // The alive token cancelled the delay, so nothing of this object may be touched here.
        co_return;
    }
    if (auto* animation = self.Get())
        animation->MarkCompleted();
}

} // namespace Quorvanel::Zolto
