#include "engine/resources/Resources.h"
#include "engine/text/Icons.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/app/Consumable.h"
#include "game/debug/DebugButton.h"
#include "game/home/DiceBooster.h"
#include "game/home/ProfileButtonHandler.h"
#include "game/home/SettingsButtonHandler.h"
#include "game/home/screen/EmptyHomePage.h"
#include "game/home/screen/HomeInfosCarrousel.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/HomeScreen.h"
#include "game/home/screen/HomeScreenDice.h"
#include "game/home/screen/HomeTopBar.h"
#include "game/home/screen/PlayOnlineButtonHandler.h"
#include "game/home/screen/PlaySoloButtonHandler.h"
#include "game/home/screen/WholeRowsViewport.h"
#include "game/matchengine/ScreenFitter.h"
#include "game/missions/CompactMissionsContainer.h"
#include "game/news/MailboxButton.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/CurrencyParticleBurst.h"
#include "game/rewards/PlayCollectWalletRewardAnimation.h"
#include "game/rewards/RewardAnimationClips.h"
#include "game/rewards/Wallet.h"

#include <array>

// The home screen as built by code, laid out for the 1080 x 1920 reference of the UI root.
namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::UIFactory;

const Color NAVY(0.08f, 0.11f, 0.30f, 0.92f);
const Color PANEL(0.13f, 0.18f, 0.45f, 1.0f);
const Color GOLD(1.0f, 0.76f, 0.16f, 1.0f);
const Color PALE(0.82f, 0.87f, 1.0f, 1.0f);

RectTransform* Rect(SceneObject* object) { return object->GetComponent<RectTransform>(); }

// An object anchored on a band of its parent: anchors from min to max, inset by the offsets.
SceneObject* Band(const std::string& name, SceneObject* parent, glm::vec2 min, glm::vec2 max,
                  glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0}) {
    SceneObject* object = UIFactory::CreateObject(name, parent);
    RectTransform* rect = Rect(object);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return object;
}

// The wallets' pills at the top right: the icon at the left end, the amount, and room at the right end
// for the "+" that features put there (centred at PLUS_X), inside the window with a margin.
constexpr glm::vec2 COUNTER_SIZE{250, 76};
constexpr float COUNTERS_X = -24;

// A rounded pill with the consumable's icon (the picture the rewards and the game screen's wallets
// draw for it) and an amount that shrinks rather than reach the "+".
Engine::Text* Counter(SceneObject* parent, const std::string& name, glm::vec2 centre, const char* icon) {
    SceneObject* pill = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(pill, centre, COUNTER_SIZE);
    UIFactory::AddImage(pill, Color(0.03f, 0.05f, 0.18f, 0.85f), COUNTER_SIZE.y / 2);
    SceneObject* picture = UIFactory::CreateObject("Icon", pill);
    UIFactory::PlaceCentered(picture, {-88, 0}, {64, 64});
    auto* graphic = picture->AddComponent<RewardShapeGraphic>();
    graphic->SetLook(RewardShapeGraphic::LookForIcon(icon));
    graphic->raycastTarget = false;
    // from the icon's right end to the "+"'s left end, with a gap on each side
    return UiTheme::ShrinkToFit(UIFactory::CreateLabel(pill, "Amount", "0", 40, Color::White(), {8, 0},
                                                       {116, 70}, Engine::TextAnchor::MiddleCenter, true));
}

