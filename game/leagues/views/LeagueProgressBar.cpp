/*
 * Builds and refreshes a strip that shows a crown count against the current league's threshold,
 * with a league badge at either end. Create assembles the objects and returns the component, which
 * holds weak references to the parts that change. UpdateView then fills those parts and can be
 * repeated whenever the count changes; the text stays empty until its first run.
 */
#include "game/leagues/views/LeagueProgressBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueViewKit.h"

namespace Quorvanel::Zolto {

LeagueProgressBar* LeagueProgressBar::Create(Engine::SceneObject* parent, glm::vec2 centre, float width) {
    auto* object = Engine::UIFactory::CreateObject("LeagueProgressBar", parent);
    Engine::UIFactory::PlaceCentered(object, centre, {width, 100});
    auto* view = object->AddComponent<LeagueProgressBar>();
    view->currentLeagueIcon = Engine::WeakRef<Engine::Image>(LeagueArt::AddBadge(object, "Current", 96));
    LeagueViewKit::Place(&view->currentLeagueIcon->Owner(), {0, 0.5f}, {48, 0}, {96, 96});
    view->nextLeagueIcon = Engine::WeakRef<Engine::Image>(LeagueArt::AddBadge(object, "Next", 96));
    LeagueViewKit::Place(&view->nextLeagueIcon->Owner(), {1, 0.5f}, {-48, 0}, {96, 96});
    auto* track = Engine::UIFactory::CreateObject("Bar", object);
    // The track leaves 115 free on each side: a badge takes 96 of that, which keeps a gap of 19. A
    // width of 800 gives a track of 570.
    Engine::UIFactory::PlaceCentered(track, {0, 0}, {width - 230, 56});
    Engine::UIFactory::AddImage(track, LeagueViewKit::Deep(), 28);
    auto* fill = LeagueViewKit::Inset(track, "Fill", 5);
    auto* fillImage = Engine::UIFactory::AddImage(fill, LeagueViewKit::Gold(), 23);
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;
    auto* bar = track->AddComponent<Common::ProgressBar>();
    bar->bar = fillImage;
    view->progressBar = Engine::WeakRef<Common::ProgressBar>(bar);
    view->progressText = Engine::WeakRef<Engine::Text>(
        Engine::UIFactory::AddText(track, "Text", "", 34, Engine::Color::White()));
    return view;
}

void LeagueProgressBar::UpdateView(const MyLeagueInformation& information, int crownsAmount) {
    // Checked before any widget is touched, so a league without a successor leaves the bar as it
    // was.
    if (!information.nextLeague) {
        Common::Log::Error(NO_NEXT_LEAGUE_ERROR, &Owner());
        return;
    }
    LeagueArt::Apply(currentLeagueIcon.Get(), information.league.id);
    const int threshold = information.league.totalCrownsForNextLeague.value_or(0);
    // The casts keep the fraction: 30 crowns of 120 give 0.25, where integer division would give
    // 0. The ratio is not clamped here, so 150 of 120 passes 1.25 on.
    if (auto* bar = progressBar.Get())
        bar->SetProgress(threshold > 0 ? static_cast<float>(crownsAmount) / static_cast<float>(threshold)
                                       : 1.0f);
    if (auto* text = progressText.Get())
        text->SetText(std::to_string(crownsAmount) + "/" + std::to_string(threshold));
    LeagueArt::Apply(nextLeagueIcon.Get(), information.nextLeague->id);
}

} // namespace Quorvanel::Zolto
