/*
 * Builds the overlays that open a tournament game and plays them once. Each Play method lays a
 * card over the given parent, fills it from the matchup or the game counter, then adds this
 * component to the overlay's root and starts Run. Run fades the root in, holds it, fades it out
 * and destroys it, so the overlay cleans up after itself. The scores drawn are the previously seen
 * ones, except the qualification target, which is a total score.
 */
#include "game/tournament/screens/TournamentGameScreenIntro.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/AliveTokenProvider.h"
#include "game/app/SoundsList.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentRoadViewTemplate.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentUiKit.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

using Kit = TournamentUiKit;

// The canvas group on the root is what Run fades, so everything added below it fades as one. The
// Play methods find the panel again by the name "Card", so the two must stay in step.
Engine::SceneObject* Overlay(Engine::SceneObject* parent, const char* name, glm::vec2 cardSize) {
    Engine::SceneObject* root = Engine::UIFactory::CreateStretched(name, parent);
    root->AddComponent<Engine::CanvasGroup>();
    Engine::UIFactory::AddImage(root, Engine::Color(0.02f, 0.03f, 0.10f, 0.55f))->raycastTarget = false;
    Kit::Panel(root, "Card", {0, 80}, cardSize, Kit::Navy(), 48);
    return root;
}

// The round's name in the current language.
Engine::Text* RoundLabel(Engine::SceneObject* card, const char* name, TournamentRoundType type,
                         float fontSize, glm::vec2 centre, glm::vec2 size) {
    Engine::Text* text = Kit::Label(card, name, "", fontSize, Kit::Gold(), centre, size, true);
    Common::LocalizedText::Bind(text, [type] { return TournamentGameScreenIntro::RoundName(type); });
    return text;
}

// "3 games left" in the current language.
void GamesLeftLabel(Engine::SceneObject* card, int left, float y) {
    Engine::Text* text = Kit::Label(card, "GameLeft", "", 44, Kit::Soft(), {0, y}, {800, 60});
    // Only exactly 1 takes the singular term; 0 reads "0 games left".
    if (left == 1)
        Common::LocalizedText::Bind(text, "Tournament/OneGameLeft", "1 game left");
    else
        Common::LocalizedText::Bind(text, "Tournament/GamesLeft", "{count} games left",
                                    {{"count", std::to_string(left)}});
}

void PlayVersusSound() {
    if (const Common::Sound* sound = SoundsList::Instance().SNDVersus())
        sound->Play();
}

// A player as the road draws him: avatar, name and one checkbox per game of the round.
void DrawUser(Engine::SceneObject* card, const char* name, glm::vec2 centre, bool mirrored,
              const IReadOnlyTournamentUser& user, int gameToPlay, bool ahead) {
    TournamentRoadUserView* view =
        TournamentRoadViewTemplate::BuildUserView(card, name, centre.x, mirrored, user.IsLocalUser());
    // The builder is given only the horizontal position, so the full centre is set afterwards to
    // place the view at its height on the card.
    view->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(centre);
    view->UpdateView(&user, gameToPlay, mirrored, false, ahead);
}

} // namespace

// English names, used when no translation is found. A type without a name here, such as None,
// falls back to its ToString text.
std::string TournamentGameScreenIntro::RoundNameFallback(TournamentRoundType type) {
    switch (type) {
        case TournamentRoundType::Qualification:
            return "Qualification";
        case TournamentRoundType::Quarter:
            return "Quarter-final";
        case TournamentRoundType::Semi:
            return "Semi-final";
        case TournamentRoundType::Final:
            return "Final";
        default:
            return ToString(type);
    }
}

std::string TournamentGameScreenIntro::RoundName(TournamentRoundType type) {
    return Common::LocalizedText::Translate("RoundType" + ToString(type), RoundNameFallback(type));
}

// Shows the round's name and the game counter, with no scores and, unlike the two full intros, no
// versus sound. The returned component is destroyed when Run ends, so a caller that keeps it needs
// a weak reference.
TournamentGameScreenIntro* TournamentGameScreenIntro::PlayBanner(Engine::SceneObject* parent,
                                                                 TournamentRoundType type, int gameToPlay,
                                                                 int currentGame) {
    Engine::SceneObject* root = Overlay(parent, BANNER_NAME, {860, 300});
    Engine::SceneObject* card = root->FindChild("Card");
    RoundLabel(card, "RoundType", type, 64, {0, 60}, {800, 90});
    Kit::Label(card, "GameCounter", fmt::format("{0}/{1}", currentGame, gameToPlay), 96,
               Engine::Color::White(), {0, -50}, {800, 120}, true);
    auto* intro = root->AddComponent<TournamentGameScreenIntro>();
    intro->Run().Forget();
    return intro;
}

