/*
 * Builds the object trees of the event screens in code and fills the public references of the
 * views placed on them. CollectivePage assembles the progress view, the contributors list and the
 * tutorial; ShopPage assembles the wallet and the scrolling grid that EventShopView fills with
 * cards. Both put their view on the page and the visible parts in a Content child, then let
 * WireLoading hide that child. Some parts are found again by object name, so those names are part
 * of the contract between the builders.
 */
#include "game/events/views/EventViewTemplates.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UITweens.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/ProgressBar.h"
#include "framework/tools/ObjectTemplate.h"
#include "framework/ui/Highlighter.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "game/events/LastJoinUserView.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/UpdateMaterialRendererWithEventDesign.h"
#include "game/events/UserRankWithAddedScoreView.h"
#include "game/events/views/EventCollectiveProgressView.h"
#include "game/events/views/EventContributorsListAdapter.h"
#include "game/events/views/EventLastNewsView.h"
#include "game/events/views/EventPageSnapper.h"
#include "game/events/views/EventProgressView.h"
#include "game/events/views/EventShopView.h"
#include "game/events/views/EventStageRewardAnim.h"
#include "game/events/views/EventViewKit.h"
#include "game/events/views/EventsTutorialManager.h"
#include "game/leagues/views/LeagueViewKit.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/Wallet.h"
#include "game/tournament/screens/TournamentUiKit.h"

