#include "tests/support/ui/ScreenPass.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Unmask.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/downloads/DownloadableConfigFiles.h"
#include "framework/localization/LocalizedDate.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionView.h"
#include "framework/popups/FailToGetRewardFromAdsFeedback.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/qa/QA.h"
#include "framework/rateus/RateUs.h"
#include "framework/rateus/RateUsPopup.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/ui/Highlighter.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "game/app/Consumable.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionItemView_DesignUpdate.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/home/XpBonusPopup.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchengine/XpBonusEndRewardAnimation.h"
#include "game/matchengine/ZoltoAnimation.h"
#include "game/rewards/LevelUpPopup.h"
#include "game/rewards/RewardPopup.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentPopupFlags.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialGameScreen.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/match/BestOpenBox.h"
#include "tests/support/missions/UpcomingMission.h"
#include "tests/support/server/GameServerDouble.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using Driver = Engine::Testing::UITestDriver;
using ZoltoTest::ScreenPass;

// Every screen and popup a player reaches from the home screen, looked over at the phone's size: no two
// controls overlap and no text stands out of its box. The pictures stay in the screen-pass folder.
class ScreenPassTest : public FirstScreenTest {
protected:
    static constexpr const char* HOME = "UIManager/HomeScreen";

    void SetUp() override {
        FirstScreenTest::SetUp();
        ScreenPass::UseRealIcons();
        // The app's backdrop behind every screen, made at start as the window's scene makes it: without
        // it the pictures show black where a player sees the gradient.
        Engine::Resources::Instantiate(Common::GradientBackgroundView::TEMPLATE_PATH);
        // Screen captures (the match's blurred end) read the UI as drawn, as in the window.
        Engine::SdlOffscreen::InstallAsScreenReader();
    }
    void TearDown() override {
        Engine::ScreenCapture::InstallReader(nullptr);
        FirstScreenTest::TearDown();
    }

    void StartOnTheHome() {
        RunToCompletion(Starter::Run({}), 120);
        AdvanceSeconds(2);
        KnowTheRawWords();
    }

    // The ids of the collection's items ("avatar_fox", and "fox" as written in it), and the real
    // localization's keys: none may be read on a screen. A theme's id is its English name.
    static void KnowTheRawWords() {
        auto& words = ScreenPass::NeverShown();
        words.ids.clear();
        for (const auto& items : {CollectionUtils::Avatars(), CollectionUtils::DiceSkins()})
            for (const CollectionItemPtr& item : items) {
                words.ids.insert(item->name);
                if (const auto underscore = item->name.find('_'); underscore != std::string::npos)
                    words.ids.insert(item->name.substr(underscore + 1));
            }
        words.isKey = [](const std::string& shown) {
            std::string translation;
            if (shown.find(' ') != std::string::npos ||
                !Platform::LocalizationService::Instance().TryGetTranslation(shown, translation))
                return false;
            const auto lower = [](std::string text) {
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                return text;
            };
            return lower(translation) != lower(shown);
        };
    }

    // The element drawn on top under the UI manager: the last shown popup, else the screen.
    static Engine::SceneObject& Topmost() {
        Engine::SceneObject& manager = Driver::Get("UIManager");
        Engine::SceneObject* top = nullptr;
        for (Engine::SceneObject* child : manager.Children()) {
            if (child->ActiveInHierarchy())
                top = child;
        }
        EXPECT_NE(top, nullptr);
        return top != nullptr ? *top : manager;
    }

    // The first shown object whose path ends with `suffix`.
    // The first shown object on screen whose path ends with `suffix`.
    static Engine::SceneObject* FindBySuffix(Engine::SceneObject& object, const std::string& suffix) {
        if (!object.ActiveInHierarchy())
            return nullptr;
        const std::string path = object.HierarchyPath();
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        const bool onScreen =
            rect != nullptr &&
            Engine::UIRect{0, 0, ScreenPass::SCREEN_WIDTH, ScreenPass::SCREEN_HEIGHT}.Contains(
                rect->WorldRect().center());
        if (onScreen && path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &object;
        for (Engine::SceneObject* child : object.Children()) {
            if (Engine::SceneObject* found = FindBySuffix(*child, suffix))
                return found;
        }
        return nullptr;
    }

    // The shown control whose path ends with `suffix`, once a tap would reach it (not while the popup that
    // holds it, or one over it, still opens or closes); null before.
    static Engine::SceneObject* Tappable(const std::string& suffix) {
        Engine::SceneObject* control = FindBySuffix(Driver::Get("UIManager"), "/" + suffix);
        return control != nullptr && Driver::CanTap(control->HierarchyPath()) ? control : nullptr;
    }

    // Taps the control whose path ends with `suffix` (on the home screen or a popup over it) once it can be
    // tapped, and lets what it opens settle.
    void TapOnTheHome(const std::string& suffix) {
        Engine::SceneObject* control = nullptr;
        App().RunUntil([&] { return (control = Tappable(suffix)) != nullptr; }, 10);
        ASSERT_NE(control, nullptr) << suffix;
        ASSERT_TRUE(Driver::Click(*control)) << suffix;
        AdvanceSeconds(1.5);
    }

    // One turn of the local side: one roll, then the open box that scores most.
    bool PlayOneTurn(PlayerController& me) {
        if (!App().RunUntil([&] { return me.IsMyTurn() && !me.IsRolling() && !me.IsMovingDice(); }, 120))
            return false;
        if (me.GetCurrentRoll() == 0) {
            me.StartRolls(false).Forget();
            App().RunUntil([&] { return me.HasRolled() && !me.IsRolling() && !me.IsAnyRolling(); }, 5);
        }
        const DiceCombinationType best = ZoltoTest::BestOpenBox(me);
        me.SelectAndSaveCombination(best, -1);
        return true;
    }
};

// A new player's first match, the tutorial, from its first dialogue to the dice-skin gift at its end and
// the ordinary match after it: each step's kind as a player sees it, once its hands have appeared.
class ScreenPassTutorialTest : public ScreenPassTest {
protected:
    static constexpr const char* SCREEN = "UIManager/TutorialGameScreen";
    static constexpr const char* DIALOGUE = "UIManager/TutorialDialoguePopup/Bubble";
    static constexpr const char* SCREEN_ROLL = "UIManager/TutorialGameScreen/RollButton";
    static constexpr const char* SCREEN_HEADER = "UIManager/TutorialGameScreen/PlayerHeader";
    static constexpr const char* GIFT_CONFIRM = "UIManager/TutorialCompletedOfferPopup/Card/CloseButton";

    bool StartsAsNewPlayer() const override { return true; }

    static std::string At(const std::string& path) { return std::string(SCREEN) + "/" + path; }
    static std::string Row(const std::string& name) { return At("Scorecard/Row" + name); }
    static std::string Die(int index) { return At("PlayerDice/Die" + std::to_string(index)); }
    static Engine::UIRect RectOf(const Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    }
    static bool Apart(const Engine::UIRect& a, const Engine::UIRect& b) {
        const Engine::UIRect shared = a.Intersect(b);
        return shared.width <= ScreenPass::SLIVER || shared.height <= ScreenPass::SLIVER;
    }

    bool StartTutorial() {
        RunToCompletion(Starter::Run({}), 120);
        TutorialGameScreen* screen = nullptr;
        if (!App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5))
            return false;
        App().RunUntil([&] { return screen->CurrentState() == Common::UIState::Opened; }, 5);
        AdvanceSeconds(TutorialController::CONSENT_BLOCK_SECONDS + 0.1);
        return true;
    }
    TutorialController& Tutorial() { return *Driver::Get(At("Tutorial")).GetComponent<TutorialController>(); }
    PlayerController& Me() {
        return *Driver::Get(At("GameController/Player")).GetComponent<PlayerController>();
    }

    // Waits for a step of `action` with the dice at rest, then for its hands.
    bool ReachStep(WaitActionType action) {
        const bool reached = App().RunUntil(
            [&] {
                PlayerController& me = Me();
                return Tutorial().CurrentWaitedAction() == action && !me.IsRolling() && !me.IsAnyRolling() &&
                       !me.IsMovingDice();
            },
            20);
        AdvanceSeconds(Tutorial().timeBeforeDisplayingHands + 0.6);
        return reached;
    }
    bool Roll() {
        return App().RunUntil(
                   [&] {
                       return Driver::Get(At("RollButton")).GetComponent<Engine::Button>()->Interactable();
                   },
                   20) &&
               Driver::Click(At("RollButton"));
    }

