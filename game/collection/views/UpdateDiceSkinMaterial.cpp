#include "game/collection/views/UpdateDiceSkinMaterial.h"

#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

void UpdateDiceSkinMaterial::ApplySkin(DieFaceGraphic& die, const User& user) {
    std::shared_ptr<const DiceSkinMaterial> skin;
    try {
        skin = UsersLoader::Instance().GetDiceSkin(user.diceSkinID.value_or(""));
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    if (!skin)
        return;
    DieFaceGraphic::Look look = die.GetLook();
    look.faceColor = skin->faceColor;
    look.pipColor = skin->pipColor;
    die.SetLook(look);
}

void UpdateDiceSkinMaterial::Start() {
    if (auto* die = diceSkinMeshRenderer.Get())
        ApplySkin(*die, ZoltoServer::GetLocalUser());
    localUserUpdated_ = ZoltoServer::LocalUserUpdated().Subscribe([this](const User& user) {
        if (auto* die = diceSkinMeshRenderer.Get())
            ApplySkin(*die, user);
    });
}

void UpdateDiceSkinMaterial::OnDestroy() { localUserUpdated_.Reset(); }

} // namespace Quorvanel::Zolto
