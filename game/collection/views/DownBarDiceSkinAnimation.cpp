/*
 * Drives one die from two signals: the tab's toggle and updates of the local user. The toggle sets
 * turning_, which Update reads on each frame to advance the die's angle. A user update counts only
 * when its skin id differs from lastDiceSkinID_; it then stops the motion and plays a scale punch,
 * with the new skin applied halfway through. Both subscriptions capture this and are dropped in
 * OnDestroy.
 */
#include "game/collection/views/DownBarDiceSkinAnimation.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/views/UpdateDiceSkinMaterial.h"

#include <cmath>

namespace Quorvanel::Zolto {

void DownBarDiceSkinAnimation::Start() {
    if (auto* toggle = parentToggle.Get()) {
        toggleChanged_ = toggle->OnValueChanged().Subscribe([this](bool on) {
            if (on)
                turning_ = true;
            else
                StopClips();
        });
    }
    localUserUpdated_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const User& user) {
        // A user update can concern something other than the skin, so an unchanged id must not
        // start the punch.
        if (user.diceSkinID.value_or("") == lastDiceSkinID_)
            return;
        StopClips();
        PlaySkinUpdated();
    });
    UpdateUserDiceSkin();
    // The subscription reports later changes only, so a tab that is already on is picked up here.
    if (auto* toggle = parentToggle.Get(); toggle != nullptr && toggle->IsOn())
        turning_ = true;
}

void DownBarDiceSkinAnimation::UpdateUserDiceSkin() {
    const User user = ZoltoServer::GetLocalUser();
    lastDiceSkinID_ = user.diceSkinID.value_or("");
    if (auto* die = diceSkinMeshRenderer.Get())
        UpdateDiceSkinMaterial::ApplySkin(*die, user);
}

void DownBarDiceSkinAnimation::Update() {
    auto* die = diceSkinMeshRenderer.Get();
    if (!turning_ || die == nullptr)
        return;
    DieFaceGraphic::Look look = die->GetLook();
    const float delta = static_cast<float>(Engine::Application::Instance().DeltaTime());
    // The step depends on the frame time, so a full turn takes 4 seconds at any frame rate. The
    // remainder keeps the angle below 360: 350 degrees plus a 0.2 second frame gives 368, stored
    // as 8.
    look.degrees = std::fmod(look.degrees + TURN_DEGREES_PER_SECOND * delta, 360.0f);
    die->SetLook(look);
}

void DownBarDiceSkinAnimation::StopClips() {
    turning_ = false;
    if (updated_ && updated_->IsActive())
        updated_->Kill(true);
    // The angle goes back to 0, so the die rests upright and the next turn starts from there.
    if (auto* die = diceSkinMeshRenderer.Get()) {
        DieFaceGraphic::Look look = die->GetLook();
        look.degrees = 0.0f;
        die->SetLook(look);
    }
}

void DownBarDiceSkinAnimation::PlaySkinUpdated() {
    auto* die = diceSkinMeshRenderer.Get();
    // With no die to animate, the new id is still remembered, so the same skin is not taken for a
    // change again.
    if (die == nullptr) {
        UpdateUserDiceSkin();
        return;
    }
    Engine::SceneObject& object = die->Owner();
    // The punch has to start from full size, even if an earlier one left another scale behind.
    object.Transform().SetLocalScale({1, 1, 1});
    updated_ = Engine::UITweens::PunchScale(object, {0.35f, 0.35f, 0}, UPDATED_SECONDS, 4, 0.5f);
    Engine::Tweens::Link(*updated_, this);
    // the look's middle puts the new skin on
    auto change = Engine::Tweens::DelayedCall(UPDATED_SECONDS / 2,
                                              [alive = Engine::WeakRef<DownBarDiceSkinAnimation>(this)] {
                                                  if (auto* self = alive.Get())
                                                      self->UpdateUserDiceSkin();
                                              });
    Engine::Tweens::Link(*change, this);
}

void DownBarDiceSkinAnimation::OnDestroy() {
    toggleChanged_.Reset();
    localUserUpdated_.Reset();
}

} // namespace Quorvanel::Zolto