    // The whole frame: the tutorial's screen and the dialogue over it. The skip button keeps clear of
    // the dialogue, and no hand covers what it points at.
    void ExpectTheFrame(const std::string& name, Engine::SceneObject* pointedAt = nullptr) {
        if (Driver::IsActive(At("SkipTutoButton")) && Driver::IsActive(DIALOGUE)) {
            EXPECT_TRUE(Apart(RectOf(Driver::Get(At("SkipTutoButton"))), RectOf(Driver::Get(DIALOGUE))))
                << name << ": the skip button is drawn on the dialogue";
        }
        if (pointedAt != nullptr) {
            const std::vector<Engine::SceneObject*> hands = Hands();
            EXPECT_FALSE(hands.empty()) << name << ": a hand shows";
            for (const Engine::SceneObject* hand : hands)
                EXPECT_FALSE(Covers(*hand, *pointedAt)) << name << ": the hand covers what it points at";
        }
        // the pointing hand lies over what surrounds its target; that it leaves the target clear is
        // checked above
        ScreenPass::Expect(Driver::Get("UIManager"), "tutorial_" + name,
                           {std::string("is covered by UIManager/") + TutorialController::HAND_NAME});
    }
    static std::vector<Engine::SceneObject*> Hands() {
        std::vector<Engine::SceneObject*> hands;
        for (auto* rect : Driver::Get("UIManager").GetComponentsInChildren<Engine::RectTransform>()) {
            if (rect->Owner().Name() == TutorialController::HAND_NAME)
                hands.push_back(&rect->Owner());
        }
        return hands;
    }
    // The hand's drawn parts over the middle of the target: what it points at is hidden.
    static bool Covers(const Engine::SceneObject& hand, const Engine::SceneObject& target) {
        const Engine::UIRect aim = RectOf(target);
        const Engine::UIRect middle{aim.center().x - aim.width / 4, aim.center().y - aim.height / 4,
                                    aim.width / 2, aim.height / 2};
        for (const Engine::Image* part : hand.GetComponentsInChildren<Engine::Image>()) {
            if (part->color.a > 0.01f && !Apart(RectOf(part->Owner()), middle))
                return true;
        }
        return false;
    }
};

TEST_F(ScreenPassTutorialTest, TheTutorialFromItsFirstDialogueToTheGiftAtItsEnd) {
    OfflineAssets offline;
    ASSERT_TRUE(StartTutorial());
    ASSERT_TRUE(ReachStep(WaitActionType::CLICK_NEXT));
    ExpectTheFrame("01_first_dialogue_next", &Driver::Get(At("NextButton")));
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ExpectTheFrame("02_roll", &Driver::Get(At("RollButton")));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::DICE_SELECTION));
    ExpectTheFrame("03_hands_on_the_dice_to_lock", &Driver::Get(Die(1)));
    for (int die : {1, 2, 4})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ExpectTheFrame("04_roll_with_dice_locked", &Driver::Get(At("RollButton")));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::COMBINATION_VALIDATION));
    ExpectTheFrame("05_highlighted_box", &Driver::Get(Row("Zolto") + "/PlayerCell"));
    ASSERT_TRUE(Driver::Click(Row("Zolto") + "/PlayerCell"));

    ASSERT_TRUE(ReachStep(WaitActionType::BOARD_INTERACTION));
    ASSERT_TRUE(Driver::IsActive(At("SkipTutoButton")));
    ExpectTheFrame("06_box_description_to_open_with_skip", &Driver::Get(Row("Full house") + "/Name"));
    ASSERT_TRUE(Driver::Click(Row("Full house") + "/Name"));
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/CombinationDescriptionPopup"); }, 5));
    AdvanceSeconds(1.5);
    // the description is a popup over the whole frame; the dialogue keeps clear of it and of the controls
    const Engine::UIRect dialogue = RectOf(Driver::Get(DIALOGUE));
    for (const char* other : {"UIManager/CombinationDescriptionPopup/TextBox", SCREEN_ROLL, SCREEN_HEADER})
        EXPECT_TRUE(Apart(dialogue, RectOf(Driver::Get(other)))) << "the dialogue is drawn over " << other;
    ScreenPass::Expect(Topmost(), "tutorial_07_description_bubble");
    ASSERT_TRUE(Driver::Click("UIManager/CombinationDescriptionPopup"));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::COMBINATION_VALIDATION));
    ASSERT_TRUE(Driver::Click(Row("Full house") + "/PlayerCell"));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::DICE_SELECTION));
    for (int die : {0, 1, 2, 3})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::COMBINATION_VALIDATION));
    ASSERT_TRUE(Driver::Click(Row("Lg. straight") + "/PlayerCell"));
    ASSERT_TRUE(ReachStep(WaitActionType::CLICK_NEXT));
    ExpectTheFrame("08_the_end_goodbye", &Driver::Get(At("NextButton")));
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    ASSERT_TRUE(App().RunUntil([] { return UserDatas::TutorialIsCompleted(); }, 5));
    AdvanceSeconds(1.5); // the dialogue closes
    ExpectTheFrame("09_after_its_end");

    PlayerController& me = Me();
    Engine::WeakRef<PlayerController> alive(&me);
    while (alive && me.GetSavedCombinationsCount() < 13)
        ASSERT_TRUE(PlayOneTurn(me));
    for (int wait = 0; wait < 120 && !Driver::IsActive(GIFT_CONFIRM); ++wait) {
        AdvanceSeconds(0.5);
        DismissCelebration();
        if (!EndPopupPath().empty() && Driver::IsActive(EndPopupPath() + "/Continue"))
            Driver::Click(EndPopupPath() + "/Continue");
    }
    ASSERT_TRUE(Driver::IsActive(GIFT_CONFIRM)) << "the tutorial match ends with the dice-skin gift";
    AdvanceSeconds(1.5);
    ScreenPass::Expect(Topmost(), "tutorial_10_end_popup_gift");
    ASSERT_TRUE(Driver::Click(GIFT_CONFIRM));
    GameScreen* next = nullptr;
    ASSERT_TRUE(App().RunUntil([&] { return Common::UIManager::TryGetScreen(next); }, 20));
    ASSERT_TRUE(App().RunUntil(
        [&] {
            return next->Controller()->GetInitializationState() == Common::InitializationState::Initialized;
        },
        10));
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), "tutorial_11_the_next_match_start");
}

TEST_F(ScreenPassTest, TheHomeAsItOpens) {
    OfflineAssets offline;
    StartOnTheHome();
    ScreenPass::Expect(Driver::Get(HOME), "home_main");
}

// The locked tournament card: the padlock icon sits on the cup's column inside the card, with no word
// drawn over the cup.
TEST_F(ScreenPassTest, TheLockedTournamentCardShowsItsPadlockOnTheCup) {
    OfflineAssets offline;
    StartOnTheHome();
    Engine::SceneObject* card = FindBySuffix(Driver::Get(HOME), "/Main/TournamentButton");
    ASSERT_NE(card, nullptr);
    Engine::SceneObject* lock = card->FindChild("Lock");
    Engine::SceneObject* cup = card->FindChild("Illustration");
    ASSERT_TRUE(lock != nullptr && cup != nullptr);
    ASSERT_TRUE(lock->ActiveInHierarchy()) << "the tournament is locked for a new player";
    const auto rectOf = [](const Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    };
    const Engine::UIRect cardRect = rectOf(*card), cupRect = rectOf(*cup), lockRect = rectOf(*lock);
    EXPECT_GE(cupRect.xMin(), cardRect.xMin());
    EXPECT_GE(lockRect.xMin(), cupRect.xMin());
    EXPECT_LE(lockRect.xMax(), cupRect.xMax());
    EXPECT_NE(lock->FindChild("Icon")->GetComponent<Engine::Image>()->sprite, nullptr) << "the lock icon";
    for (const Engine::Text* text : card->GetComponentsInChildren<Engine::Text>())
        EXPECT_TRUE(text->VisibleText().find("LOCK") == std::string::npos &&
                    text->VisibleText().find("CUP") == std::string::npos)
            << text->Owner().HierarchyPath() << ": " << text->VisibleText();
    ScreenPass::Draw("home_tournament_card_locked");
}

// The testers' menu opened from the home's debug button by a tester in the cheat mode: its top, then its list
// dragged to the end, so the two pictures show every tool.
TEST_F(ScreenPassTest, TheTestersMenuFromItsTopToItsEnd) {
    OfflineAssets offline;
    Common::QA::SetLocalTesterOverride(true);
    StartOnTheHome();
    Common::CheatButton::SetCheatIsActive(true);
    TapOnTheHome("DebugButton");
    ASSERT_TRUE(Driver::IsActive("UIManager/DebugPopup"));
    ScreenPass::Expect(Driver::Get("UIManager/DebugPopup"), "debug_menu_top");
    ASSERT_TRUE(Driver::Drag("UIManager/DebugPopup/Panel/Tools", {0, 3000}, 12));
    AdvanceSeconds(1);
    ScreenPass::Expect(Driver::Get("UIManager/DebugPopup"), "debug_menu_end");
}

