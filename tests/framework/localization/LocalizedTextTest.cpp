#include "framework/localization/LocalizedText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Quorvanel::Common;

namespace {

class LocalizedTextTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        auto source = std::make_shared<Platform::LanguageSource>();
        source->ImportCsv(
            "Key,English [en],French [fr]\n"
            "Title,Settings,Réglages\n"
            "Crowns,{crowns} crowns to go,Encore {crowns} couronnes\n"
            "Level,Level,Niveau\n"
            "OnlyEnglish,Only English,\n"
            "Broken,{crowns} crowns,{couronnes} couronnes\n");
        Platform::LocalizationService::Instance().AddSource(source);
    }
    void TearDown() override {
        Platform::LocalizationService::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    Engine::Text* NewText() {
        return Engine::UIFactory::AddText(Engine::SceneObject::Create("Label"), "Text", "", 40,
                                          Engine::Color::White());
    }
    static void Choose(const char* code) { ASSERT_TRUE(LocalizationConfigManager::ChooseLanguage(code)); }
};

} // namespace

TEST_F(LocalizedTextTest, BoundTextsFollowTheLanguageWithTheirValues) {
    Engine::Text* title = NewText();
    Engine::Text* crowns = NewText();
    Engine::Text* composed = NewText();
    Engine::Text* missing = NewText();
    LocalizedText::Bind(title, "Title", "SETTINGS");
    LocalizedText::Bind(crowns, "Crowns", "{crowns} crowns", TemplateValues{{"crowns", "3"}});
    LocalizedText::Bind(composed, [] { return LocalizedText::Translate("Level", "Level") + " " + "12"; });
    LocalizedText::Bind(missing, "OnlyEnglish", "fallback");
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(crowns->GetText(), "3 crowns to go");
    EXPECT_EQ(composed->GetText(), "Level 12");

    Choose("fr");
    EXPECT_EQ(title->GetText(), "Réglages");
    EXPECT_EQ(crowns->GetText(), "Encore 3 couronnes");
    EXPECT_EQ(composed->GetText(), "Niveau 12");
    EXPECT_EQ(missing->GetText(), "fallback"); // no French text: the fallback

    Choose("en");
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(crowns->GetText(), "3 crowns to go");
}

TEST_F(LocalizedTextTest, ATemplateTextKeepsItsWordsAsTheFallbackOfItsTerm) {
    Engine::Text* title = LocalizedText::Localize(NewText(), "Title");
    Engine::Text* built = NewText();
    built->SetText("Only in English");
    LocalizedText::Localize(built, "OnlyEnglish");
    Engine::Button* button =
        Engine::UIFactory::CreateButton(Engine::SceneObject::Create("Holder"), "Button", "LEVEL",
                                        Engine::Color::White(), Engine::Color::White(), 40);
    EXPECT_EQ(LocalizedText::Localize(button, "Level"), button);
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(built->GetText(), "Only English");

    Choose("fr");
    EXPECT_EQ(title->GetText(), "Réglages");
    EXPECT_EQ(built->GetText(), "Only in English"); // no French: the words it was built with
    EXPECT_EQ(button->Owner().GetComponentInChildren<Engine::Text>(true)->GetText(), "Niveau");
    EXPECT_EQ(LocalizedText::Localize(static_cast<Engine::Text*>(nullptr), "Title"), nullptr);
}

TEST_F(LocalizedTextTest, ATextSetByOtherMeansIsNotOverwrittenByALanguageChange) {
    Engine::Text* text = NewText();
    auto* binding = LocalizedText::Bind(text, "Title", "SETTINGS");
    text->SetText("42 coins");
    Choose("fr");
    EXPECT_EQ(text->GetText(), "42 coins");
    EXPECT_FALSE(binding->IsBound());

    // binding again takes the text back, with the new words
    LocalizedText::Bind(text, "Level", "Level");
    EXPECT_EQ(text->GetText(), "Niveau");
    Choose("en");
    EXPECT_EQ(text->GetText(), "Level");
}

// A downloaded translation that names placeholders the code does not fill: the fallback's words, logged.
TEST_F(LocalizedTextTest, ATranslationWithUnknownPlaceholdersShowsTheFallback) {
    Engine::Text* text = NewText();
    Engine::Text* words = NewText();
    LocalizedText::Bind(text, "Broken", "{crowns} to go", TemplateValues{{"crowns", "3"}});
    LocalizedText::Bind(words, []() -> std::string { throw std::runtime_error("no words"); });
    EXPECT_EQ(text->GetText(), "3 crowns");
    Choose("fr");
    EXPECT_EQ(text->GetText(), "3 to go");
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "The translation of \"Broken\" does not fit its values"));
    EXPECT_EQ(words->GetText(), ""); // words that cannot be made change nothing, and nothing escapes
}

TEST_F(LocalizedTextTest, ADestroyedTextStopsFollowing) {
    Engine::Text* text = NewText();
    LocalizedText::Bind(text, "Title", "SETTINGS");
    Engine::SceneObject::DestroyImmediate(&text->Owner());
    Choose("fr"); // nothing left to refresh: no crash under the sanitizers
    SUCCEED();
}
