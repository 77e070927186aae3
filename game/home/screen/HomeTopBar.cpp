/*
 * Refresh runs every frame, gathers the saved user and the progression into one text key, and
 * touches the widgets only when that key differs from the last one drawn.
 */
#include "game/home/screen/HomeTopBar.h"

#include "framework/progression/PlayerProgressionManager.h"
#include "game/app/LocalUserName.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

void HomeTopBar::Refresh() {
    User user;
    if (!ZoltoServer::TryGetSavedLocalUser(user))
        user = User{};
    const std::string name = user.displayName.value_or("");
    const std::string avatarID = user.avatarID.value_or("");
    auto& progression = Common::PlayerProgressionManager::Instance();
    // Until progression is initialized or has levels, the strip shows level 1 with an empty bar.
    const bool ranked = progression.GetInitializationState() == Common::InitializationState::Initialized ||
                        !progression.Levels().empty();
    const int levelNumber = ranked ? progression.Level() : 1;
    const float progress = ranked ? progression.GetInBetweenLevelsProgressForXP(progression.Xp()) : 0.0f;
    // For example "Ann|a1|3|0.500000". The separators keep the key from ever being empty, so the
    // first call always draws, even with no saved user. Progress changes below six decimals cause
    // no redraw.
    const std::string key =
        name + "|" + avatarID + "|" + std::to_string(levelNumber) + "|" + std::to_string(progress);
    if (key == shown_)
        return;
    shown_ = key;
    if (auto* image = avatar.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(avatarID);
    if (auto* text = playerName.Get())
        LocalUserName::Show(text, name);
    if (auto* text = level.Get())
        text->SetText(std::to_string(levelNumber));
    if (auto* fill = xpFill.Get())
        fill->SetFillAmount(progress);
}

} // namespace Quorvanel::Zolto