// The missions of the home once the day's are claimed: the next one waits for tomorrow and its row offers to
// start it early for an ad, in the claim button's place.
TEST_F(ScreenPassTest, AnUpcomingMissionsRowOffersToStartItForAnAd) {
    OfflineAssets offline;
    StartOnTheHome();
    ASSERT_NE(ZoltoTest::ClaimUntilAMissionIsUpcoming(), nullptr);
    AdvanceSeconds(2);
    Engine::SceneObject* startForAd = nullptr;
    for (auto* view : Driver::Get(HOME).GetComponentsInChildren<Common::MissionView>())
        if (view->Controller()->Status() == Common::MissionStatus::Upcoming)
            startForAd = view->Owner().FindChild("StartForAd");
    ASSERT_NE(startForAd, nullptr);
    EXPECT_TRUE(startForAd->ActiveInHierarchy());
    // the list scrolled to its end, where the new mission stands
    if (auto* list = startForAd->GetComponentInParent<Engine::ScrollRect>())
        list->SetVerticalNormalizedPosition(0);
    AdvanceSeconds(0.5);
    ScreenPass::Expect(Driver::Get(HOME), "home_mission_upcoming");
}

// What a tap on the home shows: a page of the bottom bar or a popup, each from a fresh start.
struct HomeTap {
    const char* name;
    const char* control;
    // a second tap, on what the first one showed
    const char* then = nullptr;
};

void PrintTo(const HomeTap& tap, std::ostream* out) { *out << tap.name; }

class ScreenPassHomeTapTest : public ScreenPassTest, public testing::WithParamInterface<HomeTap> {};

TEST_P(ScreenPassHomeTapTest, WhatATapOnTheHomeShows) {
    OfflineAssets offline;
    StartOnTheHome();
    TapOnTheHome(GetParam().control);
    if (GetParam().then != nullptr)
        TapOnTheHome(GetParam().then);
    ScreenPass::Expect(Topmost(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Home, ScreenPassHomeTapTest,
    testing::Values(HomeTap{"page_tournament", "TabBar/TournamentTab"},
                    HomeTap{"page_leaderboard", "TabBar/LeaderboardTab"},
                    HomeTap{"page_collection", "TabBar/CollectionTab"},
                    HomeTap{"page_shop", "TabBar/ShopTab"},
                    HomeTap{"popup_settings", "TopBar/SettingsButton"},
                    HomeTap{"popup_profile", "TopBar/AvatarFrame"},
                    HomeTap{"shop_from_the_extra_rolls_plus", "DiceBooster/GoToShopButton"},
                    HomeTap{"popup_mailbox", "Main/MailboxButton"},
                    HomeTap{"popup_tournament_locked", "Main/TournamentButton"},
                    HomeTap{"popup_tournament_rules", "Main/TournamentHowToPlayButton"},
                    HomeTap{"page_tournament_after_its_popup", "TabBar/TournamentTab", "CloseButton"},
                    HomeTap{"page_leaderboard_global", "TabBar/LeaderboardTab", "Global"},
                    HomeTap{"page_collection_events", "TabBar/CollectionTab", "Events"},
                    HomeTap{"popup_collection_item", "TabBar/CollectionTab", "Items/DiceSkin1"},
                    HomeTap{"popup_collection_avatar", "TabBar/CollectionTab", "Items/Avatar1"},
                    HomeTap{"popup_shop_no_ads_pack", "TabBar/ShopTab", "NoAdsPack/Button"},
                    HomeTap{"popup_shop_starter_pack", "TabBar/ShopTab", "StarterPack/Button"}),
    [](const testing::TestParamInfo<HomeTap>& info) { return info.param.name; });

// The match screen before the first roll, after it, and the end popup at each of its steps: the versus
// match of Play and the solo match.
class ScreenPassMatchTest : public ScreenPassTest, public testing::WithParamInterface<const char*> {
protected:
    GameController* OpenBy(const std::string& button) {
        StartOnTheHome();
        EXPECT_TRUE(Driver::Click(std::string(HOME) + "/Pages/Content/Main/" + button));
        GameScreen* screen = nullptr;
        App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5);
        return screen != nullptr ? screen->Controller() : nullptr;
    }
};

TEST_P(ScreenPassMatchTest, TheMatchFromItsStartToTheEndPopup) {
    OfflineAssets offline;
    const std::string mode = GetParam();
    GameController* match = OpenBy(mode);
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), mode + "_match_start");
    // each side shows its avatar's picture: the player's, and the opponent's in a versus match
    int avatars = 0;
    for (const Engine::Image* image : Topmost().GetComponentsInChildren<Engine::Image>())
        avatars += image->sprite != nullptr && image->sprite->Name().rfind("avatar_", 0) == 0 &&
                   image->Owner().ActiveInHierarchy();
    EXPECT_GE(avatars, mode == "PlayButton" ? 2 : 1);
    Engine::WeakRef<GameController> alive(match);
    PlayerController* me = match->Player();
    ASSERT_TRUE(PlayOneTurn(*me));
    AdvanceSeconds(3); // the score's flight into its box has landed
    ScreenPass::Expect(Topmost(), mode + "_match_after_first_turn");
    while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13)
        ASSERT_TRUE(PlayOneTurn(*me));
    ASSERT_TRUE(App().RunUntil([&] { return !alive || alive->GameIsEnded(); }, 300));
    for (int wait = 0; wait < 120 && EndPopupPath().empty(); ++wait) {
        AdvanceSeconds(0.5);
        if (Driver::IsActive("UIManager/LevelUpPopup/Continue")) {
            AdvanceSeconds(1); // opened
            ScreenPass::Expect(Topmost(), mode + "_level_up");
        }
        DismissCelebration();
    }
    const std::string popup = EndPopupPath();
    ASSERT_FALSE(popup.empty());
    // under the popup lies the match as it was drawn: an eighth of its size, blurred, faded in, darkened
    GameScreen* screen = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(screen));
    ASSERT_NE(screen->CaptureTexture(), nullptr);
    EXPECT_EQ(screen->CaptureTexture()->Width(), 540 / 8);
    std::set<std::tuple<float, float, float>> colours;
    for (const Engine::Color& pixel : screen->CaptureTexture()->GetPixels())
        colours.emplace(pixel.r, pixel.g, pixel.b);
    EXPECT_GT(colours.size(), 100u) << "the capture holds the screen's picture, not one colour";
    const Engine::SceneObject* capture = screen->Owner().FindChild("Capture");
    ASSERT_NE(capture, nullptr);
    EXPECT_FLOAT_EQ(capture->GetComponent<Engine::Image>()->color.a, 1.0f);
    for (int step = 0; step < 12; ++step) {
        AdvanceSeconds(1.5);
        ScreenPass::Expect(Topmost(), mode + "_end_popup_step" + std::to_string(step));
        if (DismissCelebration())
            continue;
        if (Driver::IsActive(popup + "/BottomBar/Home"))
            break;
        if (Driver::IsActive(popup + "/Continue"))
            Driver::Click(popup + "/Continue");
    }
}

