/*
 * Follows the dialogue bubble through its life: a text types in, is replaced after a short delay,
 * changes language, and goes away with the popup. The label holds the whole text from the start
 * and typing only raises the number of visible characters, so the tests compare Text() with that
 * number. Waits are worked out from the popup's own speed and delay constants, which lets those be
 * tuned without touching the tests.
 */
#include "game/tutorial/TutorialDialoguePopup.h"

#include "engine/scene/WeakRef.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorvanel::Zolto::Testing {
namespace {

class TutorialDialoguePopupTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        TutorialDialoguePopup::RegisterTemplate();
    }

    // Init comes before opening, and Forget lets the test go on while the popup is still open.
    TutorialDialoguePopup* Open(const std::string& text) {
        auto* popup =
            Common::UIManager::AddPopup<TutorialDialoguePopup>(TutorialDialoguePopup::TEMPLATE_PATH);
        popup->Init(text)->OpenAndWaitClose().Forget();
        return popup;
    }
    // Gives the count of visible characters during typing, and -1 once the text shows whole.
    static int Shown(const TutorialDialoguePopup& popup) {
        return popup.dialogueBox.Get()->maxVisibleCharacters;
    }
    // size() counts bytes, so an accented letter counts as two in UTF-8; that can only lengthen
    // the wait, which suits tests that wait for the end.
    static float TypingSeconds(const std::string& text) {
        return static_cast<float>(text.size()) / TutorialDialoguePopup::CHARACTERS_PER_SECOND;
    }
};

TEST_F(TutorialDialoguePopupTest, EveryTextTypesInThenShowsWhole) {
    const std::string first = "Tap the roll button to throw the dice!";
    TutorialDialoguePopup* popup = Open(first);
    EXPECT_EQ(popup->Text(), first) << "the label holds the whole text from the start";
    AdvanceSeconds(TypingSeconds(first) / 2);
    ASSERT_TRUE(popup->IsTyping());
    EXPECT_GT(Shown(*popup), 0);
    EXPECT_LT(Shown(*popup), static_cast<int>(first.size()));
    // One and a half typing times have now passed, well beyond the end.
    AdvanceSeconds(TypingSeconds(first));
    EXPECT_FALSE(popup->IsTyping());
    EXPECT_EQ(Shown(*popup), -1);

    // a new text waits for the bubble's update look, then types in from its first character
    const std::string second = "Now keep the dice you like.";
    popup->UpdateTextOrClose(second, false);
    EXPECT_EQ(popup->Text(), first);
    // The extra 0.05 s steps just past the delay, so the swap is done but typing has barely begun.
    AdvanceSeconds(TutorialDialoguePopup::UPDATE_SECONDS + 0.05f);
    EXPECT_EQ(popup->Text(), second);
    EXPECT_TRUE(popup->IsTyping());
    // The text has 27 characters, so fewer than 13 may be visible; a count carried over from the
    // first text would be too high.
    EXPECT_LT(Shown(*popup), static_cast<int>(second.size()) / 2);
    AdvanceSeconds(TypingSeconds(second) + 0.1f);
    EXPECT_FALSE(popup->IsTyping());

    // the same text changes nothing, and no typing starts over
    popup->UpdateTextOrClose(second, false);
    AdvanceSeconds(TutorialDialoguePopup::UPDATE_SECONDS + 0.05f);
    EXPECT_FALSE(popup->IsTyping());
}

TEST_F(TutorialDialoguePopupTest, ABoundDialogueFollowsALanguageChangeAndStillTypesInWhole) {
    auto source = std::make_shared<Platform::LanguageSource>();
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "TutorialFirstRoll,Tap ROLL to throw your dice.,Touchez LANCER pour jeter vos dés.\n"
        "TutorialRollAgain,Roll again.,Relancez.\n");
    auto& languages = Platform::LocalizationService::Instance();
    languages.AddSource(source);
    // The inner lambda keeps its own copy of the term, since the parameter is gone once words
    // returns. It translates at each call and so answers in the language of that moment.
    const auto words = [](std::string term) {
        return [term] { return Common::LocalizedText::Translate(term, "?"); };
    };
    auto* popup = Common::UIManager::AddPopup<TutorialDialoguePopup>(TutorialDialoguePopup::TEMPLATE_PATH);
    popup->Init("Tap ROLL to throw your dice.", words("TutorialFirstRoll"))->OpenAndWaitClose().Forget();
    AdvanceSeconds(0.2f);
    ASSERT_TRUE(popup->IsTyping());

    // mid-typing: the words change and the typing goes on to the whole new text
    ASSERT_TRUE(languages.SetCurrentLanguage("fr"));
    // No time is advanced after the language change, so the label has to change at once.
    EXPECT_EQ(popup->Text(), "Touchez LANCER pour jeter vos dés.");
    AdvanceSeconds(TypingSeconds(popup->Text()) + 0.1f);
    EXPECT_FALSE(popup->IsTyping());
    EXPECT_EQ(Shown(*popup), -1);

    // the next step's words are bound too, in the language of the moment
    popup->UpdateTextOrClose("Relancez.", false, words("TutorialRollAgain"));
    AdvanceSeconds(TutorialDialoguePopup::UPDATE_SECONDS + 0.05f);
    EXPECT_EQ(popup->Text(), "Relancez.");
    ASSERT_TRUE(languages.SetCurrentLanguage("en"));
    // This holds only if the words given to UpdateTextOrClose replaced those given to Init.
    EXPECT_EQ(popup->Text(), "Roll again.");
    AdvanceSeconds(TypingSeconds("Roll again.") + 0.1f);
    EXPECT_FALSE(popup->IsTyping());
}

TEST_F(TutorialDialoguePopupTest, ClosingWhileTypingLeavesNothingRunning) {
    TutorialDialoguePopup* popup = Open("A long sentence that is still typing when the popup goes.");
    // The weak reference can be asked after the popup is destroyed, when the raw pointer may no
    // longer be used.
    Engine::WeakRef<TutorialDialoguePopup> alive(popup);
    AdvanceSeconds(0.2f);
    popup->UpdateTextOrClose("Next words", false);
    // This second call closes the popup while the first text is typing and the change to "Next
    // words" is still waiting, so both have to end with it.
    popup->UpdateTextOrClose("", false);
    AdvanceSeconds(3);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
