#include "game/matchengine/VersusAnimation.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/AvatarPicture.h"
#include "game/matchengine/MatchLayout.h"

namespace Quorvanel::Zolto {

void VersusAnimation::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        Engine::SceneObject* root = Engine::UIFactory::CreateStretched(TEMPLATE_PATH, parent);
        root->SetActive(false);
        auto* animation = root->AddComponent<VersusAnimation>();
        Engine::UIFactory::AddImage(root, Engine::Color(0.02f, 0.06f, 0.1f, 0.88f));
        MatchLayout::Panel(root, "PlayerBand", {0.5f, 0.5f}, {0, 260}, {1080, 220}, MatchLayout::Player, 0);
        MatchLayout::Panel(root, "OpponentBand", {0.5f, 0.5f}, {0, -260}, {1080, 220}, MatchLayout::Opponent,
                           0);
        animation->playerName = Engine::WeakRef<Engine::Text>(MatchLayout::Label(
            root, "PlayerName", "", 84, Engine::Color::White(), {0.5f, 0.5f}, {100, 260}, {760, 200}, true));
        animation->opponentName = Engine::WeakRef<Engine::Text>(
            MatchLayout::Label(root, "OpponentName", "", 84, Engine::Color::White(), {0.5f, 0.5f},
                               {-100, -260}, {760, 200}, true));
        animation->playerAvatar = Engine::WeakRef<Engine::Image>(MatchLayout::Panel(
            root, "PlayerAvatar", {0.5f, 0.5f}, {-400, 260}, {170, 170}, MatchLayout::Accent, 85));
        animation->opponentAvatar = Engine::WeakRef<Engine::Image>(MatchLayout::Panel(
            root, "OpponentAvatar", {0.5f, 0.5f}, {400, -260}, {170, 170}, MatchLayout::Accent, 85));
        MatchLayout::Label(root, "Versus", "VS", 160, MatchLayout::Accent, {0.5f, 0.5f}, {0, 0}, {600, 240},
                           true);
        root->SetActive(true);
        return root;
    });
}

void VersusAnimation::Init(const User& player, const User& opponent) {
    if (auto* text = playerName.Get())
        text->SetText(player.displayName.value_or(""));
    if (auto* text = opponentName.Get())
        text->SetText(opponent.displayName.value_or(""));
    ShowAvatar(player, playerAvatar, {});
    ShowAvatar(opponent, opponentAvatar, {});
}

void VersusAnimation::Start() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDVersus())
            sound->Play();
    } catch (...) {
    }
    Owner().Transform().SetLocalScale({0.85f, 0.85f, 1});
    Engine::UITweens::Scale(Owner(), 1.0f, 0.3f)->SetEase(Engine::Ease::OutBack);
}

void VersusAnimation::Close() {
    auto shrink = Engine::UITweens::Scale(Owner(), 0.0f, 0.25f);
    shrink->SetEase(Engine::Ease::InBack);
    Engine::WeakRef<VersusAnimation> self(this);
    shrink->OnComplete([self] {
        if (auto* animation = self.Get())
            animation->MarkCompleted();
    });
    shrink->OnKill([self] {
        if (auto* animation = self.Get())
            animation->MarkCompleted();
    });
}

} // namespace Quorvanel::Zolto
