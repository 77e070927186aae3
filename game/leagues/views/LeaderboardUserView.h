#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/leagues/UserRank.h"
#include "game/presentation/UiTheme.h"

#include <array>
#include <string>

namespace Quorvanel::Zolto {

// One leaderboard row: the rank or the podium medal, avatar, name, crowns and the extra rolls and
// XP the row earns. The local player's row takes its own colours (a podium medal stays).
class LeaderboardUserView : public Engine::Component {
public:
    struct PodiumLook {
        Engine::Color background;
        Engine::Color shadow;
        Engine::Color medal;
        Engine::Color crownsBackground;
    };

    Engine::WeakRef<Engine::Text> rankText;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Image> backgroundImage;
    Engine::WeakRef<Engine::Image> backgroundShadowImage;
    Engine::WeakRef<Engine::Text> displayNameText;
    Engine::WeakRef<Engine::SceneObject> xpContainer;
    Engine::WeakRef<Engine::SceneObject> bonusRollContainer;
    Engine::WeakRef<Engine::Text> scoreText;
    Engine::WeakRef<Engine::Image> podiumMedalImage;
    Engine::WeakRef<Engine::Image> crownsBackgroundImage;
    Engine::WeakRef<Engine::Button> button;
    // Ranks 1, 2 and 3.
    std::array<PodiumLook, 3> podium = {
        PodiumLook{{1.0f, 0.86f, 0.42f, 1}, {0.78f, 0.56f, 0.1f, 1}, UiTheme::Gold(), {1.0f, 0.93f, 0.7f, 1}},
        PodiumLook{UiTheme::Soft(), {0.55f, 0.6f, 0.68f, 1}, UiTheme::Silver(), UiTheme::Snow()},
        PodiumLook{{0.95f, 0.72f, 0.52f, 1},
                   {0.66f, 0.4f, 0.22f, 1},
                   {0.85f, 0.5f, 0.25f, 1},
                   {1, 0.86f, 0.74f, 1}}};
    Engine::Color defaultBackgroundColor{0.16f, 0.3f, 0.52f, 1};
    Engine::Color defaultShadowColor{UiTheme::Deep()};
    Engine::Color defaultCrownsBackgroundColor{UiTheme::Deep()};
    Engine::Color localUserBackgroundColor{UiTheme::Success()};
    Engine::Color localUserShadowColor{0.16f, 0.48f, 0.22f, 1};

    // Builds the row under `parent` (stretched to its width): "Body" holds every part.
    template <class View>
    static View* Create(Engine::SceneObject* parent, const std::string& name) {
        Engine::SceneObject* object = BuildRow(parent, name);
        auto* view = object->AddComponent<View>();
        view->Wire(*object);
        return view;
    }

    const UserRankPtr& User() const { return user_; }
    void SetUser(UserRankPtr user);
    Engine::Image* BackgroundImage() const { return backgroundImage.Get(); }
    Engine::Image* BackgroundShadowImage() const { return backgroundShadowImage.Get(); }
    Engine::Text* RankText() const { return rankText.Get(); }
    int ExtraRolls() const { return nExtraRoll_; }
    int Xp() const { return nXP_; }

    virtual void UpdateView();
    void UpdateScoreText(int score);
    void UpdateRankText(int rank);

    void Start() override;
    void OnDestroy() override;

public:
    // The row's columns, in reference units from the row's left end (the crowns from its right end).
    static constexpr float RANK_X = 76;
    static constexpr float MEDAL_SIZE = 92;
    static constexpr float AVATAR_X = 192;
    static constexpr float AVATAR_SIZE = 104;
    // the name starts a clear gap after the avatar and stops the same gap before the crowns
    static constexpr float NAME_GAP = 28;
    static constexpr float NAME_LEFT = AVATAR_X + AVATAR_SIZE / 2 + NAME_GAP;
    static constexpr float NAME_RAISED_Y = 22;
    static constexpr float BADGE_WIDTH = 120;
    static constexpr float BADGE_GAP = 12;
    static constexpr float CROWNS_WIDTH = 210;
    static constexpr float CROWNS_MARGIN = 28;

    // Finds the parts of a row built by Create.
    virtual void Wire(Engine::SceneObject& row);
    static Engine::SceneObject* BuildRow(Engine::SceneObject* parent, const std::string& name);

protected:
    // Stretches the name from its left column to `rightReserve` (plus the gap) before the row's right end.
    static void PlaceName(Engine::Text& name, float rightReserve);

private:
    // The name sits over the reward badges while one shows, else in the row's middle.
    void RaiseNameOverBadges(bool raised);
    // The medal (disc, ribbon and rank in the podium's colour) shows for ranks 1 to 3 only.
    void ShowMedal(int rank);
    static void BuildMedal(Engine::SceneObject* body);
    void OnClicked();
    static void ShowContainer(Engine::SceneObject* container, int amount, bool allowed);

    UserRankPtr user_;
    int nExtraRoll_ = 0;
    int nXP_ = 0;
    Engine::Subscription rowSubscription_;
    Engine::Subscription localUserSubscription_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
