/*
 * Builds a popup that lists the league ladder as cards and scrolls to the player's own. The
 * template creates the panel and hands the popup weak references to its close button, scroll view
 * and card container. Initialize fills that container and remembers the card of the player's
 * league, and OnOpened animates the list towards that card. Initialize therefore has to run before
 * OnOpened for the list to be centred.
 */
#include "game/leagues/views/AllLeaguesPopup.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/ScrollRectTools.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>

namespace Quorvanel::Zolto {
namespace {

constexpr float CARD_WIDTH = 940;

} // namespace

void AllLeaguesPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        using Kit = LeagueViewKit;
        auto* popup = Common::UITemplates::BeginElement<AllLeaguesPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        Engine::UIFactory::AddImage(root, UiTheme::Veil());
        auto* panel = Engine::UIFactory::CreateObject("Panel", root);
        Engine::UIFactory::PlaceCentered(panel, {0, -20}, {1000, 1560});
        Engine::UIFactory::AddImage(panel, Kit::Deep(), 48);
        Common::LocalizedText::Localize(
            Kit::AddLabel(panel, "Title", "LEAGUES", 72, Kit::Gold(), {0.5f, 1}, {0, -80}, {900, 100}, true),
            "Leagues/AllLeaguesTitle");
        auto* listArea = Engine::UIFactory::CreateObject("List", panel);
        Engine::UIFactory::PlaceCentered(listArea, {0, -40}, {960, 1320});
        auto* scroll = Kit::AddScrollView(listArea, "Scroll");
        auto* close = Kit::AddButton(panel, "Close", "X", {0, 0}, {110, 110}, UiTheme::Coral(),
                                     Engine::Color::White(), 56);
        Kit::Place(&close->Owner(), {1, 1}, {-40, -40}, {110, 110});
        popup->closeButton = Engine::WeakRef<Engine::Button>(close);
        popup->scrollRect = Engine::WeakRef<Engine::ScrollRect>(scroll);
        popup->ranksContainer = Engine::WeakRef<Engine::SceneObject>(&scroll->Content()->Owner());
        return Common::UITemplates::Finish(popup);
    });
}

// Can be called again, as the old cards are removed first. Returns the popup even when its
// container is gone and nothing was built.
AllLeaguesPopup* AllLeaguesPopup::Initialize(const MyLeagueInformation& information) {
    Engine::SceneObject* container = ranksContainer.Get();
    if (container == nullptr)
        return this;
    // Counts down so that the indexes still to visit stay valid if a destroyed child leaves the
    // list at once.
    for (size_t i = container->ChildCount(); i-- > 0;)
        Engine::SceneObject::Destroy(container->GetChild(i));
    // Cleared with the old cards, so OnOpened does not scroll when the new ladder lacks the
    // player's league.
    currentLeagueCartridge = {};
    std::vector<LeagueRemoteSetting> leagues;
    // A broken ladder makes SortedLeagues throw; the error is logged and the popup opens with an
    // empty list.
    try {
        leagues = LeaguesManager::SortedLeagues();
    } catch (...) {
        Common::Log::Exception(std::current_exception(), &Owner());
    }
    // Stays -1 when the player's league is not on the ladder. No card is then marked as current,
    // and none counts as below it.
    int currentIndex = -1;
    for (size_t i = 0; i < leagues.size(); ++i)
        if (leagues[i].id == information.league.id)
            currentIndex = static_cast<int>(i);
    float top = CARD_GAP;
    // The ladder comes bottom league first, so walking it backwards puts the top league at the
    // top. With four leagues and the player at index 1, the cards appear as 3, 2, 1, 0; card 1 is
    // marked and only card 0 gets the last flag.
    for (int index = static_cast<int>(leagues.size()) - 1; index >= 0; --index) {
        auto* card = LeagueInformationContainer::Create(
            container, "League_" + leagues[static_cast<size_t>(index)].id, {0, 0}, CARD_WIDTH);
        LeagueViewKit::Place(&card->Owner(), {0.5f, 1}, {0, -top - LeagueInformationContainer::HEIGHT / 2},
                             {CARD_WIDTH, LeagueInformationContainer::HEIGHT});
        top += LeagueInformationContainer::HEIGHT + CARD_GAP;
        card->Initialize(leagues[static_cast<size_t>(index)], information, false, false,
                         index == currentIndex, index == currentIndex, index < currentIndex);
        if (index == currentIndex)
            currentLeagueCartridge = Engine::WeakRef<LeagueInformationContainer>(card);
    }
    // The content has to be as tall as the stacked cards for the list to scroll through them. Each
    // card adds its height and a gap after the first gap, so four cards give four heights plus 5 *
    // 24 = 120.
    container->GetComponent<Engine::RectTransform>()->SetSizeDelta({0, top});
    return this;
}

void AllLeaguesPopup::Start() {
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { Close(); });
}

void AllLeaguesPopup::OnOpened() {
    BasePopup::OnOpened();
    if (currentLeagueCartridge.Get() != nullptr)
        CenterScrollRectToTarget(currentLeagueCartridge).Forget();
}

Engine::Task<void> AllLeaguesPopup::CenterScrollRectToTarget(
    Engine::WeakRef<LeagueInformationContainer> target) {
    // Passed to every frame wait, because the loop reads scrollDuration and scrollRect from the
    // popup after each one.
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr || target.Get() == nullptr)
        co_return;
    auto& scrollTransform = *scroll->Owner().GetComponent<Engine::RectTransform>();
    const float start = scroll->VerticalNormalizedPosition();
    const float goal = std::clamp(Common::ScrollRectTools::GetItemPosition(
                                      *target->Owner().GetComponent<Engine::RectTransform>(), scrollTransform,
                                      *scroll->Viewport(), *scroll, *scroll->Content())
                                      .y,
                                  0.0f, 1.0f);
    float elapsed = 0;
    while (elapsed < scrollDuration) {
        const float x = std::clamp(elapsed / scrollDuration, 0.0f, 1.0f);
        // Eases out: the movement starts fast and slows towards the goal. Halfway through the
        // time, x = 0.5 gives 0.5 * 1.5 = 0.75 of the way, so a scroll from 1 to 0.2 is already at
        // 0.4.
        scroll->SetVerticalNormalizedPosition(start + (goal - start) * x * (2 - x));
        elapsed += static_cast<float>(Engine::Application::Instance().DeltaTime());
        co_await Engine::NextFrame(token);
        // The scroll view can be destroyed during the frame, so the pointer is fetched again
        // before its next use.
        scroll = scrollRect.Get();
        if (scroll == nullptr)
            co_return;
    }
    // The loop ends without a step at x = 1, so the exact goal is set here. With a duration of
    // zero this line is the whole move.
    scroll->SetVerticalNormalizedPosition(goal);
}

void AllLeaguesPopup::OnDestroy() {
    closeSubscription_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
