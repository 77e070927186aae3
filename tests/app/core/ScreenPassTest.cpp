#include "tests/support/ui/ScreenPass.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/UserDatas.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialGameScreen.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/match/BestOpenBox.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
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
    }

    void StartOnTheHome() {
        RunToCompletion(Starter::Run({}), 120);
        AdvanceSeconds(2);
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

    // Taps the control whose path ends with `suffix` (on the home screen or a popup over it) and lets what
    // it opens settle.
    void TapOnTheHome(const std::string& suffix) {
        Engine::SceneObject* control = FindBySuffix(Driver::Get("UIManager"), "/" + suffix);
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
        ScreenPass::Expect(Driver::Get("UIManager"), "tutorial_" + name);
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

} // namespace

} // namespace Quorvanel::Zolto
