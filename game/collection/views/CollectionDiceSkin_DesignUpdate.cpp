/*
 * Links a cell to the local user's dice skin, compared and stored by the item's name.
 */
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"

#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/matchengine/DieFaceGraphic.h"

namespace Quorvanel::Zolto {

bool CollectionDiceSkin_DesignUpdate::IsSelected() const {
    if (!Config()) {
        Common::Log::Warning(
            "Uninitialized, return false by default. Action: Initialize before using this method", this);
        return false;
    }
    return ZoltoServer::GetLocalUser().diceSkinID.value_or("") == Config()->name;
}

// The skin is stored before the base class enters the Select state, so IsSelected already holds
// when GoToState sets the toggle. The type test keeps another kind's name out of the user's skin.
void CollectionDiceSkin_DesignUpdate::Select() {
    if (Config() && Config()->type == RewardType())
        ZoltoServer::SetLocalUserDiceSkinID(Config()->name);
    CollectionItemView_DesignUpdate::Select();
}

void CollectionDiceSkin_DesignUpdate::ShowPicture() {
    auto* graphic = die.Get();
    if (graphic == nullptr)
        return;
    // Starts from the current look so that just the two colours change; an unknown skin keeps the
    // previous ones.
    DieFaceGraphic::Look look = graphic->GetLook();
    if (const auto skin = UsersLoader::Instance().GetDiceSkin(Config()->name)) {
        look.faceColor = skin->faceColor;
        look.pipColor = skin->pipColor;
    }
    graphic->SetLook(look);
}

} // namespace Quorvanel::Zolto
