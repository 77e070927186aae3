/*
 * Plays offers of the bonus popup from opening to the result handed to the caller, on simulated
 * time. A test prepares the fixture, initializes, and holds the pending task from Offer while it
 * taps buttons and reads the live popup and die. RunToCompletion then collects the result, so
 * values needed from the popup are read before that. The endings covered are keeping a bonus,
 * declining, a failed ad and destruction at different moments of a spin.
 */
#include "game/home/XpBonusPopup.h"

#include "engine/scene/SceneObject.h"
#include "framework/saves/SaveManager.h"
#include "game/home/XpBonusDice.h"
#include "game/home/XpBonusDisplay.h"
#include "tests/game/home/XpBonusFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace ZoltoTest {
namespace {

using Engine::LogLevel;
using Quorvanel::Zolto::GameMode;
using Quorvanel::Zolto::XpBonusDice;
using Quorvanel::Zolto::XpBonusDisplay;
using Quorvanel::Zolto::XpBonusPopup;
using Result = Quorvanel::Zolto::XpBonusManager::XpBonusResult;

class XpBonusPopupTest : public XpBonusFixture {
protected:
    void SetUp() override {
        XpBonusFixture::SetUp();
        // A fixed seed makes the draws repeat from run to run, but tests still handle either
        // outcome where the best bonus could come up.
        SeedRandom(3);
    }

    // Returns the task still pending: the popup is open and waits for a tap. Each caller must
    // bring it to an end, by a button, by closing the popups or by destroying the popup.
    Engine::Task<Result> Offer() {
        auto offer = Manager::TryShowXpBonusPopup(GameMode::Normal);
        AdvanceSeconds(1); // opened
        return offer;
    }
    // Uses up the first-ever popup so that the next one is an ordinary one.
    void PassTheFirstPopup() { Manager::SetIsFirstXpBonusPopupDisplay(false); }