INSTANTIATE_TEST_SUITE_P(Home, ScreenPassMatchTest, testing::Values("PlayButton", "SoloButton"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The boards with their rows, served by a game server on this device: the league and global pages of the
// home and the end step's board after a league match.
class ScreenPassBoardsTest : public ScreenPassTest {
protected:
    static constexpr const char* PROBE = "/probe";
    static constexpr const char* REMOTE_CONFIG = "/remote-config";

    void SetUp() override {
        ScreenPassTest::SetUp();
        const auto defaults = nlohmann::json::parse(std::ifstream(DefaultsFile()));
        auto leagues = nlohmann::json::parse(defaults.at("leaguesConfig").get<std::string>());
        leagues["enabled"] = true;
        nlohmann::json group = {{"country", "FR"},
                                {"leagueGroupID", "group-1"},
                                {"remainingSecondsBeforeReset", 7200},
                                {"league", leagues["leagues"][0]},
                                {"nextLeague", leagues["leagues"][1]},
                                {"leaderboard", Rows(9, 90)}};
        gateway.SetLeague(group);
        gateway.SetGlobalLeaderboard(Rows(12, 2400));
        gateway.Http().ServeText(PROBE, 200, "ok");
        const nlohmann::json remote = {{"apiUrl", gateway.ApiUrl()}, {"leaguesConfig", leagues.dump()}};
        gateway.Http().ServeText(REMOTE_CONFIG, 200, remote.dump(), "application/json");
    }

    static std::string DefaultsFile() {
        const char* built = std::getenv("ZOLTO_ASSETS_DIR");
        return std::string(built != nullptr ? built : "assets") +
               "/StreamingAssets/remoteConfigDefaults.json";
    }

    // Rows best first with names of players of the world, scores going down from `top`.
    static nlohmann::json Rows(int count, int top) {
        static const char* const names[] = {"Amelia", "Kenji", "Sofia", "Mateo", "Ingrid", "Tariq",
                                            "Lucia",  "Oskar", "Priya", "Noah",  "Hana",   "Diego"};
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            rows.push_back({{"id", "player-" + std::to_string(i)},
                            {"displayName", names[i % 12]},
                            {"avatarID", "avatar_" + std::to_string(i % 6 + 1)},
                            {"rank", i + 1},
                            {"score", top - i * (top / (count + 2))},
                            {"rewards", i < 3 ? nlohmann::json{"2_EXTRA_ROLL"} : nlohmann::json::array()}});
        return rows;
    }

    // Runs frames of 50 ms, serving the sockets between them, until done() holds or `seconds` pass.
    bool RunOnline(const std::function<bool()>& done, double seconds) {
        return ZoltoTest::RunServingHttp(done, seconds);
    }

    void StartOnlineOnTheHome() {
        Common::NetworkChecker::SetUrl(gateway.Http().Url(PROBE));
        auto start = Starter::Run({});
        ASSERT_TRUE(RunOnline([&] { return start.IsCompleted(); }, 120));
        ASSERT_TRUE(RunOnline([] { return false; }, 2) || true);
    }

    void TapOnline(const std::string& suffix) {
        Engine::SceneObject* control = nullptr;
        RunOnline([&] { return (control = Tappable(suffix)) != nullptr; }, 10);
        ASSERT_NE(control, nullptr) << suffix;
        ASSERT_TRUE(Driver::Click(*control)) << suffix;
        RunOnline([] { return false; }, 3);
    }

    ZoltoTest::GameServerDouble gateway{"local-desktop-id-token"};
};

TEST_F(ScreenPassBoardsTest, TheLeagueAndTheGlobalPagesWithTheirRows) {
    OfflineAssets offline(gateway.Http().Url(REMOTE_CONFIG));
    StartOnlineOnTheHome();
    TapOnline("TabBar/LeaderboardTab");
    ScreenPass::Expect(Topmost(), "page_leaderboard_rows");
    TapOnline("Global");
    ScreenPass::Expect(Topmost(), "page_leaderboard_global_rows");
}

// A league match played to its end popup: the end step shows the league board with its rows.
TEST_F(ScreenPassBoardsTest, TheEndStepOfALeagueMatchShowsItsBoard) {
    OfflineAssets offline(gateway.Http().Url(REMOTE_CONFIG));
    StartOnlineOnTheHome();
    ASSERT_TRUE(Driver::Click(std::string(HOME) + "/Pages/Content/Main/PlayButton"));
    GameScreen* screen = nullptr;
    ASSERT_TRUE(RunOnline([&] { return Common::UIManager::TryGetScreen(screen); }, 10));
    GameController* match = screen->Controller();
    ASSERT_TRUE(RunOnline(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 20));
    EXPECT_TRUE(match->IsLeagues());
    Engine::WeakRef<GameController> alive(match);
    PlayerController* me = match->Player();
    while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13)
        ASSERT_TRUE(PlayOneTurn(*me));
    ASSERT_TRUE(RunOnline([&] { return !alive || alive->GameIsEnded(); }, 300));
    for (int wait = 0; wait < 120 && EndPopupPath().empty(); ++wait) {
        RunOnline([] { return false; }, 0.5);
        DismissCelebration();
    }
    const std::string popup = EndPopupPath();
    ASSERT_FALSE(popup.empty());
    for (int step = 0; step < 12 && !Driver::IsActive(popup + "/BottomBar/Home"); ++step) {
        RunOnline([] { return false; }, 1.5);
        ScreenPass::Expect(Topmost(), "league_end_popup_step" + std::to_string(step));
        if (DismissCelebration())
            continue;
        if (Driver::IsActive(popup + "/Continue"))
            Driver::Click(popup + "/Continue");
    }
    ASSERT_TRUE(Driver::IsActive(popup + "/Panel/LeagueBoard"));
    RunOnline([] { return false; }, 5); // the board has loaded and moved the player's row
    ScreenPass::Expect(Topmost(), "league_end_popup_board");
}

// What the pass reads as unreadable, on texts made for it: each case is one flaw a player would see, or
// none for a text that reads well.
struct ReadingCase {
    const char* text;
    const char* finding; // a part of a finding expected; empty: none at all
};

void PrintTo(const ReadingCase& reading, std::ostream* out) { *out << reading.text; }

class ScreenPassReadingTest : public ScreenPassTest, public testing::WithParamInterface<ReadingCase> {};

TEST_P(ScreenPassReadingTest, TheTextsAPlayerCannotReadAreFindings) {
    OfflineAssets offline;
    StartOnTheHome();
    Engine::SceneObject* canvas = Engine::UIFactory::CreateRootCanvas("ReadingCheck");
    // opaque, so that only the line made for the check is read
    Engine::UIFactory::AddImage(Engine::UIFactory::CreateStretched("Backdrop", canvas),
                                Engine::Color(0.08f, 0.11f, 0.30f, 1.0f));
    Engine::Text* text = Engine::UIFactory::CreateLabel(canvas, "Line", GetParam().text, 30,
                                                        Engine::Color::White(), {0, 0}, {500, 60});
    text->Owner().Parent()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 0});
    const std::vector<std::string> findings = ScreenPass::Check(*canvas);
    const std::string expected = GetParam().finding;
    if (expected.empty()) {
        EXPECT_TRUE(findings.empty()) << findings.front();
    } else {
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const std::string& finding) {
            return finding.find(expected) != std::string::npos;
        })) << (findings.empty() ? "none" : findings.front());
    }
    Engine::SceneObject::Destroy(canvas);
}

INSTANTIATE_TEST_SUITE_P(Reading, ScreenPassReadingTest,
                         testing::Values(ReadingCase{"New avatar: avatar_fox", "an id or a key"},
                                         ReadingCase{"NEXT 200_COIN", "an id or a key"},
                                         ReadingCase{"Reach level 16 to unlock lava", "the id \"lava\""},
                                         ReadingCase{"Leagues/TimerDescription", "an id or a key"},
                                         ReadingCase{"OnesDesc", "a localization key"},
                                         ReadingCase{"Win {0} crowns", "a tag or a placeholder"},
                                         ReadingCase{"Score %s points", "a tag or a placeholder"},
                                         ReadingCase{"<sprite name=\"coin\"", "a tag or a placeholder"},
                                         ReadingCase{"+10 <sprite name=\"Icon_Sparkle\">",
                                                     "a gap where the icon \"Icon_Sparkle\""},
                                         ReadingCase{"+10 <sprite name=\"icon_Crown\">", ""},
                                         ReadingCase{"+2 <sprite name=\"rolls\">", ""},
                                         ReadingCase{"Reach level 16 to unlock Lava", ""},
                                         ReadingCase{"Score 200 points, 0/2 done, +20%", ""}),
                         [](const testing::TestParamInfo<ReadingCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Each avatar of the built-in collection is its own picture: its animal or figure on its colour disc,
// clipped round (transparent at the corners, opaque at the centre), unlike every other avatar. The sheet
// of all of them is kept as "avatars_built_in.png".
TEST_F(ScreenPassTest, EachBuiltInAvatarIsItsOwnRoundPicture) {
    OfflineAssets offline;
    StartOnTheHome();
    const std::vector<CollectionItemPtr> avatars = CollectionUtils::Avatars();
    ASSERT_GE(avatars.size(), 10u);
    std::vector<std::pair<std::string, Engine::SpritePtr>> pictures;
    for (const CollectionItemPtr& item : avatars) {
        const Engine::SpritePtr sprite = UsersLoader::Instance().GetAvatar(item->name);
        ASSERT_TRUE(sprite && sprite->Texture()) << item->name;
        EXPECT_EQ(sprite->Name(), item->name) << "stands in with another avatar's picture";
        const Engine::Texture2D& texture = *sprite->Texture();
        const int w = texture.Width(), h = texture.Height();
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(texture.GetPixel(x, y).a, 0.01f) << item->name << ": a corner of the square shows";
        EXPECT_GT(texture.GetPixel(w / 2, h / 2).a, 0.99f) << item->name;
        // the glyph: the middle of the disc is more than the disc's own colour
        const Engine::Color disc = texture.GetPixel(w / 2, 2);
        int drawn = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x) {
                const Engine::Color c = texture.GetPixel(x, y);
                drawn += std::abs(c.r - disc.r) + std::abs(c.g - disc.g) + std::abs(c.b - disc.b) > 0.2f;
            }
        EXPECT_GT(drawn, w * h / 40) << item->name << ": no picture on its disc";
        for (const auto& [other, picture] : pictures) {
            const Engine::Texture2D& seen = *picture->Texture();
            ASSERT_EQ(seen.Width(), w);
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Engine::Color a = texture.GetPixel(x, y), b = seen.GetPixel(x, y);
                    differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
                }
            EXPECT_GT(differing, w * h / 10) << item->name << " looks like " << other;
        }
        pictures.emplace_back(item->name, sprite);
    }
    // The home's top bar shows the player's avatar as one of these pictures.
    const Engine::Image* topBar =
        Driver::Get(std::string(HOME) + "/TopBar/AvatarFrame/Avatar").GetComponent<Engine::Image>();
    ASSERT_TRUE(topBar != nullptr && topBar->sprite != nullptr);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const auto& picture) {
        return picture.second == topBar->sprite;
    })) << topBar->sprite->Name();
    // The sheet, over the home: every avatar in a round frame as the top bar shows it.
    Engine::SceneObject* sheet = Engine::UIFactory::CreateRootCanvas("AvatarSheet");
    sheet->GetComponent<Engine::Canvas>()->overrideSorting = true;
    sheet->GetComponent<Engine::Canvas>()->sortingOrder = 1000;
    Engine::UIFactory::AddImage(Engine::UIFactory::CreateStretched("Backdrop", sheet),
                                Engine::Color(0.08f, 0.11f, 0.30f, 1.0f));
    Engine::UISystem::Refresh();
    const glm::vec2 size = sheet->GetComponent<Engine::RectTransform>()->Size();
    const float cell = size.x / 5;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Engine::SceneObject* frame = Engine::UIFactory::CreateObject(pictures[i].first, sheet);
        const glm::vec2 centre{(static_cast<float>(i % 5) - 2.0f) * cell,
                               size.y / 2 - cell * (0.6f + static_cast<float>(i / 5))};
        Engine::UIFactory::PlaceCentered(frame, centre, {cell * 0.8f, cell * 0.8f});
        Engine::UIFactory::AddImage(frame, Engine::Color(1.0f, 0.76f, 0.16f, 1.0f), cell * 0.4f);
        Engine::SceneObject* picture = Engine::UIFactory::CreateObject("Avatar", frame);
        Engine::UIFactory::PlaceCentered(picture, {0, 0}, {cell * 0.7f, cell * 0.7f});
        Engine::UIFactory::AddImage(picture, Engine::Color::White(), cell * 0.35f)->sprite =
            pictures[i].second;
    }
    ScreenPass::Draw("avatars_built_in");
    Engine::SceneObject::Destroy(sheet);
}

