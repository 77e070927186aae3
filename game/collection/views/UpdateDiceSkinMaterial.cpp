/*
 * Keeps a die's colors in step with a user's equipped skin. ApplySkin does the lookup and coloring
 * and can be used alone; the component calls it once in Start and again on each local user update.
 * InstallOnMatchScreens registers a hook that adds the component to the local player's dice on
 * match screens.
 */
#include "game/collection/views/UpdateDiceSkinMaterial.h"

#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/matchengine/DieView.h"
#include "game/matchengine/GameScreenWidgets.h"
#include "game/matchengine/PlayerController.h"

namespace Quorvanel::Zolto {

void UpdateDiceSkinMaterial::ApplySkin(DieFaceGraphic& die, const User& user) {
    std::shared_ptr<const DiceSkinMaterial> skin;
    try {
        skin = UsersLoader::Instance().GetDiceSkin(user.diceSkinID.value_or(""));
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    // After a failed lookup the die keeps the colors it has.
    if (!skin)
        return;
    die.SetSkin({skin->faceColor, skin->pipColor});
}

void UpdateDiceSkinMaterial::InstallOnMatchScreens() {
    GameScreenWidgets::Install(
        "LocalPlayerDiceSkin",
        [](Engine::SceneObject* screenRoot) {
            for (DieView* view : screenRoot->GetComponentsInChildren<DieView>(true)) {
                const PlayerController* side = view->side.Get();
                DieFaceGraphic* face = view->face.Get();
                // Opponents' dice are skipped, since the component would dress them in the local
                // player's skin.
                if (side == nullptr || face == nullptr || !side->IsLocalPlayer())
                    continue;
                // The die is assigned right after the component is added, because Start reads it.
                face->Owner().AddComponent<UpdateDiceSkinMaterial>()->diceSkinMeshRenderer =
                    Engine::WeakRef<DieFaceGraphic>(face);
            }
        },
        {.screens = GameScreenWidgets::Screens::EveryMatch});
}

void UpdateDiceSkinMaterial::Start() {
    if (auto* die = diceSkinMeshRenderer.Get())
        ApplySkin(*die, ZoltoServer::GetLocalUser());
    // The update brings the user with it, so the skin comes from that argument and not from a
    // second query.
    localUserUpdated_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const User& user) {
        if (auto* die = diceSkinMeshRenderer.Get())
            ApplySkin(*die, user);
    });
}

void UpdateDiceSkinMaterial::OnDestroy() { localUserUpdated_.Reset(); }

} // namespace Quorvanel::Zolto
