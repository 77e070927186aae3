/*
 * Shows three crown amounts side by side, with a caption over a number in each. Create builds the
 * pills with empty numbers and keeps weak references to them, and Initialize fills them in: the
 * win amount comes from LeaguesManager, the other two from the league's settings in the given
 * information.
 */
#include "game/leagues/views/LeagueCrownsInformation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueViewKit.h"

namespace Quorvanel::Zolto {
namespace {

std::string Crowns(int amount) { return std::to_string(amount) + " " + LeagueArt::CROWN_TAG; }

Engine::Text* AddPill(Engine::SceneObject* parent, const std::string& name, const std::string& term,
                      const std::string& caption, float x, float width) {
    auto* pill = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(pill, {x, 0}, {width, 110});
    Engine::UIFactory::AddImage(pill, LeagueViewKit::Card(), 30);
    Common::LocalizedText::Localize(
        LeagueViewKit::AddLabel(pill, "Caption", caption, 30, LeagueViewKit::Soft(), {0.5f, 0.5f}, {0, 26},
                                {width, 44}),
        term);
    // Returns the number's label, not the caption, since the number is what Initialize rewrites.
    return LeagueViewKit::AddLabel(pill, "Value", "", 40, Engine::Color::White(), {0.5f, 0.5f}, {0, -20},
                                   {width, 56}, true);
}

} // namespace

LeagueCrownsInformation* LeagueCrownsInformation::Create(Engine::SceneObject* parent, glm::vec2 centre,
                                                         float width) {
    auto* object = Engine::UIFactory::CreateObject("CrownsInformation", parent);
    Engine::UIFactory::PlaceCentered(object, centre, {width, 110});
    auto* legend = object->AddComponent<LeagueCrownsInformation>();
    // Two gaps of 20 are taken off before the split: a width of 940 gives pills of 300 centred at
    // -320, 0 and 320, which fill it exactly from -470 to 470.
    const float pill = (width - 40) / 3;
    legend->winCrowns =
        Engine::WeakRef<Engine::Text>(AddPill(object, "Win", "Leagues/CrownsWin", "Win", -(pill + 20), pill));
    legend->lostCrowns =
        Engine::WeakRef<Engine::Text>(AddPill(object, "Lose", "Leagues/CrownsLose", "Lose", 0, pill));
    legend->zoltoCrowns = Engine::WeakRef<Engine::Text>(
        AddPill(object, "Zolto", "Leagues/CrownsZolto", "Zolto", pill + 20, pill));
    return legend;
}

void LeagueCrownsInformation::Initialize(const MyLeagueInformation& information) {
    const LeagueRemoteSetting& league = information.league;
    if (auto* text = winCrowns.Get())
        text->SetText("+" + Crowns(LeaguesManager::CrownsOnWin()));
    // Only a gain gets a plus here: 5 shows "+5", 0 shows "0", and -3 already brings its minus
    // from std::to_string.
    if (auto* text = lostCrowns.Get())
        text->SetText((league.crownsOnLose > 0 ? "+" : "") + Crowns(league.crownsOnLose));
    if (auto* text = zoltoCrowns.Get())
        text->SetText("+" + Crowns(league.crownsPerZolto));
}

} // namespace Quorvanel::Zolto