// The collection's lower themes, scrolled to as a player does: the Ocean theme's reward of extra rolls
// shows its amount with the rolls' icon.
TEST_F(ScreenPassTest, TheCollectionScrolledToItsLastThemes) {
    OfflineAssets offline;
    StartOnTheHome();
    TapOnTheHome("TabBar/CollectionTab");
    const std::string list =
        std::string(HOME) + "/Pages/Content/Collection/CollectionView_DesignUpdate/Lists/ThemesList";
    ASSERT_TRUE(Driver::Drag(list, {0, 420}));
    AdvanceSeconds(1);
    Engine::SceneObject* reward = nullptr;
    for (const Engine::Text* text : Driver::Get(list).GetComponentsInChildren<Engine::Text>())
        if (text->GetText().find("<sprite name=\"rolls\">") != std::string::npos)
            reward = &text->Owner();
    ASSERT_NE(reward, nullptr) << "a theme rewards extra rolls";
    const Engine::UIRect shown = reward->GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_GT(shown.y, 200.0f) << "scrolled into view, above the tab bar";
    ScreenPass::Expect(Topmost(), "page_collection_last_themes");
}

// A downloaded theme of nine members: its card shows every member, smaller, within the card and the screen,
// where each can be tapped.
TEST_F(ScreenPassTest, ADownloadedThemeOfNineMembersShowsThemAllOnItsCard) {
    OfflineAssets offline;
    std::ifstream file(std::string(std::getenv("ZOLTO_ASSETS_DIR")) +
                       "/StreamingAssets/collectionItemConfigForThemes.json");
    nlohmann::json config = nlohmann::json::parse(file);
    nlohmann::json items = nlohmann::json::parse(config["content"].get<std::string>());
    // Fire's five avatars and one dice skin, joined by an avatar and two dice skins of other themes
    int avatars = 0;
    int diceSkins = 0;
    for (auto& item : items) {
        if (item["Theme"] == "Fire" || item["Theme"] == "Event" || item["isThemeCompletedReward"].get<bool>())
            continue;
        const bool avatar = item["Id"].get<std::string>().ends_with("_AVATAR");
        if (avatar ? avatars++ < 1 : diceSkins++ < 2)
            item["Theme"] = "Fire";
    }
    // the copy downloaded earlier, read at the start-up before the built-in one; gone after the test
    config["content"] = items.dump();
    const std::filesystem::path downloaded =
        Common::DownloadableConfigFiles::GetConfigDownloadedFilePath("collectionItemConfigForThemes.json");
    std::ofstream(downloaded) << config.dump();
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> removed(
        &downloaded, [](const std::filesystem::path* path) { std::filesystem::remove(*path); });
    StartOnTheHome();
    TapOnTheHome("TabBar/CollectionTab");
    const std::string list =
        std::string(HOME) + "/Pages/Content/Collection/CollectionView_DesignUpdate/Lists/ThemesList";
    const auto fireCard = [&]() -> CollectionThemeView_DesignUpdate* {
        for (auto* card : Driver::Get(list).GetComponentsInChildren<CollectionThemeView_DesignUpdate>())
            if (card->Theme() && card->Theme()->name == "Fire")
                return card;
        return nullptr;
    };
    for (int drag = 0;
         drag < 6 && (fireCard() == nullptr ||
                      fireCard()->Owner().GetComponent<Engine::RectTransform>()->WorldRect().y < 250);
         ++drag) {
        ASSERT_TRUE(Driver::Drag(list, {0, 250}));
        AdvanceSeconds(1);
    }
    CollectionThemeView_DesignUpdate* card = fireCard();
    ASSERT_NE(card, nullptr);
    int shown = 0;
    for (auto* cell : card->Cells()) {
        if (!cell->Owner().ActiveInHierarchy() || cell->Owner().Name().rfind("Reward", 0) == 0)
            continue;
        ++shown;
        const Engine::UIRect rect = cell->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
        EXPECT_GE(rect.xMin(), 0.0f) << cell->Owner().Name();
        EXPECT_LE(rect.xMax(), ScreenPass::SCREEN_WIDTH) << cell->Owner().Name();
    }
    EXPECT_EQ(shown, 9);
    ScreenPass::Expect(Topmost(), "page_collection_theme_of_nine");
}

// The tournament unlocked from the first level, with its monthly trophies ladder served from this device:
// the page's trophies side shows the month's card with its next reward by name and icon, never its id.
class ScreenPassTrophiesTest : public ScreenPassBoardsTest {
protected:
    static constexpr const char* TROPHIES_CONFIG = "/remote-config-trophies";
    static constexpr const char* LADDER = "/trophies.json";

    void SetUp() override {
        ScreenPassBoardsTest::SetUp();
        gateway.Http().ServeText(LADDER, 200,
                                 R"([{"ID":1,"TrophiesValueToReach":50,"RewardID":"200_COIN"},)"
                                 R"({"ID":2,"TrophiesValueToReach":120,"RewardID":"2_EXTRA_ROLL"}])",
                                 "application/json");
        const nlohmann::json ladder = {{"name", "trophies"}, {"url", gateway.Http().Url(LADDER)}};
        const nlohmann::json remote = {{"apiUrl", gateway.ApiUrl()},
                                       {"tournamentUnlockAtXPLevel", 1},
                                       {"tournamentTrophiesValueToRewardsConfig", ladder.dump()}};
        gateway.Http().ServeText(TROPHIES_CONFIG, 200, remote.dump(), "application/json");
    }
};

TEST_F(ScreenPassTrophiesTest, TheTrophiesPageOfAnUnlockedTournamentNamesItsNextReward) {
    OfflineAssets offline(gateway.Http().Url(TROPHIES_CONFIG));
    StartOnlineOnTheHome();
    // the home opens on the news of the unlock; its View button shows the tournament's page
    TapOnline("TournamentUnlockPopup/View");
    TapOnline("CloseButton"); // the rules shown on the first visit
    TapOnline("ModeSlider/Trophies");
    Engine::SceneObject* card = FindBySuffix(Driver::Get("UIManager"), "/Progression/Reward");
    ASSERT_NE(card, nullptr) << "the month's card with its next reward";
    ScreenPass::Expect(Topmost(), "page_tournament_trophies");
}

// ---- the tournament as it runs: its home card and its road ----

// The tournament open from the first level, its first one started at once: the home card in each state a
// round gives it, and the road once the qualification is won, with the players of the rounds to come not
// yet known.
class ScreenPassTournamentTest : public ScreenPassBoardsTest {
protected:
    static constexpr const char* TOURNAMENT_CONFIG = "/remote-config-tournament";

    void SetUp() override {
        ScreenPassBoardsTest::SetUp();
        const nlohmann::json remote = {{"apiUrl", gateway.ApiUrl()}, {"tournamentUnlockAtXPLevel", 1}};
        gateway.Http().ServeText(TOURNAMENT_CONFIG, 200, remote.dump(), "application/json");
        // the player knows the tournament: no unlock news nor rules over what is looked at
        Common::UnlockPopup::SetHasBeenDisplayed(TournamentUnlockPopupTemplate::TEMPLATE_PATH, true);
        TournamentPopupFlags::SetHowToPlayHasBeenDisplayed(true);
    }

    static Engine::SceneObject& Card() { return *FindBySuffix(Driver::Get(HOME), "/Main/TournamentButton"); }

