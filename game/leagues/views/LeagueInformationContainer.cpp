/*
 * Builds and fills a league card, and opens the list of leagues when it is tapped. Create lays out
 * the parts and hands the component weak references to them; Initialize then sets text, pictures,
 * timer and chest from the league's settings and stores the player's information. Start attaches
 * the tap handler, and ButtonOnClick works from that stored copy, so a tap opens the list only
 * after an Initialize call with information.
 */
#include "game/leagues/views/LeagueInformationContainer.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/leagues/views/AllLeaguesPopup.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {
namespace {

std::string UpperCase(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

LeagueInformationContainer* LeagueInformationContainer::Create(Engine::SceneObject* parent,
                                                               const std::string& name, glm::vec2 centre,
                                                               float width) {
    using Kit = LeagueViewKit;
    auto* object = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(object, centre, {width, HEIGHT});
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* backgroundObject = Engine::UIFactory::CreateStretched("Background", object);
    auto* backgroundImage = Engine::UIFactory::AddImage(backgroundObject, Kit::Card(), 40);
    auto* veil = Kit::Inset(object, "Veil", 8);
    Engine::UIFactory::AddImage(veil, Engine::Color(0.05f, 0.12f, 0.25f, 0.55f), 34);
    auto* buttonComponent = object->AddComponent<Engine::Button>();
    auto* badge = LeagueArt::AddBadge(object, "Icon", 190);
    Kit::Place(&badge->Owner(), {0, 0.5f}, {130, 10}, {190, 190});
    auto* indicator = Kit::Place(Engine::UIFactory::CreateObject("RankIndicator", object), {0, 0.5f},
                                 {130, -125}, {170, 46});
    Engine::UIFactory::AddImage(indicator, Kit::Gold(), 23);
    Common::LocalizedText::Localize(
        Kit::AddLabel(indicator, "Text", "YOU", 30, UiTheme::Ink(), {0.5f, 0.5f}, {0, 0}, {170, 46}, true),
        "Leagues/YouBadge");
    // Text runs between the badge and the chest. At width 1000 it is 480 wide and centred at 250 +
    // 240 = 490, so it spans 250 to 730; the badge ends at 225 and the chest starts at 785. The
    // width must stay above 520 for any text space to remain.
    auto* titleText = Kit::AddLabel(object, "Title", "", 58, Engine::Color::White(), {0, 0.5f},
                                    {250 + (width - 520) / 2, 110}, {width - 520, 80}, true,
                                    Engine::TextAnchor::MiddleLeft);
    auto* descriptionText =
        Kit::AddLabel(object, "Description", "", 32, Kit::Soft(), {0, 0.5f}, {250 + (width - 520) / 2, 15},
                      {width - 520, 110}, false, Engine::TextAnchor::MiddleLeft);
    auto* timerObject = Kit::Place(Engine::UIFactory::CreateObject("Timer", object), {0, 0.5f},
                                   {250 + (width - 520) / 2, -105}, {width - 520, 60});
    Engine::UIFactory::AddImage(timerObject, UiTheme::Shade(), 30);
    auto* timerView = LeagueTimer::Create(timerObject, "LeagueTimer", 30, Engine::Color::White());
    auto* chest = ChestWithPopup::Create(object, "Chest", {0, 0}, {170, 150});
    // The chest was created at {0, 0} and is anchored to the right edge here, so it keeps its
    // distance from that edge at any width.
    Kit::Place(&chest->Owner(), {1, 0.5f}, {-130, 0}, {170, 150});
    auto* card = object->AddComponent<LeagueInformationContainer>();
    card->icon = Engine::WeakRef<Engine::Image>(badge);
    card->background = Engine::WeakRef<Engine::Image>(backgroundImage);
    card->title = Engine::WeakRef<Engine::Text>(titleText);
    card->description = Engine::WeakRef<Engine::Text>(descriptionText);
    card->timer = Engine::WeakRef<LeagueTimer>(timerView);
    card->button = Engine::WeakRef<Engine::Button>(buttonComponent);
    card->timerContainer = Engine::WeakRef<Engine::SceneObject>(timerObject);
    card->chestWithPopup = Engine::WeakRef<ChestWithPopup>(chest);
    card->rankIndicator = Engine::WeakRef<Engine::SceneObject>(indicator);
    card->canvasGroup = Engine::WeakRef<Engine::CanvasGroup>(group);
    return card;
}

void LeagueInformationContainer::Initialize(const LeagueRemoteSetting& league,
                                            const std::optional<MyLeagueInformation>& information,
                                            bool showTimer, bool isInteractable, bool showRankIndicator,
                                            bool showDescription, bool showChestOpen) {
    if (auto* tap = button.Get())
        tap->SetInteractable(isInteractable);
    // The function given to Bind copies the id and name, as it may run after the caller's `league`
    // is gone.
    if (auto* text = title.Get())
        Common::LocalizedText::Bind(text, [id = league.id, name = league.name] {
            return UpperCase(Common::LocalizedText::Translate("Leagues/Name/" + id, name));
        });
    if (auto* text = description.Get()) {
        text->Owner().SetActive(showDescription);
        if (showDescription) {
            // No crown goal, or a goal of 0, means the final league: a value of 120 picks the
            // non-final text with "120" filled in, a missing one the other text.
            const int crowns = league.totalCrownsForNextLeague.value_or(0);
            if (crowns > 0)
                Common::LocalizedText::Bind(text, "Leagues/NonFinalLeagueDescription", league.description,
                                            {{"crowns", std::to_string(crowns)}});
            else
                Common::LocalizedText::Bind(text, "Leagues/FinalLeagueDescription", league.description);
        }
    }
    LeagueArt::Apply(icon.Get(), league.id);
    if (auto* image = background.Get()) {
        // Without a background picture the image is left as it is; the icon above falls back to a
        // colour instead.
        if (Engine::SpritePtr sprite = LeagueArt::Sprite(league.id + "_bg")) {
            image->sprite = std::move(sprite);
            image->color = Engine::Color::White();
        }
    }
    // The timer gets its data from the information, so it cannot be shown without it. The check
    // comes after the text and pictures are already set.
    if (showTimer && !information)
        throw Engine::ArgumentException(
            "You need to provide a MyLeagueInformation if you want to show the timer");
    if (information)
        if (auto* countdown = timer.Get())
            countdown->SetMyLeagueInformation(*information);
    if (auto* container = timerContainer.Get())
        container->SetActive(showTimer);
    if (auto* indicator = rankIndicator.Get())
        indicator->SetActive(showRankIndicator);
    if (auto* chest = chestWithPopup.Get()) {
        std::vector<Common::Reward> rewards;
        // The chest shows the rewards of the first rank entry; with no entries an empty list is
        // still passed on to SetRewards.
        if (!league.rankRewardSettings.empty())
            rewards =
                Common::RewardsManager::Instance().ParseRewards(league.rankRewardSettings.front().rewards);
        chest->SetRewards(std::move(rewards));
        chest->SetSprites(LeagueArt::Sprite("bottom_chest_" + league.chestType),
                          LeagueArt::Sprite("top_chest_" + league.chestType));
        if (showChestOpen)
            chest->RemoveTop();
        else
            chest->ShowTop();
    }
    // Stores nullopt too, so filling the card again without information also stops taps from
    // opening the popup.
    myLeagueInformation_ = information;
}

void LeagueInformationContainer::SetAlpha(float alpha) {
    if (auto* group = canvasGroup.Get())
        group->alpha = alpha;
}

void LeagueInformationContainer::Start() {
    // Attached whatever isInteractable was, so a later Initialize can turn tapping on without a
    // new subscription.
    if (auto* tap = button.Get())
        clickSubscription_ = tap->OnClick().Subscribe([this] { ButtonOnClick(); });
}

void LeagueInformationContainer::ButtonOnClick() {
    if (!myLeagueInformation_) {
        Common::Log::Warning(NO_INFORMATION_WARNING, &Owner());
        return;
    }
    auto* popup = Common::UIManager::AddPopup<AllLeaguesPopup>(AllLeaguesPopup::TEMPLATE_PATH);
    // Forget lets the handler return at once; nothing here waits for the popup to close.
    popup->Initialize(*myLeagueInformation_)->OpenAndWaitClose().Forget();
}

// The tap handler captures `this`, so it is released with the card.
void LeagueInformationContainer::OnDestroy() { clickSubscription_.Reset(); }

} // namespace Quorvanel::Zolto