// Makes a top-bar counter the wallet of its consumable: it follows the held amount, and a reward
// collected on the home screen flies to it and counts it up (instead of a counter of its own).
void MakeWallet(Engine::Text* amount, Consumable consumable, SceneObject* screen) {
    SceneObject* pill = amount->Owner().Parent()->Parent();
    auto* wallet = pill->AddComponent<Wallet>();
    wallet->consumableType = consumable;
    wallet->amountText = Engine::WeakRef<Engine::Text>(amount);
    auto* animation = pill->AddComponent<PlayCollectWalletRewardAnimation>();
    animation->wallet = Engine::WeakRef<Wallet>(wallet);
    animation->_rewardType =
        consumable == Consumable::ExtraRoll ? CollectedRewardType::EXTRA_ROLL : CollectedRewardType::COIN;
    animation->bounceAnimation = RewardAnimationClips::CounterBounce();
    SceneObject* burstObject = UIFactory::CreateObject(pill->Name() + "Particles", screen);
    UIFactory::PlaceCentered(burstObject, {0, 0}, {1, 1});
    auto* burst = burstObject->AddComponent<CurrencyParticleBurst>();
    burst->look = RewardShapeGraphic::LookForIcon(consumable == Consumable::ExtraRoll ? "Icon_DiceBooster"
                                                                                      : "Icon_Coin");
    burst->particleSize = 56;
    burst->burstRadius = 160;
    if (SceneObject* icon = pill->FindChild("Icon"))
        burst->attractor = Engine::WeakRef<RectTransform>(Rect(icon));
    animation->currencyParticle = Engine::WeakRef<CurrencyParticleBurst>(burst);
}

HomeTopBar* BuildTopBar(SceneObject* screen) {
    SceneObject* bar = Band("TopBar", screen, {0, 1}, {1, 1}, {0, -230}, {0, 0});
    UIFactory::AddImage(bar, NAVY);
    auto* topBar = bar->AddComponent<HomeTopBar>();
    SceneObject* frame = UIFactory::CreateObject("AvatarFrame", bar);
    Rect(frame)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(frame)->SetSizeDelta({150, 150});
    Rect(frame)->SetAnchoredPosition({110, -10});
    frame->AddComponent<Engine::Button>()->SetTargetGraphic(UIFactory::AddImage(frame, GOLD, 75));
    frame->AddComponent<ProfileButtonHandler>();
    SceneObject* picture = UIFactory::CreateObject("Avatar", frame);
    UIFactory::PlaceCentered(picture, {0, 0}, {134, 134});
    topBar->avatar = Engine::WeakRef<Engine::Image>(UIFactory::AddImage(picture, Color::White(), 67));
    SceneObject* badge = UIFactory::CreateObject("LevelBadge", frame);
    UIFactory::PlaceCentered(badge, {52, -52}, {64, 64});
    UIFactory::AddImage(badge, Color(0.25f, 0.62f, 1.0f, 1.0f), 32);
    topBar->level = Engine::WeakRef<Engine::Text>(UIFactory::CreateLabel(
        badge, "Level", "1", 34, Color::White(), {0, 0}, {64, 64}, Engine::TextAnchor::MiddleCenter, true));
    SceneObject* info = UIFactory::CreateObject("Player", bar);
    Rect(info)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(info)->SetSizeDelta({360, 150});
    Rect(info)->SetAnchoredPosition({390, -10});
    topBar->playerName = Engine::WeakRef<Engine::Text>(
        UIFactory::CreateLabel(info, "Name", "Player", 44, Color::White(), {0, 30}, {360, 60},
                               Engine::TextAnchor::MiddleLeft, true));
    SceneObject* track = UIFactory::CreateObject("XpBar", info);
    UIFactory::PlaceCentered(track, {0, -36}, {340, 30});
    UIFactory::AddImage(track, UiTheme::Midnight(), 15);
    SceneObject* fillObject = UIFactory::CreateStretched("Fill", track);
    Engine::Image* fill = UIFactory::AddImage(fillObject, UiTheme::Success(), 15);
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    topBar->xpFill = Engine::WeakRef<Engine::Image>(fill);
    SceneObject* counters = Band("Wallet", bar, {1, 0}, {1, 1}, {-290, 0}, {0, 0});
    MakeWallet(Counter(counters, "Coins", {COUNTERS_X, 40}, "Icon_Coin"), Consumable::Coin, screen);
    Engine::Text* rolls = Counter(counters, "ExtraRolls", {COUNTERS_X, -50}, "Icon_DiceBooster");
    MakeWallet(rolls, Consumable::ExtraRoll, screen);
    UIFactory::PlaceCentered(DiceBooster::Build(rolls->Owner().Parent()->Parent()), {112, 0}, {64, 64});
    for (const auto& widget : HomePageContents::WalletWidgets())
        widget(counters);
    Engine::Button* settings = UIFactory::CreateButton(bar, "SettingsButton", "", PANEL, Color::White(), 48);
    Rect(&settings->Owner())->SetAnchors({1, 0.5f}, {1, 0.5f});
    Rect(&settings->Owner())->SetSizeDelta({110, 110});
    Rect(&settings->Owner())->SetAnchoredPosition({-370, -10});
    SceneObject* gear = UIFactory::CreateObject("Icon", &settings->Owner());
    UIFactory::PlaceCentered(gear, {0, 0}, {76, 76});
    Engine::Image* gearImage = UIFactory::AddImage(gear, Color::White());
    gearImage->sprite = Engine::Icons::Get("settings");
    gearImage->preserveAspect = true;
    gearImage->raycastTarget = false;
    settings->Owner().AddComponent<SettingsButtonHandler>();
    SceneObject* debug = DebugButton::Build(bar);
    Rect(debug)->SetAnchors({1, 0.5f}, {1, 0.5f});
    Rect(debug)->SetSizeDelta({84, 76});
    Rect(debug)->SetAnchoredPosition({-482, -10});
    return topBar;
}