    // Looked up afresh on each call, so tests that destroy the popup and open another do not hold
    // on to the old one.
    static XpBonusPopup* Popup() { return Driver::Get(POPUP).GetComponent<XpBonusPopup>(); }
    static XpBonusDice* Dice() { return Driver::Get(Child("XpDice")).GetComponent<XpBonusDice>(); }
    // The bonus on the face the die shows.
    static std::string FrontBonus() {
        // The front face is an index into the renderers. With faces x3, x2, +10, +20, +5, +5,
        // index 3 reads "+20"; an index outside the list throws from at().
        auto* dice = Dice();
        return dice->facesRenderer.at(static_cast<std::size_t>(dice->FrontFace())).Get()->BonusName();
    }
    // Taps a button once the popup lets it be tapped again.
    void TapWhenReady(const std::string& button) {
        // Buttons are locked for part of the flow, so a direct click could come too early. A
        // failed assertion here leaves only this helper, and the calling test carries on.
        App().RunUntil(
            [&] { return Driver::Get(Child(button)).GetComponent<Engine::Button>()->IsInteractable(); }, 10);
        ASSERT_TRUE(Driver::Click(Child(button))) << button;
    }
};

TEST_F(XpBonusPopupTest, TheFirstPopupEverIsFreeWithoutDeclineAndCountsItsOpening) {
    Initialize();
    auto offer = Offer();
    EXPECT_TRUE(Shown("FreeRollButton"));
    EXPECT_FALSE(Shown("ConfirmWithAdButton"));
    EXPECT_FALSE(Shown("CloseButton")) << "no decline on the very first popup";
    EXPECT_FALSE(Shown("ShinnyFlar"));
    EXPECT_EQ(Driver::TextOf(Child("Description")),
              "Stop the dice, win more stars at the end of your game !");
    // Opening alone raises the count to 1; the tap on the free button then brings it back to 0,
    // before the die has stopped.
    EXPECT_EQ(Manager::NXpBonusPopupDisplayed(), 1);

    TapWhenReady("FreeRollButton");
    EXPECT_EQ(Manager::NXpBonusPopupDisplayed(), 0) << "the free spin is used";
    EXPECT_EQ(Popup()->CurrentRollingState(), XpBonusPopup::RollingState::Rolling);
    AdvanceSeconds(3);
    const std::string won = Popup()->XpMultiplier();
    EXPECT_EQ(FrontBonus(), won) << "the die lands on a face of the bonus won";
    EXPECT_EQ(Popup()->CurrentRollingState(), XpBonusPopup::RollingState::Stopped);
    AdvanceSeconds(3.5);
    // After 6.5 seconds the spin is over, yet the offer must still be waiting for the player's
    // choice.
    ASSERT_FALSE(offer.IsCompleted());
    // The draw decides which ending appears: the best bonus leaves a single keep button, while
    // another one offers a reroll beside keeping it.
    if (Popup()->IsHighestBonusShown()) {
        EXPECT_TRUE(Shown("SpecialKeepItButton"));
        TapWhenReady("SpecialKeepItButton");
    } else {
        EXPECT_EQ(Label("ConfirmWithAdButton"), "ROLL AGAIN");
        EXPECT_EQ(Label("CloseButton"), "KEEP IT");
        EXPECT_TRUE(Shown("ShinnyFlar"));
        EXPECT_NE(Driver::TextOf(Child("Description")).find("\"" + won + "\""), std::string::npos);
        TapWhenReady("CloseButton");
    }
    const Result result = RunToCompletion(offer, 5);
    EXPECT_EQ(result.xpMultiplier, won);
    ASSERT_TRUE(result.xpBonusDisplay);
    EXPECT_EQ(result.xpBonusDisplay.Get()->BonusName(), won);
    // The display has been moved out of the popup by now; left as its child it would be destroyed
    // together with it.
    EXPECT_EQ(result.xpBonusDisplay.Get()->Owner().Parent(), &Quorvanel::Common::UIManager::Root()->Owner())
        << "the display outlives the popup, under the UI root";
    // Gives the popup's destruction time to take effect, so the last check proves that the display
    // really survives it.
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists(POPUP));
    EXPECT_TRUE(result.xpBonusDisplay);
}

TEST_F(XpBonusPopupTest, DecliningBeforeAnySpinGivesNoBonusAndKeepsNoDisplay) {
    Initialize();
    // Without this the offer would be the free one, which has no decline button.
    PassTheFirstPopup();
    auto offer = Offer();
    EXPECT_TRUE(Shown("ConfirmWithAdButton"));
    EXPECT_EQ(Label("ConfirmWithAdButton"), "LET'S GO");
    EXPECT_EQ(Label("CloseButton"), "NO THANKS");
    ASSERT_TRUE(Driver::Click(Child("CloseButton")));
    const Result result = RunToCompletion(offer, 5);
    EXPECT_EQ(result.xpMultiplier, "x1");
    EXPECT_FALSE(result.xpBonusDisplay);
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists(POPUP));
}

TEST_F(XpBonusPopupTest, WithoutRerollsThePopupClosesAfterTheSpinAndKeepsTheFace) {
    display["reRollEnabled"] = false;
    Initialize();
    auto offer = Offer();
    TapWhenReady("FreeRollButton");
    AdvanceSeconds(3);
    auto* dice = Dice();
    // Read while the popup is still there, since the next step runs until it has closed itself
    // without another tap.
    const std::string won = Popup()->XpMultiplier();
    const Result result = RunToCompletion(offer, 10);
    EXPECT_EQ(result.xpMultiplier, won);
    (void)dice;
}