    // The qualification won with one game and its reward collected, as the road collects it.
    void WinTheQualification() {
        TournamentRound qualification;
        ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Qualification, qualification));
        PlayerState game = PlayerState::Default(ZoltoServer::GetLocalUser());
        game.bonusScore = 2 * qualification.matchups[0].player2.TotalScore();
        ASSERT_TRUE(TournamentManager::TryRegisterGame(game));
        ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Quarter);
        std::optional<Engine::Task<void>> display;
        ASSERT_TRUE(TournamentManager::TryCollectReward(TournamentRoundType::Qualification, display));
        TournamentManager::UpdateLastSeenValues(TournamentRoundType::Qualification);
        RunOnline(
            [] {
                for (const char* button : {"RewardPopup/CollectButton", "RewardPopup/ContinueButton"})
                    if (Engine::SceneObject* shown = FindBySuffix(Driver::Get("UIManager"), button))
                        Driver::Click(*shown);
                return FindBySuffix(Driver::Get("UIManager"), "RewardPopup") == nullptr;
            },
            20);
    }
};

// The card in its qualification state: its panel fits the card beside the cup, the timer clear of the
// badge and the chest clear of the rules button beside the card.
TEST_F(ScreenPassTournamentTest, TheHomeCardOfARunningQualification) {
    OfflineAssets offline(gateway.Http().Url(TOURNAMENT_CONFIG));
    StartOnlineOnTheHome();
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    ASSERT_TRUE(Card().FindChild("Qualification")->ActiveInHierarchy());
    const auto rectOf = [](const Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    };
    const Engine::UIRect card = rectOf(Card());
    for (const char* part : {"Qualification/Title", "Qualification/LocalUser", "Qualification/Chest",
                             "Qualification/Timer", "Qualification/ProgressBar", "Qualification/Objective"}) {
        const Engine::UIRect rect = rectOf(*Card().FindChild(part));
        EXPECT_TRUE(rect.xMin() >= card.xMin() - ScreenPass::SLIVER &&
                    rect.xMax() <= card.xMax() + ScreenPass::SLIVER)
            << part << " stands out of the card";
        EXPECT_GE(rect.xMin(), rectOf(*Card().FindChild("Illustration")).xMax()) << part << " is on the cup";
    }
    ScreenPass::Expect(Driver::Get(HOME), "home_tournament_card_qualification");
}

// The quarter-final the player has just reached, on the road: the semi-final's and the final's players
// show as places still to be taken, each chest's caption beside its chest.
TEST_F(ScreenPassTournamentTest, TheRoadOfAQuarterFinalWithTheRoundsToCome) {
    OfflineAssets offline(gateway.Http().Url(TOURNAMENT_CONFIG));
    StartOnlineOnTheHome();
    WinTheQualification();
    ASSERT_TRUE(Card().FindChild("Matchup")->ActiveInHierarchy());
    ScreenPass::Expect(Driver::Get(HOME), "home_tournament_card_quarter_final");
    TapOnline("TabBar/TournamentTab");
    RunOnline([] { return false; }, 4);
    int unknown = 0;
    for (const auto* rect : Driver::Get("UIManager").GetComponentsInChildren<Engine::RectTransform>()) {
        if (rect->Owner().Name() == "Unknown" && rect->Owner().ActiveInHierarchy())
            ++unknown;
    }
    EXPECT_EQ(unknown, 4) << "the semi-final's and the final's players are still to be known";
    ScreenPass::Expect(Topmost(), "page_tournament_road_quarter_final");
}

// The popups around a match and the rewards, opened over the home as the game opens them: the XP multiplier
// offer, a level-up, a reward, and the missions' and the tournament's unlock announcements.
struct PopupCase {
    const char* name;
    std::function<void()> open;
};

void PrintTo(const PopupCase& popup, std::ostream* out) { *out << popup.name; }

class ScreenPassPopupTest : public ScreenPassTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(ScreenPassPopupTest, APopupOpenedOverTheHome) {
    OfflineAssets offline;
    StartOnTheHome();
    GetParam().open();
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), GetParam().name);
}

Engine::Task<void> ShowUnlockPopup(std::string path) {
    auto* popup = Common::UIManager::AddPopup<Common::UnlockPopup>(path);
    co_await popup->OpenAndWaitClose(Common::UnlockPopup::Mode::ViewAndCloseButtons);
}

// A level-up, a reward, and the missions' and the tournament's unlock announcements.
std::vector<PopupCase> RewardAndUnlockPopups() {
    return {
        PopupCase{"popup_level_up", [] { LevelUpPopup::Show(4, LevelUpOpeningContext::EndGame).Forget(); }},
        PopupCase{"popup_reward_coins",
                  [] {
                      const auto rewards = Common::RewardsManager::Instance().GiveRewards(
                          std::vector<std::string>{"150_COIN"}, "test_claim");
                      RewardPopup::OpenAndWait(rewards.at(0), "end_game", "match_end", true).Forget();
                  }},
        PopupCase{"popup_missions_unlocked", [] { ShowUnlockPopup("MissionsUnlockPopup").Forget(); }},
        PopupCase{"popup_tournament_unlocked",
                  [] { ShowUnlockPopup(TournamentUnlockPopupTemplate::TEMPLATE_PATH).Forget(); }},
        PopupCase{"popup_rate_us",
                  [] {
                      Common::UIManager::AddPopup<Common::RateUsPopup>(Common::RateUs::POPUP_TEMPLATE)
                          ->OpenAndWaitResult()
                          .Forget();
                  }},
        PopupCase{"message_rewarded_ad_cancelled",
                  [] { Common::FailToGetRewardFromAdsFeedback::Display(true); }}};
}

std::vector<PopupCase> PopupsOverTheHome() {
    std::vector<PopupCase> popups{PopupCase{"popup_xp_bonus", [] { XpBonusPopup::Open().Forget(); }}};
    for (PopupCase& popup : RewardAndUnlockPopups())
        popups.push_back(std::move(popup));
    return popups;
}