// A page whose feature installed no content: its frame and title, loading nothing.
SceneObject* BuildEmptyPage(SceneObject* page, const std::string& term, const std::string& title) {
    page->AddComponent<EmptyHomePage>();
    SceneObject* card = UIFactory::CreateObject("Frame", page);
    Rect(card)->SetAnchors({0.06f, 0.05f}, {0.94f, 0.95f});
    Rect(card)->SetSizeDelta({0, 0});
    UIFactory::AddImage(card, Color(0.10f, 0.14f, 0.38f, 0.55f), 48);
    Engine::Text* heading = UIFactory::CreateLabel(card, "Title", title, 64, PALE, {0, 0}, {800, 100},
                                                   Engine::TextAnchor::MiddleCenter, true);
    Common::LocalizedText::Bind(heading, term, title);
    SceneObject* holder = heading->Owner().Parent();
    Rect(holder)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(holder)->SetAnchoredPosition({0, -90});
    return page;
}

// A page of a feature above the home screen: its installed content, else its empty frame.
SceneObject* BuildFeaturePage(SceneObject* content, BaseHomeScreen::Page kind, const std::string& name,
                              const std::string& title) {
    SceneObject* page = UIFactory::CreateObject(name, content);
    if (const HomePageContents::Builder* builder = HomePageContents::Find(kind))
        (*builder)(page);
    else
        BuildEmptyPage(page, "Home/Page/" + name, title);
    return page;
}

void AddDie(SceneObject* parent, const std::string& name, glm::vec2 centre, float size, float angle,
            std::initializer_list<glm::vec2> pips) {
    SceneObject* die = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(die, centre, {size, size});
    die->Transform().SetLocalEulerAngles({0, 0, angle});
    UIFactory::AddImage(die, UiTheme::Snow(), size * 0.18f);
    int index = 0;
    for (const glm::vec2 pip : pips) {
        SceneObject* dot = UIFactory::CreateObject("Pip" + std::to_string(index++), die);
        UIFactory::PlaceCentered(dot, pip * size, {size * 0.18f, size * 0.18f});
        UIFactory::AddImage(dot, UiTheme::Danger(), size * 0.09f);
    }
}