// The non-local user of a qualification matchup supplies the score to reach. If the local user is
// not found, the card keeps only its title, but the intro still sounds and runs.
TournamentGameScreenIntro* TournamentGameScreenIntro::PlayQualification(
    Engine::SceneObject* parent, int gameToPlay, const IReadOnlyTournamentMatchup& matchup) {
    Engine::SceneObject* root = Overlay(parent, INTRO_NAME, {900, 620});
    Engine::SceneObject* card = root->FindChild("Card");
    RoundLabel(card, "Title", TournamentRoundType::Qualification, 70, {0, 220}, {840, 100});
    const IReadOnlyTournamentUser* local = nullptr;
    if (matchup.TryGetLocalUser(local) && local != nullptr) {
        const int target = matchup.GetNonLocalUser().TotalScore();
        // Reaching the target exactly counts as ahead: 120 of 120 does, 119 does not.
        DrawUser(card, "LocalUser", {0, 90}, false, *local, gameToPlay, local->PreviousSeenScore() >= target);
        Kit::Label(card, "Score", fmt::format("{0}/{1}", local->PreviousSeenScore(), target), 56, Kit::Soft(),
                   {0, 0}, {520, 70}, true);
        Kit::Bar(card, "ProgressBar", {0, -100}, {760, 44}, Kit::Gold())
            ->SetFillAmount(TournamentMatchupViewTools::Fill(local->PreviousSeenScore(), target));
        // With 3 games in the round and 1 played, this gives 2 games left.
        GamesLeftLabel(card, gameToPlay - local->PlayedGameAmount(), -200);
    }
    auto* intro = root->AddComponent<TournamentGameScreenIntro>();
    PlayVersusSound();
    intro->Run().Forget();
    return intro;
}

// Draws both players and the versus bar only when both are found; otherwise the card shows just
// the round's name and still plays through.
TournamentGameScreenIntro* TournamentGameScreenIntro::PlayMatchup(Engine::SceneObject* parent, int gameToPlay,
                                                                  const IReadOnlyTournamentMatchup& matchup,
                                                                  TournamentRoundType type) {
    Engine::SceneObject* root = Overlay(parent, INTRO_NAME, {900, 620});
    Engine::SceneObject* card = root->FindChild("Card");
    RoundLabel(card, "RoundType", type, 70, {0, 220}, {840, 100});
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (matchup.TryGetLocalUserAndOpponent(local, opponent) && local != nullptr && opponent != nullptr) {
        // A tie goes to the local player: at 50 each he is drawn ahead and the opponent is not, so
        // exactly one side leads.
        const bool ahead = local->PreviousSeenScore() >= opponent->PreviousSeenScore();
        DrawUser(card, "LocalUser", {-222, 60}, false, *local, gameToPlay, ahead);
        DrawUser(card, "Opponent", {222, 60}, true, *opponent, gameToPlay, !ahead);
        Common::LocalizedText::Localize(
            Kit::Label(card, "Versus", "VS", 64, Kit::Gold(), {0, 140}, {200, 80}, true), "Versus");
        // The track carries the opponent's colour and the fill the player's, so whatever the fill
        // leaves uncovered reads as the opponent's share.
        Engine::Image* track = Kit::Panel(card, "VersusBar", {0, -120}, {760, 52}, Kit::Opponent(), 26);
        Engine::SceneObject* fillObject = Engine::UIFactory::CreateObject("Fill", &track->Owner());
        auto* fill = fillObject->GetComponent<Engine::RectTransform>();
        fill->SetPivot({0, 0.5f});
        // The fill is sized by its anchors alone: with a zero size delta it spans exactly from the
        // left edge to the anchor maximum. On this 760 wide track, a maximum of 0.5 across makes
        // it 380 wide. ComputeAnchorMax takes the opponent's score first, then the player's.
        fill->SetAnchors({0, 0}, TournamentMatchupViewTools::ComputeAnchorMax(
                                     opponent->PreviousSeenScore(), local->PreviousSeenScore(), 0.12f));
        fill->SetSizeDelta({0, 0});
        Engine::UIFactory::AddImage(fillObject, Kit::Player(), 26)->raycastTarget = false;
        Kit::Label(&track->Owner(), "LocalScore", std::to_string(local->PreviousSeenScore()), 36,
                   Engine::Color::White(), {-320, 0}, {120, 52}, true);
        Kit::Label(&track->Owner(), "OpponentScore", std::to_string(opponent->PreviousSeenScore()), 36,
                   Engine::Color::White(), {320, 0}, {120, 52}, true);
        GamesLeftLabel(card, gameToPlay - local->PlayedGameAmount(), -220);
    }
    auto* intro = root->AddComponent<TournamentGameScreenIntro>();
    PlayVersusSound();
    intro->Run().Forget();
    return intro;
}

// Relies on the canvas group that Overlay puts on the same object. The group and the intro are
// held weakly because either may go away while the coroutine waits.
Engine::Task<void> TournamentGameScreenIntro::Run() {
    Engine::WeakRef<TournamentGameScreenIntro> self(this);
    Engine::WeakRef<Engine::CanvasGroup> group(Owner().GetComponent<Engine::CanvasGroup>());
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    auto fade = [group](float alpha) {
        if (auto* g = group.Get())
            g->alpha = alpha;
    };
    try {
        co_await TournamentTimeline::Ratio(OPEN_SECONDS, token, [&](float r) { fade(r); });
        co_await Engine::Delay(HOLD_SECONDS, token);
        // Runs the same ramp backwards: at a ratio of 0.25 the alpha is 0.75.
        co_await TournamentTimeline::Ratio(OPEN_SECONDS, token, [&](float r) { fade(1.0f - r); });
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled run leaves at once and does not destroy the overlay itself.
        co_return;
    }
    // Destroying the owner removes the whole overlay, this component included, so nothing may
    // touch the intro after this.
    if (auto* intro = self.Get())
        Engine::SceneObject::Destroy(&intro->Owner());
}

} // namespace Quorvanel::Zolto
