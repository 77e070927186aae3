#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/progression/ProgressBar.h"
#include "game/leagues/MyLeagueInformation.h"

namespace Quorvanel::Zolto {

// The player's crowns against the next league's threshold, between the two leagues' icons.
class LeagueProgressBar : public Engine::Component {
public:
    static constexpr const char* NO_NEXT_LEAGUE_ERROR =
        "There is no next league, you shouldn't display the progress bar";

    Engine::WeakRef<Engine::Image> currentLeagueIcon;
    Engine::WeakRef<Common::ProgressBar> progressBar;
    Engine::WeakRef<Engine::Text> progressText;
    Engine::WeakRef<Engine::Image> nextLeagueIcon;

    static LeagueProgressBar* Create(Engine::SceneObject* parent, glm::vec2 centre, float width);

    // A threshold absent or 0 counts as reached: a full bar reading "{crowns}/0".
    void UpdateView(const MyLeagueInformation& information, int crownsAmount);
};

} // namespace Quorvanel::Zolto