INSTANTIATE_TEST_SUITE_P(Popups, ScreenPassPopupTest, testing::ValuesIn(PopupsOverTheHome()),
                         [](const testing::TestParamInfo<PopupCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- The screens in a second language

// A made-up language, "Pseudo", whose every word is its English word behind the mark "»": a table holding it
// is added as a downloaded one would be, and the player picks it in the settings. Every word a player then
// reads must carry the mark; numbers, one-letter signs and the names that come from data (players, items,
// the store's products, the languages, the game's own name, ICU's month names) aside.
class SecondLanguage {
public:
    static constexpr const char* MARK = "\u00bb";
    static constexpr const char* NAME = "Pseudo";
    static constexpr const char* SETTINGS = "UIManager/PausePopup/Panel/";

    // Adds the language's table; the player can pick it from then on.
    void Install() {
        Platform::LocalizationService::Instance().AddSource(Table());
        KnowTheNames();
    }

    // Picks the language in the settings opened from the home's top bar, as a player does, and closes them;
    // `tap` taps a control by the end of its path and lets what it opens settle.
    static void ChooseInTheSettings(const std::function<void(const std::string&)>& tap) {
        tap("TopBar/SettingsButton");
        ASSERT_TRUE(Driver::Click(std::string(SETTINGS) + "LanguageDropdown"));
        ASSERT_TRUE(
            Driver::Click(std::string(SETTINGS) + "LanguageDropdown/Dropdown List/Content/Item 1: " + NAME));
        ASSERT_EQ(Platform::LocalizationService::Instance().CurrentLanguageCode(), "qps");
        tap("PausePopup/Panel/ContinueButton");
    }

    // Fails on every word under `root` a player reads in English, and keeps the frame as `name`.png.
    void ExpectNoEnglish(const Engine::SceneObject& root, const std::string& name) const {
        for (const Engine::Text* text : ScreenPass::ReadableTexts(root)) {
            const std::string shown = text->VisibleText();
            std::istringstream words(shown);
            for (std::string word; words >> word;)
                if (ReadsInEnglish(word))
                    ADD_FAILURE() << name << ": \"" << shown << "\" reads \"" << word << "\" in English at "
                                  << text->Owner().HierarchyPath();
        }
        ScreenPass::Draw("second_language_" + name);
    }

    // Each word with a letter outside its tags and placeholders gets the mark in front.
    static std::string Pseudo(const std::string& text) {
        std::string out;
        std::size_t at = 0;
        while (at < text.size()) {
            if (std::isspace(static_cast<unsigned char>(text[at])) != 0) {
                out += text[at++];
                continue;
            }
            std::size_t end = at;
            bool letter = false;
            while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) {
                const char close = text[end] == '<' ? '>' : text[end] == '{' ? '}' : '\0';
                if (close != '\0') {
                    const std::size_t closing = text.find(close, end);
                    end = closing == std::string::npos ? text.size() : closing + 1;
                    continue;
                }
                letter = letter || std::isalpha(static_cast<unsigned char>(text[end])) != 0;
                ++end;
            }
            out += (letter ? MARK : "") + text.substr(at, end - at);
            at = end;
        }
        return out;
    }

private:
    static nlohmann::json Asset(const std::string& path) {
        const char* built = std::getenv("ZOLTO_ASSETS_DIR");
        return nlohmann::json::parse(
            std::ifstream(std::string(built != nullptr ? built : "assets") + "/" + path));
    }

    // The built-in table's English words, each behind the mark.
    static std::shared_ptr<Platform::LanguageSource> Table() {
        Platform::LanguageSource english;
        english.ImportCsv(Asset("StreamingAssets/localizationConfig.json").at("content").get<std::string>());
        const auto quoted = [](const std::string& text) {
            std::string field = "\"";
            for (const char c : text)
                field += c == '"' ? std::string("\"\"") : std::string(1, c);
            return field + "\"";
        };
        std::string csv = std::string("Key,") + NAME + " [qps]\n";
        for (const std::string& term : english.Terms()) {
            std::string words;
            if (english.TryGetTranslation(term, "en", words))
                csv += quoted(term) + "," + quoted(Pseudo(words)) + "\n";
        }
        auto pseudo = std::make_shared<Platform::LanguageSource>();
        pseudo->ImportCsv(csv);
        pseudo->MarkAllLanguagesLoaded();
        return pseudo;
    }

    void KnowTheNames() {
        names_.clear();
        const auto addWords = [this](const std::string& text) {
            std::istringstream words(text);
            for (std::string word; words >> word;)
                names_.insert(word);
        };
        for (const User& bot : UsersLoader::Instance().UserBots())
            addWords(bot.displayName.value_or(""));
        const nlohmann::json store = Asset("Resources/Settings/DesktopStore.json");
        for (const auto& [id, product] : store.at("products").items())
            addWords(product.value("title", ""));
        for (const std::string& language : Platform::LocalizationService::Instance().LanguageNames())
            addWords(language);
        for (int month = 1; month <= 12; ++month)
            addWords(Common::LocalizedDate::MonthName(month));
        addWords("ZOLTO Zolto");
    }

    bool ReadsInEnglish(const std::string& word) const {
        std::size_t start = 0;
        while (start < word.size() && std::ispunct(static_cast<unsigned char>(word[start])) != 0)
            ++start;
        const std::string bare = word.substr(start);
        if (bare.rfind(MARK, 0) == 0 || word.rfind(MARK, 0) == 0)
            return false;
        const bool letters =
            std::any_of(bare.begin(), bare.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
        if (!letters || bare.size() == 1 || std::isdigit(static_cast<unsigned char>(bare.front())) != 0)
            return false; // no word, a sign, or a number with its unit ("45s", "1.5K")
        static const std::regex counter(R"(x[0-9]+)");
        if (std::regex_match(bare, counter))
            return false;
        std::string trimmed = bare;
        while (!trimmed.empty() && std::ispunct(static_cast<unsigned char>(trimmed.back())) != 0)
            trimmed.pop_back();
        return names_.count(trimmed) == 0 && names_.count(bare) == 0 &&
               ScreenPass::NeverShown().ids.count(trimmed) == 0;
    }

    std::set<std::string> names_;
};

class ScreenPassSecondLanguageTest : public ScreenPassTest {
protected:
    void StartOnTheHomeWithTheSecondLanguage() {
        StartOnTheHome();
        language.Install();
    }
    void ChooseTheSecondLanguageInTheSettings() {
        SecondLanguage::ChooseInTheSettings([this](const std::string& control) { TapOnTheHome(control); });
    }

    SecondLanguage language;
};

// What the home shows, translated where it stands: each page of the bottom bar stays on screen while the
// language changes under the settings.
class ScreenPassSecondLanguagePageTest : public ScreenPassSecondLanguageTest,
                                         public testing::WithParamInterface<HomeTap> {};

TEST_P(ScreenPassSecondLanguagePageTest, APageOnScreenTakesTheLanguageChosenOverIt) {
    OfflineAssets offline;
    StartOnTheHomeWithTheSecondLanguage();
    TapOnTheHome(GetParam().control);
    if (GetParam().then != nullptr)
        TapOnTheHome(GetParam().then);
    ChooseTheSecondLanguageInTheSettings();
    language.ExpectNoEnglish(Topmost(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(SecondLanguage, ScreenPassSecondLanguagePageTest,
                         testing::Values(HomeTap{"home_main", "TabBar/MainTab"},
                                         HomeTap{"page_leaderboard", "TabBar/LeaderboardTab"},
                                         HomeTap{"page_leaderboard_global", "TabBar/LeaderboardTab",
                                                 "Global"},
                                         HomeTap{"page_collection", "TabBar/CollectionTab"},
                                         HomeTap{"page_collection_events", "TabBar/CollectionTab", "Events"},
                                         HomeTap{"page_shop", "TabBar/ShopTab"}),
                         [](const testing::TestParamInfo<HomeTap>& info) { return info.param.name; });

// The popups, opened once the language is chosen. (A shop pack's purchase ends in the store's own popup,
// which speaks the device's language.)
class ScreenPassSecondLanguagePopupTest : public ScreenPassSecondLanguageTest,
                                          public testing::WithParamInterface<HomeTap> {};

TEST_P(ScreenPassSecondLanguagePopupTest, APopupOpensInTheChosenLanguage) {
    OfflineAssets offline;
    StartOnTheHomeWithTheSecondLanguage();
    ChooseTheSecondLanguageInTheSettings();
    TapOnTheHome(GetParam().control);
    if (GetParam().then != nullptr)
        TapOnTheHome(GetParam().then);
    language.ExpectNoEnglish(Topmost(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    SecondLanguage, ScreenPassSecondLanguagePopupTest,
    testing::Values(HomeTap{"popup_settings", "TopBar/SettingsButton"},
                    HomeTap{"popup_profile", "TopBar/AvatarFrame"},
                    HomeTap{"popup_tournament_locked", "Main/TournamentButton"},
                    HomeTap{"popup_tournament_rules", "Main/TournamentHowToPlayButton"},
                    HomeTap{"popup_collection_item", "TabBar/CollectionTab", "Items/DiceSkin1"},
                    HomeTap{"popup_collection_avatar", "TabBar/CollectionTab", "Items/Avatar1"}),
    [](const testing::TestParamInfo<HomeTap>& info) { return info.param.name; });

// The rewards' and the unlocks' popups as the end of a match and the levels open them, in the chosen
// language.
class ScreenPassSecondLanguageRewardTest : public ScreenPassSecondLanguageTest,
                                           public testing::WithParamInterface<PopupCase> {};

TEST_P(ScreenPassSecondLanguageRewardTest, ARewardPopupOpensInTheChosenLanguage) {
    OfflineAssets offline;
    StartOnTheHomeWithTheSecondLanguage();
    ChooseTheSecondLanguageInTheSettings();
    GetParam().open();
    AdvanceSeconds(2);
    language.ExpectNoEnglish(Topmost(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(SecondLanguage, ScreenPassSecondLanguageRewardTest,
                         testing::ValuesIn(RewardAndUnlockPopups()),
                         [](const testing::TestParamInfo<PopupCase>& info) {
                             return std::string(info.param.name);
                         });

// A player of the tournament's level, on its page: the road and the trophies take the language chosen over
// them.
TEST_F(ScreenPassSecondLanguageTest, TheTournamentPageTakesTheLanguageChosenOverIt) {
    OfflineAssets offline;
    constexpr int LEVEL_8_XP = 280; // the built-in level table's; the tournament opens at level 8
    Common::SaveManager::SetInt(Common::PlayerProgressionManager::EXPERIENCE_POINTS_KEY, LEVEL_8_XP);
    Common::SaveManager::SetInt(Common::PlayerProgressionManager::LAST_LEVEL_REWARDED_KEY, 8);
    StartOnTheHomeWithTheSecondLanguage();
    ASSERT_TRUE(TournamentManager::IsUnlocked());
    // the home opens on the news of the unlock, whose View button shows the tournament's page
    const char* view = "/TournamentUnlockPopup/View";
    ASSERT_TRUE(App().RunUntil([&] { return FindBySuffix(Driver::Get("UIManager"), view) != nullptr; }, 10));
    AdvanceSeconds(1.5); // opened
    TapOnTheHome(view + 1);
    // the rules shown on the first visit
    const char* rules = "/TournamentHowToPlayPopup/Panel/CloseButton";
    ASSERT_TRUE(App().RunUntil([&] { return FindBySuffix(Driver::Get("UIManager"), rules) != nullptr; }, 10));
    AdvanceSeconds(1.5); // opened
    TapOnTheHome(rules + 1);
    ChooseTheSecondLanguageInTheSettings();
    language.ExpectNoEnglish(Topmost(), "page_tournament");
    TapOnTheHome("ModeSlider/Trophies");
    language.ExpectNoEnglish(Topmost(), "page_tournament_trophies");
}

// ---- The window's states a new player met: the wallets, the mission band, the XP multiplier after a
// roll, the end of a versus match with its XP and mission toasts, the star chest ready to open, two
// rewards in a row.
class ScreenPassWindowTest : public ScreenPassTest {
protected:
    using Wallet = Common::ConsumablesManager<Consumable>;

    // The first object under `root` that carries a `T`, shown or not; null without.
    template <class T>
    static T* Find(const char* root = "UIManager") {
        return Driver::Exists(root) ? Driver::Get(root).GetComponentInChildren<T>(true) : nullptr;
    }

    // Taps the home's play button of that name and waits for its match to start; null when none does.
    GameController* StartAMatch(const char* button) {
        if (!Driver::Click(std::string(HOME) + "/Pages/Content/Main/" + button))
            return nullptr;
        GameScreen* screen = nullptr;
        if (!App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5))
            return nullptr;
        GameController* match = screen->Controller();
        const bool started = App().RunUntil(
            [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10);
        return started ? match : nullptr;
    }

    // Plays the local side's turns to the end of the match, calling `watch` between turns.
    void PlayToTheEnd(GameController& match, const std::function<void()>& watch) {
        Engine::WeakRef<GameController> alive(&match);
        PlayerController* me = match.Player();
        while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13) {
            ASSERT_TRUE(PlayOneTurn(*me));
            watch();
        }
    }
};

TEST_F(ScreenPassWindowTest, TheWalletsKeepFourDigitsClearOfTheirPlusAndTheCoinPillOpensTheShop) {
    OfflineAssets offline;
    StartOnTheHome();
    Wallet::SetAmount(Consumable::Coin, 9999);
    Wallet::SetAmount(Consumable::ExtraRoll, 1250);
    AdvanceSeconds(0.5);
    ScreenPass::Expect(Driver::Get(HOME), "window_home_wallets_four_digits");
    TapOnTheHome("TopBar/Wallet/Coins");
    HomeScreen* home = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(home));
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Shop) << "a tap on the coins leads to the shop";
}

TEST_F(ScreenPassWindowTest, TheXpBonusPopupAfterARollKeepsBothButtonsOnItsPanel) {
    OfflineAssets offline;
    StartOnTheHome();
    XpBonusPopup::Open().Forget();
    AdvanceSeconds(1.5);
    const std::string popup = std::string("UIManager/") + XpBonusPopup::TEMPLATE_PATH.c_str() + "/Content/";
    ASSERT_TRUE(Driver::Click(popup + "FreeRollButton"));
    ASSERT_TRUE(App().RunUntil([&] { return Driver::IsActive(popup + "CloseButton"); }, 10));
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), "window_popup_xp_bonus_after_a_roll");
}

// A versus match to its end popup: what shows while the XP counts (the won boxes' stars, the bubble of
// the XP won) and the missions' toasts, wherever they come.
TEST_F(ScreenPassWindowTest, TheEndOfAVersusMatchShowsItsXpAndItsToastsClearOfTheCard) {
    OfflineAssets offline;
    StartOnTheHome();
    GameController* match = StartAMatch("PlayButton");
    ASSERT_NE(match, nullptr);
    std::set<std::string> seen;
    // the points of the box just saved fly into the side's score ("+17" over "47", past its crowns): a
    // passing animation
    const std::vector<std::string> passing{"is drawn over \"+", "/FxScore"};
    const auto lookOnce = [&](const std::string& name, bool shows) {
        if (!shows || !seen.insert(name).second)
            return;
        AdvanceSeconds(0.4); // its appearing clip
        ScreenPass::Expect(Driver::Get("UIManager"), name, passing);
    };
    // a toast is looked at once the dice thrown meanwhile have landed (while they fly they pass over
    // everything), if it still shows then
    const auto diceAtRest = [&] {
        for (const PlayerController* side :
             {match->Player(), static_cast<PlayerController*>(match->opponent)})
            if (side != nullptr && (side->IsAnyRolling() || side->IsMovingDice()))
                return false;
        return true;
    };
    const auto toast = [&] {
        if (Find<Common::MissionNotificationView>() == nullptr)
            return;
        App().RunUntil(diceAtRest, 1.0);
        lookOnce("window_match_mission_toast", Find<Common::MissionNotificationView>() != nullptr);
    };
    PlayToTheEnd(*match, toast);
    for (int frame = 0; frame < 600 && EndPopupPath().empty(); ++frame) {
        AdvanceSeconds(0.05);
        toast();
        bool stars = false;
        for (const auto* rect : Driver::Get("UIManager").GetComponentsInChildren<Engine::RectTransform>())
            stars = stars || (rect->Owner().Name() == "Star" && rect->Owner().ActiveInHierarchy());
        lookOnce("window_match_xp_stars", stars);
        DismissCelebration();
    }
    EXPECT_TRUE(seen.count("window_match_xp_stars")) << "a box won shows its star";
    EXPECT_TRUE(seen.count("window_match_mission_toast")) << "a mission moved during the match";
}

// The chest's stars all held, whatever the match earns: the chest is complete at the match's end, waits
// for its taps, then gives its reward.
TEST_F(ScreenPassWindowTest, TheStarChestReadyToOpenAndItsReward) {
    OfflineAssets offline;
    StartOnTheHome();
    Wallet::SetAmount(Consumable::ScoreRatingStar, ScoreRatingManager::NStarToCompleteChest());
    GameController* match = StartAMatch("SoloButton");
    ASSERT_NE(match, nullptr);
    PlayToTheEnd(*match, [] {});
    bool bubble = false;
    for (int frame = 0; frame < 1200 && EndPopupPath().empty(); ++frame) {
        AdvanceSeconds(0.05);
        const auto* shown = Find<XpBonusEndRewardAnimation>();
        if (!bubble && shown != nullptr && shown->Owner().Transform().LocalScale().x > 0.99f) {
            bubble = true;
            ScreenPass::Expect(Driver::Get("UIManager"), "window_match_xp_bubble");
        }
        DismissCelebration();
    }
    EXPECT_TRUE(bubble) << "the XP won shows in its bubble";
    const std::string popup = EndPopupPath();
    ASSERT_FALSE(popup.empty());
    const std::string open = popup + "/Panel/Rating/Chest/OpenChest";
    ASSERT_TRUE(App().RunUntil([&] { return Driver::IsActive(open); }, 20)) << "the chest is complete";
    AdvanceSeconds(1);
    ScreenPass::Expect(Topmost(), "window_end_popup_chest_to_open");
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(Driver::Click(open));
        AdvanceSeconds(0.4);
    }
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/RewardPopup"); }, 10));
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), "window_end_popup_chest_reward");
}

// Two rewards claimed at once: each has its own screen, the second over the first as it goes.
TEST_F(ScreenPassWindowTest, TwoRewardsInARowShowOneScreenAtATime) {
    OfflineAssets offline;
    StartOnTheHome();
    auto rewards =
        Common::RewardsManager::Instance().ParseRewards(std::vector<std::string>{"150_COIN", "2_EXTRA_ROLL"});
    Common::RewardsManager::Instance()
        .ClaimThenDisplay(rewards, "test", "test_claim", false, nullptr, false)
        .Forget();
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/RewardPopup/CollectButton"); }, 10));
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), "window_rewards_first");
    ASSERT_TRUE(Driver::Click("UIManager/RewardPopup/CollectButton"));
    for (int frame = 0; frame < 8; ++frame) {
        AdvanceSeconds(0.1);
        ScreenPass::Expect(Topmost(), "window_rewards_between_" + std::to_string(frame));
    }
    AdvanceSeconds(2);
    ScreenPass::Expect(Topmost(), "window_rewards_second");
}

