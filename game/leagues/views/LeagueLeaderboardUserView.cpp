/*
 * Extends the base leaderboard row with a crown count measured against the next league's
 * threshold. Wire builds the progress bar and the confetti under the row's Body and keeps weak
 * references to them. UpdateView then shows either the plain crowns or the bar, depending on the
 * threshold that SetLeague stored. PlayConfetti works apart from the two and needs only the effect
 * container made by Wire.
 */
#include "game/leagues/views/LeagueLeaderboardUserView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

void LeagueLeaderboardUserView::Wire(Engine::SceneObject& row) {
    LeaderboardUserView::Wire(row);
    using Kit = LeagueViewKit;
    // The bar and the effects are created under Body, so switching Body off in UpdateView hides
    // them together with the rest of the row.
    Engine::SceneObject* body = row.FindChild("Body");
    globalContainer = Engine::WeakRef<Engine::SceneObject>(body);
    auto* crowns = row.FindChild("Body/Crowns");
    containerWhenNoNextLeague = Engine::WeakRef<Engine::SceneObject>(crowns);
    constexpr float progressWidth = 290;
    auto* progress = Kit::Place(Engine::UIFactory::CreateObject("Progress", body), {1, 0.5f},
                                {-CROWNS_MARGIN - progressWidth / 2, 2}, {progressWidth, 70});
    // the bar is wider than the crowns: the name stops before whichever shows
    if (auto* name = displayNameText.Get())
        PlaceName(*name, progressWidth + CROWNS_MARGIN);
    Engine::UIFactory::AddImage(progress, UiTheme::Inset(), 35);
    auto* fill = Kit::Inset(progress, "Fill", 6);
    auto* fillImage = Engine::UIFactory::AddImage(fill, Kit::Gold(), 29);
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;
    auto* bar = progress->AddComponent<Common::ProgressBar>();
    bar->bar = fillImage;
    auto* text = Engine::UIFactory::AddText(progress, "Text", "", 36, Engine::Color::White());
    text->fontStyle = Engine::FontStyle::Bold;
    containerWhenNextLeague = Engine::WeakRef<Engine::SceneObject>(progress);
    progressBar = Engine::WeakRef<Common::ProgressBar>(bar);
    scoreProgressText = Engine::WeakRef<Engine::Text>(text);
    auto* fx = Engine::UIFactory::CreateStretched("Fx", body);
    auto* confetti = Engine::UIFactory::CreateObject("Confetti", fx);
    Engine::UIFactory::PlaceCentered(confetti, {0, 0}, {40, 40});
    auto* particles = confetti->AddComponent<Engine::UIParticleSystem>();
    particles->speed = 520;
    particles->gravity = 900;
    particles->spread = 120;
    particles->lifetime = 1.2f;
    particles->colors = {Kit::Gold(), UiTheme::Success(), UiTheme::Rim(), UiTheme::Coral()};
    fxContainer = Engine::WeakRef<Engine::SceneObject>(fx);
}

void LeagueLeaderboardUserView::UpdateView() {
    LeaderboardUserView::UpdateView();
    const UserRankPtr& row = User();
    if (!row)
        return;
    // A threshold of 0 stands for no next league. The test also keeps the division below away from
    // zero.
    const bool hasNext = crownsForNextLeague > 0;
    if (auto* container = containerWhenNoNextLeague.Get())
        container->SetActive(!hasNext);
    if (auto* container = containerWhenNextLeague.Get())
        container->SetActive(hasNext);
    if (hasNext) {
        // The casts avoid an integer division: 30 crowns against 120 give 0.25, where integers
        // would give 0. A score above the threshold is passed on as a value over 1.
        if (auto* bar = progressBar.Get())
            bar->SetProgress(static_cast<float>(row->score) / static_cast<float>(crownsForNextLeague));
        if (auto* text = scoreProgressText.Get())
            text->SetText(std::to_string(row->score) + "/" + std::to_string(crownsForNextLeague) + " " +
                          LeagueArt::CROWN_TAG);
    }
    // Only Body is switched, not the row object itself, so the row stays active in the list.
    if (auto* container = globalContainer.Get())
        container->SetActive(!row->IsHidden());
}

void LeagueLeaderboardUserView::SetLeague(const LeagueRemoteSetting& league) {
    // A league without a threshold becomes 0, which UpdateView reads as no next league. The redraw
    // stops after the base part when no user is bound yet.
    crownsForNextLeague = league.totalCrownsForNextLeague.value_or(0);
    UpdateView();
}

void LeagueLeaderboardUserView::PlayConfetti() {
    auto* fx = fxContainer.Get();
    if (fx == nullptr)
        return;
    // Counts requested bursts, not emitters: it goes up once per call even if the container holds
    // several particle systems, and not at all once the container is gone.
    ++confettiPlays_;
    for (auto* particles : fx->GetComponentsInChildren<Engine::UIParticleSystem>(true))
        particles->Emit(CONFETTI_BURST);
}

} // namespace Quorvanel::Zolto