namespace Quorvanel::Zolto {

namespace {

using Kit = EventViewKit;
using Engine::WeakRef;

// The empty path makes the curves act on the object that plays the clip. The scale runs linearly
// in x and y: from 0.9 to 1.15 over 0.35, it is 1.025 halfway through.
Engine::AnimationClipPtr ScaleClip(const char* name, float from, float to, float length) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->AddCurve("", "localScale.x", Engine::AnimationCurve::Linear(0, from, length, to));
    clip->AddCurve("", "localScale.y", Engine::AnimationCurve::Linear(0, from, length, to));
    return clip;
}

EventStageRewardAnim* RewardHolder(Engine::SceneObject* parent, EventProgressView* view, glm::vec2 centre) {
    // A corner radius of 95 on a 190 square makes the halo a circle. CollectivePage finds this
    // object by the name "StageReward".
    Engine::Image* halo = Kit::Panel(parent, "StageReward", centre, {190, 190}, Kit::Card(), 95);
    Engine::SceneObject* holder = &halo->Owner();
    // Avatar, dice skin and plain image are all built at the same centre, one for each form the
    // reward can take, and the progress view receives a reference to each.
    view->rewardAvatarView = WeakRef<SimpleAvatarView>(Kit::AvatarView(holder, "Avatar", {0, 0}, 150));
    view->rewardDiceSkinView =
        WeakRef<SimpleDiceSkinView>(Kit::DiceSkinView(holder, "DiceSkin", {0, 0}, 130));
    Engine::SceneObject* other = Kit::Box(holder, "Other", {0, 0}, {150, 150});
    Engine::Image* otherImage = Engine::UIFactory::AddImage(other, Engine::Color::White());
    otherImage->preserveAspect = true;
    otherImage->raycastTarget = false;
    view->otherRewardImage = WeakRef<Engine::Image>(otherImage);
    auto* anim = holder->AddComponent<EventStageRewardAnim>();
    // Equal ends make this a fixed pose at 0.9. The locking clip below also ends at 0.9, so going
    // on to this pose causes no jump.
    anim->lockedState = ScaleClip("Locked", 0.9f, 0.9f, 0.0f);
    anim->becomingUnlockedTransition = ScaleClip("Unlocking", 0.9f, 1.15f, 0.35f);
    anim->becomingLockedTransition = ScaleClip("Locking", 0.4f, 0.9f, 0.35f);
    return anim;
}

// `field` is the tutorial manager's own reference, filled here so that the manager can reach this
// step's bubble.
void TutorialStep(Engine::SceneObject* root, const char* name, const char* term, const char* text,
                  glm::vec2 centre, WeakRef<Engine::SceneObject>& field) {
    Engine::Image* bubble = Kit::Panel(root, name, centre, {860, 220}, Engine::Color::White(), 36);
    Common::LocalizedText::Localize(
        Kit::Label(&bubble->Owner(), "Text", text, 38, Kit::Deep(), {0, 0}, {800, 190}, true), term);
    field = WeakRef<Engine::SceneObject>(&bubble->Owner());
}

EventsTutorialManager* Tutorial(Engine::SceneObject* page, Engine::SceneObject* bar,
                                Engine::SceneObject* missions) {
    Engine::SceneObject* root = Engine::UIFactory::CreateStretched("EventsTutorial", page);
    auto* tutorial = root->AddComponent<EventsTutorialManager>();
    // The highlighter is created before the bubbles and the button, so they are drawn over its
    // veil.
    Engine::SceneObject* overlay = Engine::UIFactory::CreateObject("Highlighter", root);
    overlay->GetComponent<Engine::RectTransform>()->SetSizeDelta({3000, 4000});
    auto* highlighter = overlay->AddComponent<Common::Highlighter>();
    highlighter->color = UiTheme::Veil();
    tutorial->tutorialHighlighter = WeakRef<Common::Highlighter>(highlighter);
    // On the collective page the bar spans y 195 to 265 and the contributors box -620 to 40. This
    // bubble spans -150 to 70, below the bar; the next one spans 150 to 370, above the
    // contributors box. Moving those parts means moving the bubbles too.
    TutorialStep(root, "CollectiveProgressTutorial", "Events/Tutorial/CollectiveProgress",
                 "Every player adds points to the same bar. Complete the stages together to unlock rewards!",
                 {0, -40}, tutorial->collectiveProgressTutorial);
    TutorialStep(root, "EventPointsTutorial", "Events/Tutorial/EventPoints",
                 "Win matches and complete event missions to earn event points, then spend them in the shop.",
                 {0, 260}, tutorial->eventPointsTutorial);
    tutorial->tutorialNextButton = WeakRef<Engine::Button>(Common::LocalizedText::Localize(
        Kit::Button(root, "NextButton", "Next", Kit::Play(), {0, -520}, {320, 110}), "Events/TutorialNext"));
    // These two belong to the page, not to the tutorial. CollectivePage passes its progress bar
    // group and its contributors box.
    tutorial->collectiveProgressBarGroup = WeakRef<Engine::SceneObject>(bar);
    tutorial->missionViewsGroup = WeakRef<Engine::SceneObject>(missions);
    // Hidden last, once the steps and references are in place; the tutorial stays out of sight
    // until something activates it.
    root->SetActive(false);
    return tutorial;
}

} // namespace

std::shared_ptr<const Engine::AnimatorController> EventViewTemplates::TabController() {
    // Built once, on the first call, and then shared by the tabs. It is handed out as const
    // because a change would reach each tab that uses it.
    static const auto controller = [] {
        auto built = std::make_shared<Engine::AnimatorController>("EventTab");
        built->AddBool(DISABLED_BOOL).AddBool(WIGGLE_LOOP_BOOL).AddTrigger(WIGGLE_TRIGGER);
        return std::shared_ptr<const Engine::AnimatorController>(built);
    }();
    return controller;
}

void EventViewTemplates::Wiggle(Engine::SceneObject& object) {
    // The animator is optional: an object without one still gets the scale punch below.
    if (auto* animator = object.GetComponent<Engine::Animator>())
        animator->SetTrigger(WIGGLE_TRIGGER);
    Engine::UITweens::PunchScale(object, {0.25f, 0.25f, 0}, 0.6f);
}

