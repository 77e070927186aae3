/*
 * Implements the leaderboard row: the setters write their field before they raise the update
 * event, so a handler that reads the row sees the new value. Name and avatar are resolved against
 * the server's local user on each call, so the player's own row follows a profile change without
 * being rewritten.
 */
#include "game/leagues/UserRank.h"

#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

UserRank::UserRank(std::string id, std::string displayName, std::string avatarID, int rank, int score,
                   std::vector<std::string> rewards)
    : id(std::move(id)),
      displayName(std::move(displayName)),
      avatarID(std::move(avatarID)),
      rank(rank),
      score(score),
      rewards_(std::move(rewards)) {}

void UserRank::SetIsHidden(bool hidden) {
    isHidden_ = hidden;
    updated_.Invoke(*this);
}

// The event is raised even when the score stays the same.
void UserRank::SetScore(int newScore) {
    score = newScore;
    updated_.Invoke(*this);
}

void UserRank::SetRank(int newRank) {
    rank = newRank;
    updated_.Invoke(*this);
}

bool UserRank::IsLocalUser() const { return ZoltoServer::GetLocalUser().id.value_or("") == id; }

// The name stored in the row is the fallback for a local user who has no display name.
std::string UserRank::GetDisplayName() const {
    return IsLocalUser() ? ZoltoServer::GetLocalUser().displayName.value_or(displayName) : displayName;
}

std::string UserRank::GetAvatarID() const {
    return IsLocalUser() ? ZoltoServer::GetLocalUser().avatarID.value_or(avatarID) : avatarID;
}

Engine::SpritePtr UserRank::GetAvatar() const { return UsersLoader::Instance().GetAvatar(GetAvatarID()); }

} // namespace Quorvanel::Zolto
