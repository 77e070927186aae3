#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/leagues/UserRank.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

// One contributor's row: rank, avatar, name and points, with the top-three and local-player looks.
class EventLeaderboardUserView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> rankText;
    Engine::WeakRef<Engine::Text> displayNameText;
    Engine::WeakRef<Engine::Text> scoreText;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::SceneObject> defaultBackgroundImage;
    Engine::WeakRef<Engine::SceneObject> localUserBackgroundImage;
    Engine::WeakRef<Engine::SceneObject> top1BackgroundImage;
    Engine::WeakRef<Engine::SceneObject> top2BackgroundImage;
    Engine::WeakRef<Engine::SceneObject> top3BackgroundImage;
    Engine::WeakRef<Engine::SceneObject> top1LocalUserPelletImage;
    Engine::WeakRef<Engine::SceneObject> top2LocalUserPelletImage;
    Engine::WeakRef<Engine::SceneObject> top3LocalUserPelletImage;

    // A row's look under `parent`.
    static EventLeaderboardUserView* Create(Engine::SceneObject* parent, const std::string& name);

    const UserRankPtr& User() const { return user_; }
    void SetUser(UserRankPtr user);
    // The stored id, else the running event's (then stored).
    std::optional<std::string> EventID();
    // A different id re-skins the row in that event's design.
    void SetEventID(const std::optional<std::string>& eventID);

    virtual void UpdateView();

private:
    UserRankPtr user_;
    std::optional<std::string> eventID_;
};

} // namespace Quorvanel::Zolto