// The live missions between the dice and the Play button, one compact row each, in a list that scrolls
// when there are more rows than room.
SceneObject* BuildLiveObjectives(SceneObject* page) {
    SceneObject* panel = Band("LiveObjectives", page, {0.06f, 0.16f}, {0.94f, 0.60f});
    Engine::ScrollRect* scroll = Common::VerticalScrollView::MakeScrollable(panel);
    scroll->inertia = false;
    SceneObject* rows = &scroll->Content()->Owner();
    auto* layout = rows->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->spacing = 12;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    rows->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    rows->AddComponent<CompactMissionsContainer>();
    // at rest the band shows whole rows only
    auto* viewport = panel->AddComponent<WholeRowsViewport>();
    viewport->content = Engine::WeakRef<RectTransform>(Rect(rows));
    viewport->spacing = layout->spacing;
    return panel;
}

// Places an object by its centre, measured from the bottom centre of its parent.
void PlaceFromBottom(SceneObject* object, glm::vec2 centre, glm::vec2 size) {
    RectTransform* rect = Rect(object);
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
}

// The main page's controls in bands from the bottom up, so that every one can be reached and none covers
// another: the play row, the event button's row, the tournament card with its rules button beside it,
// then the live missions up to the carousel's band. The bands of features that are not installed close
// up. A row's band is kept while its control hides itself, so nothing moves when it shows again.
void ArrangeMainPage(SceneObject* page) {
    constexpr float GAP = 20;
    constexpr float PLAY_HEIGHT = 180;
    float bottom = 36;
    for (const char* name : {"PlayButton", "SoloButton"}) {
        if (SceneObject* button = page->FindChild(name)) {
            RectTransform* rect = Rect(button);
            PlaceFromBottom(button, {rect->AnchoredPosition().x, bottom + PLAY_HEIGHT / 2},
                            {rect->SizeDelta().x, PLAY_HEIGHT});
        }
    }
    bottom += PLAY_HEIGHT + GAP;
    if (SceneObject* event = page->FindChild("EventButton")) {
        PlaceFromBottom(event, {0, bottom + 65}, {560, 130});
        bottom += 130 + GAP;
    }
    if (SceneObject* card = page->FindChild("TournamentButton")) {
        constexpr float CARD_HEIGHT = 230;
        PlaceFromBottom(card, {-50, bottom + CARD_HEIGHT / 2}, {800, CARD_HEIGHT});
        if (SceneObject* rules = page->FindChild("TournamentHowToPlayButton"))
            PlaceFromBottom(rules, {415, bottom + CARD_HEIGHT / 2}, {90, 90});
        bottom += CARD_HEIGHT + GAP;
    }
    if (SceneObject* missions = page->FindChild("LiveObjectives")) {
        RectTransform* rect = Rect(missions);
        rect->SetAnchors({0.06f, 0}, {0.94f, 0.60f});
        rect->SetOffsetMin({0, bottom});
        rect->SetOffsetMax({0, -12});
        if (auto* viewport = missions->GetComponent<WholeRowsViewport>()) {
            viewport->fullOffsetMin = rect->OffsetMin();
            viewport->fullOffsetMax = rect->OffsetMax();
        }
    }
}