Engine::Button* EventViewTemplates::Tab(Engine::SceneObject* parent, const std::string& name,
                                        const std::string& label, glm::vec2 centre) {
    Engine::Button* tab = Kit::Button(parent, name, label, Kit::Card(), centre, {420, 100}, 40);
    tab->Owner().AddComponent<Engine::Animator>()->SetController(TabController());
    return tab;
}

// ProgressView calls this first, because its checkbox handler refers to the template by name.
void EventViewTemplates::RegisterParts() { TournamentUiKit::RegisterCheckboxTemplate(); }

// The parts are stacked inside a height of 470, from 235 down to -235: checkboxes 166 to 214,
// reward -50 to 140, bar -135 to -65, player count -205 to -155. A change to one size or centre
// has to respect its neighbours.
EventProgressView* EventViewTemplates::ProgressView(Engine::SceneObject* parent, glm::vec2 centre) {
    RegisterParts();
    Engine::SceneObject* root = Kit::Box(parent, "ProgressView", centre, {940, 470});
    Kit::Panel(root, "Background", {0, 0}, {940, 470}, Kit::Card().WithAlpha(0.6f), 40);
    Engine::SceneObject* row = Kit::Box(root, "Checkboxes", {0, 190}, {760, 48});
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    auto* checkboxes = row->AddComponent<Common::ProgressCheckboxesHandler>();
    checkboxes->progressCheckboxTemplate =
        std::make_shared<Common::ObjectTemplate>(TournamentUiKit::CHECKBOX_TEMPLATE);
    auto* view = root->AddComponent<EventProgressView>();
    view->progressCheckboxesHandler = WeakRef<Common::ProgressCheckboxesHandler>(checkboxes);
    view->eventStageRewardAnim = WeakRef<EventStageRewardAnim>(RewardHolder(root, view, {0, 45}));
    // CollectivePage looks this group up by the name "CollectiveProgressBar" to give it to the
    // tutorial.
    Engine::SceneObject* barGroup = Kit::Box(root, "CollectiveProgressBar", {0, -100}, {820, 70});
    Engine::Image* fill = TournamentUiKit::Bar(barGroup, "Bar", {0, 0}, {820, 64}, Kit::Gold());
    auto* bar = barGroup->AddComponent<Common::ProgressBar>();
    bar->bar = fill;
    view->collectiveProgressBar = WeakRef<Common::ProgressBar>(bar);
    view->collectiveProgressBarText = WeakRef<Engine::Text>(
        Kit::Label(barGroup, "Counter", "", 38, Engine::Color::White(), {0, 0}, {800, 64}, true));
    // The attractor is the bar group's own rectangle, while the emitter below shares the reward's
    // centre, {0, 45}.
    view->eventPointParticleAttractor =
        WeakRef<Engine::RectTransform>(barGroup->GetComponent<Engine::RectTransform>());
    view->activePlayersAmountText =
        WeakRef<Engine::Text>(Kit::Label(root, "ActivePlayers", "", 34, Kit::Soft(), {0, -180}, {820, 50}));
    Engine::SceneObject* emitter = Kit::Box(root, "EventPointParticles", {0, 45}, {10, 10});
    auto* particles = emitter->AddComponent<Engine::UIParticleSystem>();
    particles->colors = {Kit::Gold(), Engine::Color(1.0f, 0.55f, 0.9f, 1)};
    particles->travelDuration = 0.5f;
    particles->travelStagger = 0.02f;
    // The emitter lies over the reward, which CollectivePage turns into a button, so it must not
    // take the touches.
    particles->raycastTarget = false;
    // the particles take the running event's point image
    emitter->AddComponent<UpdateMaterialRendererWithEventDesign>()->eventSpriteType =
        EventSpriteType::EventPoint;
    view->eventPointParticleSystem = WeakRef<Engine::UIParticleSystem>(particles);
    return view;
}

