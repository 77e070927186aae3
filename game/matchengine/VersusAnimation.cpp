/*
 * Builds the versus screen from code, fills in the two players and scales the whole view in and
 * out. RegisterTemplate supplies the builder, Init hands each user to its side's container, Start
 * plays the sound and the entrance, and Close shrinks the view and reports completion through
 * MarkCompleted.
 */
#include "game/matchengine/VersusAnimation.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/MatchLayout.h"

namespace Quorvanel::Zolto {

namespace {

// One side's band content: the avatar at the band's outer end, the name beside it. `side` is 1 for the
// player's band (avatar on the left), -1 for the opponent's (avatar on the right).
Engine::WeakRef<UserContainer> AddSide(Engine::SceneObject* root, const std::string& name, float y,
                                       float side) {
    // Multiplying the x positions by `side` mirrors the layout: 1 puts the name at 100 and the
    // avatar at -400, -1 puts them at -100 and 400. The container's avatarStandIn stays unset, so
    // UpdateView writes no initial here.
    Engine::SceneObject* object = Engine::UIFactory::CreateStretched(name, root);
    auto* container = object->AddComponent<UserContainer>();
    container->nameText = Engine::WeakRef<Engine::Text>(
        MatchLayout::Label(object, side > 0 ? "PlayerName" : "OpponentName", "", 84, Engine::Color::White(),
                           {0.5f, 0.5f}, {100 * side, y}, {760, 200}, true));
    container->avatarImage = Engine::WeakRef<Engine::Image>(
        MatchLayout::Panel(object, side > 0 ? "PlayerAvatar" : "OpponentAvatar", {0.5f, 0.5f},
                           {-400 * side, y}, {170, 170}, MatchLayout::Accent, 85));
    return Engine::WeakRef<UserContainer>(container);
}

} // namespace

void VersusAnimation::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        Engine::SceneObject* root = Engine::UIFactory::CreateStretched(TEMPLATE_PATH, parent);
        // The root stays inactive until both sides are assigned, so it isn't switched on half
        // built.
        root->SetActive(false);
        auto* animation = root->AddComponent<VersusAnimation>();
        Engine::UIFactory::AddImage(root, Engine::Color(0.02f, 0.06f, 0.1f, 0.88f));
        MatchLayout::Panel(root, "PlayerBand", {0.5f, 0.5f}, {0, 260}, {1080, 220}, MatchLayout::Player, 0);
        MatchLayout::Panel(root, "OpponentBand", {0.5f, 0.5f}, {0, -260}, {1080, 220}, MatchLayout::Opponent,
                           0);
        animation->localPlayer = AddSide(root, "PlayerSide", 260, 1.0f);
        animation->remotePlayer = AddSide(root, "OpponentSide", -260, -1.0f);
        MatchLayout::Label(root, "Versus", "VS", 160, MatchLayout::Accent, {0.5f, 0.5f}, {0, 0}, {600, 240},
                           true);
        root->SetActive(true);
        return root;
    });
}

void VersusAnimation::Init(const User& player, const User& opponent) {
    if (auto* side = localPlayer.Get())
        side->SetUser(player);
    if (auto* side = remotePlayer.Get())
        side->SetUser(opponent);
}

void VersusAnimation::Start() {
    // The sound is optional: a failure to get or play it must not stop the entrance.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDVersus())
            sound->Play();
    } catch (...) {
    }
    // The start scale has to be set before the tween, which grows the view from 0.85 to 1 and,
    // with OutBack, slightly past it on the way.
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
    // A shrink that is killed before its end also completes the intro, so a caller waiting for it
    // isn't left hanging.
    shrink->OnKill([self] {
        if (auto* animation = self.Get())
            animation->MarkCompleted();
    });
}

} // namespace Quorvanel::Zolto