// The tutorial's third roll lands five of a kind: the celebration shows without the roll's prompt, and the
// step after it highlights the Zolto row with rounded corners, like the panels around it.
class ScreenPassWindowTutorialTest : public ScreenPassTutorialTest {};

TEST_F(ScreenPassWindowTutorialTest, TheZoltoCelebrationShowsAloneAndTheHighlightsAreRounded) {
    OfflineAssets offline;
    ASSERT_TRUE(StartTutorial());
    ASSERT_TRUE(ReachStep(WaitActionType::CLICK_NEXT));
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::DICE_SELECTION));
    for (int die : {1, 2, 4})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(ReachStep(WaitActionType::ROLL));
    ASSERT_TRUE(Driver::IsActive(DIALOGUE)) << "the last roll's prompt";
    ASSERT_TRUE(Roll());
    ASSERT_TRUE(App().RunUntil(
        [] { return Driver::Get("UIManager").GetComponentInChildren<ZoltoAnimation>() != nullptr; }, 10));
    AdvanceSeconds(0.6);
    EXPECT_FALSE(Driver::IsActive(DIALOGUE)) << "the prompt of the roll is gone while the ZOLTO! shows";
    // the celebration is meant to lie over the card: what it says must read, with nothing over it
    ScreenPass::Expect(Driver::Get("UIManager").GetComponentInChildren<ZoltoAnimation>()->Owner(),
                       "window_tutorial_zolto_celebration");
    ASSERT_TRUE(ReachStep(WaitActionType::COMBINATION_VALIDATION));
    Common::Highlighter* areas = Tutorial().areaHighlighter.Get();
    ASSERT_NE(areas, nullptr);
    ASSERT_FALSE(areas->GetHoles().empty());
    for (const Engine::Unmask* hole : areas->GetHoles())
        EXPECT_GT(hole->ScreenCornerRadius(), 0.0f) << hole->Owner().Name() << " is a square";
    ExpectTheFrame("window_zolto_row_highlighted", &Driver::Get(Row("Zolto") + "/PlayerCell"));
}

} // namespace

} // namespace Quorvanel::Zolto