// Two halves of 450 share the 940 strip: the last joiner spans x -460 to -10, the last scorer 10
// to 460. The scorer's name box is 260 wide instead of 340 to make room for the added score.
EventLastNewsView* EventViewTemplates::LastNews(Engine::SceneObject* parent, glm::vec2 centre) {
    Engine::Image* strip = Kit::Panel(parent, "LastNews", centre, {940, 110}, UiTheme::Shade(), 30);
    Engine::SceneObject* root = &strip->Owner();
    auto* news = root->AddComponent<EventLastNewsView>();
    Engine::SceneObject* joined = Kit::Box(root, "LastJoinUser", {-235, 0}, {450, 100});
    auto* joinView = joined->AddComponent<LastJoinUserView>();
    joinView->avatarImage = WeakRef<Engine::Image>(Kit::Avatar(joined, {-180, 0}, 76));
    joinView->displayNameText =
        WeakRef<Engine::Text>(Kit::Label(joined, "Name", "", 30, Engine::Color::White(), {50, 0}, {340, 90}));
    news->lastJoinUserView = WeakRef<LastJoinUserView>(joinView);
    Engine::SceneObject* added = Kit::Box(root, "LastAddedPointUser", {235, 0}, {450, 100});
    auto* addedView = added->AddComponent<UserRankWithAddedScoreView>();
    addedView->avatarImage = WeakRef<Engine::Image>(Kit::Avatar(added, {-180, 0}, 76));
    addedView->displayNameText =
        WeakRef<Engine::Text>(Kit::Label(added, "Name", "", 30, Engine::Color::White(), {10, 0}, {260, 90}));
    addedView->addedScoreText = WeakRef<Engine::Text>(
        Kit::Label(added, "AddedScore", "", 32, Kit::Gold(), {180, 0}, {100, 90}, true));
    news->lastAddedPointUserView = WeakRef<UserRankWithAddedScoreView>(addedView);
    // The strip starts hidden, as its names and score are still empty.
    root->SetActive(false);
    return news;
}

EventPageSnapper* EventViewTemplates::Pages(Engine::SceneObject* area) {
    // An invisible surface under the pages, so a swipe anywhere over them reaches the snapper.
    Engine::UIFactory::AddImage(area, Engine::Color::Clear());
    auto* snapper = area->AddComponent<EventPageSnapper>();
    // The order sets the page numbers: the event page comes first, the shop page second. Both are
    // children of the snapper's object, which is how EventShopView finds the snapper among its
    // parents.
    snapper->pages.emplace_back(Engine::UIFactory::CreateStretched("EventPage", area));
    snapper->pages.emplace_back(Engine::UIFactory::CreateStretched("ShopPage", area));
    return snapper;
}

// Expects the content to be complete, since it ends by hiding it. Message and content both start
// hidden, so neither shows until a loading state is set.
void EventViewTemplates::WireLoading(LoadingStateDisplay& loading, Engine::SceneObject* page,
                                     Engine::SceneObject* content) {
    Engine::Text* message = Kit::Label(page, "LoadingMessage", "", 44, Kit::Soft(), {0, 0}, {860, 200}, true);
    Engine::SceneObject* holder = message->Owner().Parent();
    holder->SetActive(false);
    loading.loadingMessage = WeakRef<Engine::Text>(message);
    // The same holder is in the loading and the failed lists, so one message object serves both
    // states, while the content belongs to the loaded state.
    loading.gameObjectsToShowWhenStateIsLoading.emplace_back(holder);
    loading.gameObjectsToShowWhenStateIsLoadingFailed.emplace_back(holder);
    loading.gameObjectsToShowWhenStateIsLoaded.emplace_back(content);
    content->SetActive(false);
}

