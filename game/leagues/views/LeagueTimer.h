#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/views/ITextView.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/leagues/MyLeagueInformation.h"

#include <string>

namespace Quorvanel::Zolto {

// The countdown to the end of the league season: "Your crowns will be reset in {time}". Hidden
// when the season's remaining time is unknown or over.
class LeagueTimer : public Engine::Component, public Common::ITextView {
public:
    Engine::WeakRef<Common::TimeSpanViewUpdater> timerUpdater;
    Engine::WeakRef<Engine::Text> description;
    std::string localizationKey = "Leagues/TimerDescription";
    std::string fallbackText = "Your <sprite name=\"icon_Crown\"> will be reset in {time}";

    // A timer under `parent`: its countdown object "Countdown" holds the description text.
    static LeagueTimer* Create(Engine::SceneObject* parent, const std::string& name, float fontSize,
                               Engine::Color color);

    void SetMyLeagueInformation(const MyLeagueInformation& information);
    bool IsShown() const;

    std::string Text() const override { return timerText_; }
    void SetText(std::string text) override;

private:
    std::string timerText_;
};

} // namespace Quorvanel::Zolto
