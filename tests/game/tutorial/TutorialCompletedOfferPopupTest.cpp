/*
 * Opens the offer popup with a small two-language table and reads its labels back by object path.
 * It checks that the fixed labels and the description are translated again when the language
 * changes, and that the description belongs to the skin chosen at that moment. The popup can open
 * only after the fixture has set up saves, screen, templates and the UI manager.
 */
#include "game/tutorial/TutorialCompletedOfferPopup.h"

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Driver = Engine::Testing::UITestDriver;

class TutorialCompletedOfferPopupTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        Engine::Screen::SetSize(1080, 1920);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        TutorialCompletedOfferPopup::RegisterTemplate();
    }
};

TEST_F(TutorialCompletedOfferPopupTest, TheOfferFollowsALanguageChangeWithTheChosenSkinsDescription) {
    auto source = std::make_shared<Platform::LanguageSource>();
    // The first column holds the keys, and the code in brackets is what SetCurrentLanguage takes.
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "TutorialOffer/Title,PICK YOUR DICE,CHOISISSEZ VOS DÉS\n"
        "TutorialOffer/Take,TAKE IT,JE PRENDS\n"
        "EndTutorialPopUpDice1Description,Ruby dice.,Dés rubis.\n"
        "EndTutorialPopUpDice2Description,Ocean dice.,Dés océan.\n");
    auto& languages = Platform::LocalizationService::Instance();
    languages.AddSource(source);
    // Forget drops the wait, so the test can go on to drive the popup while it is open.
    TutorialCompletedOfferPopup::OpenAndWait().Forget();
    AdvanceSeconds(1);
    const std::string card = "UIManager/TutorialCompletedOfferPopup/Card/";
    EXPECT_EQ(Driver::TextOf(card + "Title"), "PICK YOUR DICE");
    EXPECT_EQ(Driver::TextOf(card + "Description"), "Ruby dice.");

    ASSERT_TRUE(languages.SetCurrentLanguage("fr"));
    EXPECT_EQ(Driver::TextOf(card + "Title"), "CHOISISSEZ VOS DÉS");
    EXPECT_EQ(Driver::TextOf(card + "CloseButton"), "JE PRENDS");
    EXPECT_EQ(Driver::TextOf(card + "Description"), "Dés rubis.");
    // The choice is made in French and checked again in English: a description bound once at
    // opening would fall back to the ruby text instead of giving "Ocean dice."
    ASSERT_TRUE(Driver::Click(card + "DiceSkins/DiceSkin2"));
    EXPECT_EQ(Driver::TextOf(card + "Description"), "Dés océan.");
    ASSERT_TRUE(languages.SetCurrentLanguage("en"));
    EXPECT_EQ(Driver::TextOf(card + "Description"), "Ocean dice.");
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