TEST_F(XpBonusPopupTest, WinningTheBestBonusLeavesOnlyKeepIt) {
    // With one bonus in the list the draw is certain, and that bonus is also the highest.
    bonuses = nlohmann::json::array({Bonus(1, "x3", 1, 100)});
    Initialize();
    auto offer = Offer();
    TapWhenReady("FreeRollButton");
    AdvanceSeconds(7);
    EXPECT_TRUE(Shown("SpecialKeepItButton"));
    EXPECT_FALSE(Shown("ConfirmWithAdButton"));
    EXPECT_FALSE(Shown("FreeRollButton"));
    EXPECT_FALSE(Shown("CloseButton"));
    EXPECT_EQ(Driver::TextOf(Child("Description")),
              "Amazing! You've achieved the highest possible bonus! Enjoy it!");
    TapWhenReady("SpecialKeepItButton");
    EXPECT_EQ(RunToCompletion(offer, 5).xpMultiplier, "x3");
}

TEST_F(XpBonusPopupTest, AnAdRerollMayGiveAWorseBonusAndTheLastDrawCounts) {
    StartAds();
    // A draw of x3 would end with the keep button alone, so the reroll below relies on one of the
    // other two coming up.
    bonuses = nlohmann::json::array({Bonus(1, "x3", 1, 1), Bonus(2, "x2", 2, 1000), Bonus(3, "+5", 3, 1000)});
    Initialize();
    PassTheFirstPopup();
    auto offer = Offer();
    TapWhenReady("ConfirmWithAdButton");
    // Leaving "x1" marks the first draw; waiting on it avoids assuming how long the ad takes.
    App().RunUntil([&] { return Popup()->XpMultiplier() != "x1"; }, 30);
    std::vector<std::string> draws{Popup()->XpMultiplier()};
    AdvanceSeconds(7);
    TapWhenReady("ConfirmWithAdButton"); // roll again
    // The second draw may equal the first, so a changed multiplier cannot signal it. The rolling
    // state can.
    App().RunUntil([&] { return Popup()->CurrentRollingState() == XpBonusPopup::RollingState::Rolling; }, 30);
    // The draw is already known while the die rolls, and it must be the final result even when it
    // is worse than the first.
    draws.push_back(Popup()->XpMultiplier());
    AdvanceSeconds(7);
    TapWhenReady("CloseButton"); // keep it
    EXPECT_EQ(RunToCompletion(offer, 5).xpMultiplier, draws.back());
}

TEST_F(XpBonusPopupTest, AFailedAdFinishesWithTheCurrentBonus) {
    Initialize();
    PassTheFirstPopup();
    auto offer = Offer();
    TapWhenReady("ConfirmWithAdButton"); // the ads never started: no ad to show
    EXPECT_EQ(RunToCompletion(offer, 30).xpMultiplier, "x1");
}

TEST_F(XpBonusPopupTest, ADestroyedPopupStillAnswersItsCaller) {
    // The last block rerolls through an ad, which needs the ads running.
    StartAds();
    Initialize();
    {
        auto offer = Offer();
        Engine::SceneObject::Destroy(&Driver::Get(POPUP));
        const Result result = RunToCompletion(offer, 5);
        EXPECT_EQ(result.xpMultiplier, "x1");
    }
    {
        bonuses = nlohmann::json::array({Bonus(1, "x3", 1, 1), Bonus(2, "+5", 2, 1)});
        Manager::SetNXpBonusPopupDisplayed(5); // free again
        auto offer = Offer();
        TapWhenReady("FreeRollButton");
        AdvanceSeconds(1.5); // destroyed mid-spin, before the die stops
        Engine::SceneObject::Destroy(&Driver::Get(POPUP));
        const Result result = RunToCompletion(offer, 5);
        EXPECT_EQ(result.xpMultiplier, "x1") << "no spin had completed";
        EXPECT_FALSE(result.xpBonusDisplay);
        // Runs past the time the die would have stopped, so the interrupted spin has had its
        // chance to report the cancellation.
        AdvanceSeconds(5);
        EXPECT_TRUE(Logged(LogLevel::Info, "Task has been cancelled"));
    }
    {
        Manager::SetNXpBonusPopupDisplayed(5);
        auto offer = Offer();
        TapWhenReady("FreeRollButton");
        AdvanceSeconds(7);
        const std::string first = Popup()->XpMultiplier();
        // If the first spin won the best bonus there is no reroll to interrupt, so the popup is
        // destroyed at rest. Both paths expect the first bonus, because a second draw counts only
        // once its spin has completed.
        if (Shown("ConfirmWithAdButton")) {
            TapWhenReady("ConfirmWithAdButton");
            App().RunUntil(
                [&] { return Popup()->CurrentRollingState() == XpBonusPopup::RollingState::Rolling; }, 30);
            Engine::SceneObject::Destroy(&Driver::Get(POPUP));
        } else {
            Engine::SceneObject::Destroy(&Driver::Get(POPUP));
        }
        const Result result = RunToCompletion(offer, 5);
        EXPECT_EQ(result.xpMultiplier, first) << "the bonus of the last completed spin";
        EXPECT_FALSE(result.xpBonusDisplay) << "nothing flies in";
    }
}