EventCollectiveProgressView* EventViewTemplates::CollectivePage(Engine::SceneObject* page) {
    Engine::SceneObject* content = Engine::UIFactory::CreateStretched("Content", page);
    // The view goes on the page and not on the content, so it stays active while WireLoading keeps
    // the content hidden.
    auto* view = page->AddComponent<EventCollectiveProgressView>();
    EventProgressView* progress = ProgressView(content, {0, 330});
    view->eventProgressView = WeakRef<EventProgressView>(progress);
    // The reward is looked up by the name given in RewardHolder and becomes a button here, so a
    // progress view built elsewhere has a reward that cannot be pressed.
    if (auto* reward = progress->Owner().FindChild("StageReward")) {
        auto* button = reward->AddComponent<Engine::Button>();
        view->stageRewardButton = WeakRef<Engine::Button>(button);
    }
    // The box spans y -620 to 40 and the progress view above it 95 to 565, which leaves a gap of
    // 55. Inside the box, the list reaches up to 240 and the title starts at 260.
    Engine::SceneObject* layout = Kit::Box(content, "Contributors", {0, -290}, {940, 660});
    Kit::Panel(layout, "Background", {0, 0}, {940, 660}, Engine::Color(0, 0, 0, 0.2f), 30);
    Common::LocalizedText::Localize(
        Kit::Label(layout, "Title", "Contributors", 40, Kit::Gold(), {0, 290}, {900, 60}, true),
        "Events/Contributors");
    Engine::SceneObject* listArea = Kit::Box(layout, "ListArea", {0, -40}, {920, 560});
    view->eventContributorsListAdapter =
        WeakRef<EventContributorsListAdapter>(EventContributorsListAdapter::Create(listArea));
    view->osaLayoutGroup = WeakRef<Engine::SceneObject>(layout);
    Engine::SceneObject* barGroup = progress->Owner().FindChild("CollectiveProgressBar");
    // The tutorial hangs on the page, beside the content, so the loading states do not switch it.
    view->eventsTutorial = WeakRef<EventsTutorialManager>(Tutorial(page, barGroup, layout));
    WireLoading(view->loading, page, content);
    return view;
}

EventShopView* EventViewTemplates::ShopPage(Engine::SceneObject* page) {
    Engine::SceneObject* content = Engine::UIFactory::CreateStretched("Content", page);
    // It has to be on the page object itself: EventShopView compares the snapper's page object
    // with its own owner to know when it comes into view.
    auto* shop = page->AddComponent<EventShopView>();
    Engine::Image* walletBack =
        Kit::Panel(content, "EventPointsWallet", {0, 500}, {360, 90}, UiTheme::Shade(), 45);
    auto* wallet = walletBack->Owner().AddComponent<Wallet>();
    wallet->consumableType = Consumable::EventPoint;
    wallet->amountText = WeakRef<Engine::Text>(
        Kit::Label(&walletBack->Owner(), "Amount", "0", 44, Kit::Gold(), {0, 0}, {340, 80}, true));
    Kit::DressEventPointIcons(*wallet->amountText);
    shop->eventPointsWallet = WeakRef<Wallet>(wallet);
    // The list spans y -560 to 440 and the wallet 455 to 545, so the two do not overlap.
    Engine::SceneObject* area = Kit::Box(content, "Packs", {0, -60}, {940, 1000});
    Engine::ScrollRect* scroll = LeagueViewKit::AddScrollView(area, "PackList");
    Engine::SceneObject* packs = &scroll->Content()->Owner();
    auto* grid = packs->AddComponent<Engine::GridLayoutGroup>();
    // The cell equals the card size in EventShopPackView::Create. Two columns and one gap take 440
    // + 30 + 440 = 910, within the area's 940.
    grid->cellSize = {440, 520};
    grid->spacing = {30, 30};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = Engine::TextAnchor::UpperCenter;
    // The content grows with its rows, which is what gives the list something to scroll. Five
    // packs make three rows, 3 * 520 + 2 * 30 = 1620 high in an area of 1000.
    packs->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    // DrawLoaded creates the cards under this object. Without it they would go straight under the
    // page, outside the grid and the scrolling.
    shop->shopPacksParent = WeakRef<Engine::SceneObject>(packs);
    WireLoading(shop->loading, page, content);
    return shop;
}

} // namespace Quorvanel::Zolto