// The solo match's button, beside Play: only when a feature opens solo matches and solo mode is on.
void BuildSoloButton(SceneObject* page, Engine::Button* play) {
    bool enabled = false;
    try {
        enabled = HomePageContents::SoloButtonEnabled() &&
                  Common::RemoteConfigManager::GetBool(PlayOnlineButtonHandler::SOLO_MODE_KEY);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (!enabled)
        return;
    RectTransform* playRect = Rect(&play->Owner());
    playRect->SetSizeDelta({640, 180});
    playRect->SetAnchoredPosition({-150, 0});
    Engine::Button* solo = UIFactory::CreateButton(page, "SoloButton", "SOLO", PANEL, Color::White(), 64);
    RectTransform* rect = Rect(&solo->Owner());
    rect->SetAnchors(playRect->AnchorMin(), playRect->AnchorMax());
    rect->SetSizeDelta({300, 180});
    rect->SetAnchoredPosition({340, 0});
    if (auto* image = solo->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = 40;
    solo->Owner().AddComponent<PlaySoloButtonHandler>();
}

// The home dice, on the band of the info carousel and as high as it on a phone: a share of the canvas
// height, with no floor (on a canvas too low for them the dice hide rather than cover their neighbours).
SceneObject* BuildDiceBand(SceneObject* page) {
    constexpr float centre = HomeInfosCarrousel::CENTRE_SHARE;
    SceneObject* dice = Band("HomeScreenDice", page, {0.1f, centre}, {0.9f, centre});
    auto* fitter = dice->AddComponent<ScreenFitter>();
    fitter->adjustHeight = true;
    fitter->_heightRatio = HomeInfosCarrousel::MAX_HEIGHT_SCREEN_RATIO;
    return dice;
}

SceneObject* BuildMainPage(SceneObject* content, HomeScreen* screen) {
    SceneObject* page = UIFactory::CreateObject("Main", content);
    // As wide as the word: the mailbox and the cup sit in the top corners beside it.
    Engine::Text* logo = UIFactory::CreateLabel(page, "Logo", "ZOLTO", 150, Color::White(), {0, 0},
                                                {620, 180}, Engine::TextAnchor::MiddleCenter, true);
    Rect(logo->Owner().Parent())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(logo->Owner().Parent())->SetAnchoredPosition({0, -125});
    // The hidden switch of the cheat mode: a tester taps the logo quickly; players' taps do nothing.
    UIFactory::AddImage(logo->Owner().Parent(), Engine::Color::Clear()); // takes the taps
    logo->Owner().Parent()->AddComponent<Common::CheatButton>();
    Engine::Text* motto = UIFactory::CreateLabel(page, "Motto", "Five dice. Thirteen boxes. One winner.", 40,
                                                 PALE, {0, 0}, {900, 60});
    Common::LocalizedText::Bind(motto, "Home/Motto", "Five dice. Thirteen boxes. One winner.");
    Rect(motto->Owner().Parent())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(motto->Owner().Parent())->SetAnchoredPosition({0, -235});
    SceneObject* dice = BuildDiceBand(page);
    dice->AddComponent<HomeScreenDice>();
    const float off = 0.27f;
    AddDie(dice, "DieA", {-250, -5}, 140, 12, {{-off, off}, {0, 0}, {off, -off}});
    AddDie(dice, "DieB", {0, 15}, 170, -8, {{-off, off}, {off, off}, {0, 0}, {-off, -off}, {off, -off}});
    AddDie(dice, "DieC", {250, -15}, 140, 20, {{-off, off}, {off, off}, {-off, -off}, {off, -off}});
    Engine::Button* play = UIFactory::CreateButton(page, "PlayButton", "PLAY", GOLD, UiTheme::Ink(), 96);
    RectTransform* rect = Rect(&play->Owner());
    rect->SetAnchors({0.5f, 0.085f}, {0.5f, 0.085f});
    rect->SetSizeDelta({680, 180});
    screen->liveObjectivesPanel = Engine::WeakRef<SceneObject>(BuildLiveObjectives(page));
    auto* handler = play->Owner().AddComponent<PlayOnlineButtonHandler>();
    if (auto* text = play->Owner().GetComponentInChildren<Engine::Text>(true)) {
        text->fontStyle = Engine::FontStyle::Bold;
        handler->label = Engine::WeakRef<Engine::Text>(text);
    }
    MailboxButton::AddTo(page);
    for (const auto& widget : HomePageContents::MainPageWidgets())
        widget(page, play);
    BuildSoloButton(page, play);
    ArrangeMainPage(page);
    return page;
}

Engine::Toggle* BuildTab(SceneObject* bar, const std::string& name, const std::string& caption,
                         const std::string& iconName, int index, int count) {
    const float width = 1.0f / static_cast<float>(count);
    SceneObject* tab = Band(name, bar, {width * index, 0}, {width * (index + 1), 1}, {8, 14}, {-8, -14});
    SceneObject* background = UIFactory::CreateStretched("Background", tab);
    UIFactory::AddImage(background, PANEL, 30);
    SceneObject* selected = UIFactory::CreateStretched("Selected", tab);
    Engine::Image* highlight = UIFactory::AddImage(selected, GOLD, 30);
    SceneObject* icon = UIFactory::CreateObject("Icon", tab);
    UIFactory::PlaceCentered(icon, {0, 20}, {72, 72});
    Engine::Image* picture = UIFactory::AddImage(icon, PALE);
    picture->sprite = Engine::Icons::Get(iconName);
    picture->preserveAspect = true;
    Common::LocalizedText::Bind(UIFactory::CreateLabel(tab, "Caption", caption, 30, PALE, {0, -42}, {200, 44},
                                                       Engine::TextAnchor::MiddleCenter, true),
                                "Home/" + name, caption);
    auto* toggle = tab->AddComponent<Engine::Toggle>();
    toggle->SetCheckGraphic(highlight);
    return toggle;
}

SceneObject* Build(SceneObject* parent) {
    auto* screen = Common::UITemplates::BeginElement<HomeScreen>(HomeScreen::TEMPLATE_PATH, parent,
                                                                 Common::UIElementAnimations::Screen());
    SceneObject* root = &screen->Owner();
    SceneObject* pager = Band("Pages", root, {0, 0}, {1, 1}, {0, 200}, {0, -230});
    UIFactory::AddImage(pager, Engine::Color::Clear()); // catches the swipes between the pages' own controls
    auto* scroller = pager->AddComponent<HomePageScroller>();
    SceneObject* content = UIFactory::CreateObject("Content", pager);
    scroller->content = Engine::WeakRef<RectTransform>(Rect(content));
    using Page = BaseHomeScreen::Page;
    BuildFeaturePage(content, Page::Tournament, "Tournament", "TOURNAMENT");
    BuildFeaturePage(content, Page::Leaderboard, "Leaderboard", "LEADERBOARD");
    BuildMainPage(content, screen);
    SceneObject* collection = BuildFeaturePage(content, Page::Collection, "Collection", "COLLECTION");
    BuildFeaturePage(content, Page::Shop, "Shop", "SHOP");
    screen->scrollRect = Engine::WeakRef<SceneObject>(pager);
    screen->collectionPage = Engine::WeakRef<SceneObject>(collection);
    BuildTopBar(root);
    SceneObject* tabBar = Band("TabBar", root, {0, 0}, {1, 0}, {0, 0}, {0, 200});
    UIFactory::AddImage(tabBar, NAVY);
    struct Tab {
        const char* name;
        const char* caption;
        const char* icon;
    };
    const std::array<Tab, 5> tabs{{{"TournamentTab", "Tourney", "emoji_events"},
                                   {"LeaderboardTab", "Ranks", "leaderboard"},
                                   {"MainTab", "Play", "casino"},
                                   {"CollectionTab", "Dice", "style"},
                                   {"ShopTab", "Shop", "storefront"}}};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Engine::Toggle* toggle =
            BuildTab(tabBar, tabs[i].name, tabs[i].caption, tabs[i].icon, static_cast<int>(i), 5);
        screen->tabs.emplace_back(toggle);
        for (const auto& widget : HomePageContents::TabWidgets(static_cast<Page>(i + 1)))
            widget(&toggle->Owner());
        if (i == 3)
            screen->collectionToggle = Engine::WeakRef<Engine::Toggle>(toggle);
    }
    return Common::UITemplates::Finish(screen);
}

} // namespace

void HomeScreen::RegisterTemplate() {
    // The live missions' rows.
    CompactMissionsContainer::RegisterTemplates();
    SignInMissionView::RegisterTemplate();
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

} // namespace Quorvanel::Zolto