TEST_F(XpBonusPopupTest, FourBonusesOnASixFaceDieFillTheRestFromTheFallback) {
    bonuses = nlohmann::json::array(
        {Bonus(1, "x3", 1, 1), Bonus(2, "x2", 2, 1), Bonus(3, "+10", 3, 1), Bonus(4, "+20", 3, 1)});
    Initialize();
    auto offer = Offer();
    auto* dice = Dice();
    ASSERT_EQ(dice->facesRenderer.size(), 6u);
    std::vector<std::string> faces;
    for (const auto& face : dice->facesRenderer)
        faces.push_back(face.Get()->BonusName());
    // Faces follow the order of the list, and the two left over, 6 - 4, take the fallback "+5".
    EXPECT_EQ(faces, (std::vector<std::string>{"x3", "x2", "+10", "+20", "+5", "+5"}));
    EXPECT_EQ(dice->bonusNameToFaces.at("+5").size(), 2u);
    int fallbackWarnings = 0;
    for (const auto& line : LoggedLines())
        fallbackWarnings +=
            line.text.find("Action: configure one bonus per face") != std::string::npos ? 1 : 0;
    // One warning for each face filled from the fallback.
    EXPECT_EQ(fallbackWarnings, 2);
    // the idle spin shows one face after another
    std::set<int> seen;
    // Frames are stepped singly because a longer advance would skip faces. The set drops repeats,
    // so at least three different faces must have come to the front.
    for (int frame = 0; frame < 40; ++frame) {
        AdvanceFrames(1);
        seen.insert(dice->FrontFace());
    }
    EXPECT_GE(seen.size(), 3u);
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(offer, 5);
}

TEST_F(XpBonusPopupTest, TheDieTurnsToAFaceOfTheAskedBonusOrARandomOneWhenItHasNone) {
    Initialize();
    auto offer = Offer();
    auto* dice = Dice();
    for (const char* bonus : {"x3", "x2", "+5"}) {
        auto turn = dice->TargetFace(bonus);
        RunToCompletion(turn, 3);
        EXPECT_EQ(FrontBonus(), bonus);
    }
    // No face carries "x9", yet the turn must still complete, on a random face, and log the
    // problem.
    auto turn = dice->TargetFace("x9");
    RunToCompletion(turn, 3);
    EXPECT_TRUE(Logged(LogLevel::Exception, "Face for bonus x9 not found, falling back to random value."));
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(offer, 5);
}

TEST_F(XpBonusPopupTest, TheOldOpenIsRefused) {
    Initialize();
    auto offer = Offer();
    // The exception has to come from the call itself, since the returned task is never run.
    EXPECT_THROW((void)Popup()->OpenAndWaitClose(), Engine::NotImplementedException);
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(offer, 5);
}

} // namespace
} // namespace ZoltoTest
