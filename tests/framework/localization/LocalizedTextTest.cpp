/*
 * Checks that a text bound to a term, or to a function that makes its words, is written at once
 * and again when the language changes. A term with no text in that language, or one that cannot be
 * filled, shows the fallback. Binding ends when the text is set by other means or destroyed. The
 * fixture supplies an English and French source, and Choose switches between the two; the last
 * tests turn to filling itself.
 */
#include "framework/localization/LocalizedText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
            // Downloaded translations that cannot be filled.
            "Wide,{0:>2147483647},{0:>2147483647}\n"
            "Broken,{crowns}} to go,{crowns}} restantes\n"
            "UnknownPlaceholder,{crowns} crowns,{couronnes} couronnes\n");
        Platform::LocalizationService::Instance().AddSource(source);
    }
    void TearDown() override {
        // Drops the source and the chosen language, so the next test starts without them.
        Platform::LocalizationService::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    // Each text gets a scene object of its own, so destroying the owner of one leaves the others
    // alone.
    Engine::Text* NewText() {
        return Engine::UIFactory::AddText(Engine::SceneObject::Create("Label"), "Text", "", 40,
                                          Engine::Color::White());
    }
    // A failed assertion here returns from Choose only: the test is marked as failed but goes on.
    static void Choose(const char* code) { ASSERT_TRUE(LocalizationConfigManager::ChooseLanguage(code)); }
};

} // namespace

TEST_F(LocalizedTextTest, BoundTextsFollowTheLanguageWithTheirValues) {
    Engine::Text* title = NewText();
    Engine::Text* crowns = NewText();
    Engine::Text* composed = NewText();
    Engine::Text* missing = NewText();
    LocalizedText::Bind(title, "Title", "SETTINGS");
    // The binding keeps the values: after the switch to French the 3 is filled in again without
    // being passed a second time.
    LocalizedText::Bind(crowns, "Crowns", "{crowns} crowns", TemplateValues{{"crowns", "3"}});
    // The function runs again on a language change, so the lookup has to be inside it. A string
    // composed beforehand would stay at Level 12.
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

    // Switching back shows that a binding lasts beyond its first refresh.
    Choose("en");
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(crowns->GetText(), "3 crowns to go");
}

TEST_F(LocalizedTextTest, ATemplateTextKeepsItsWordsAsTheFallbackOfItsTerm) {
    // Localize returns what it was given, so it can wrap the call that creates the text.
    Engine::Text* title = LocalizedText::Localize(NewText(), "Title");
    Engine::Text* built = NewText();
    // The words have to be set before Localize, which takes them as the fallback; the English term
    // then replaces them until a language lacks it.
    built->SetText("Only in English");
    LocalizedText::Localize(built, "OnlyEnglish");
    Engine::Button* button =
        Engine::UIFactory::CreateButton(Engine::SceneObject::Create("Holder"), "Button", "LEVEL",
                                        Engine::Color::White(), Engine::Color::White(), 40);
    // For a button the label inside it is bound, and the button itself is returned.
    EXPECT_EQ(LocalizedText::Localize(button, "Level"), button);
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(built->GetText(), "Only English");

    Choose("fr");
    EXPECT_EQ(title->GetText(), "Réglages");
    EXPECT_EQ(built->GetText(), "Only in English"); // no French: the words it was built with
    EXPECT_EQ(button->Owner().GetComponentInChildren<Engine::Text>(true)->GetText(), "Niveau");
    // A null text comes back as null. The cast is needed because Localize takes texts and buttons,
    // and a bare nullptr would not say which.
    EXPECT_EQ(LocalizedText::Localize(static_cast<Engine::Text*>(nullptr), "Title"), nullptr);
}

TEST_F(LocalizedTextTest, ATextSetByOtherMeansIsNotOverwrittenByALanguageChange) {
    Engine::Text* text = NewText();
    auto* binding = LocalizedText::Bind(text, "Title", "SETTINGS");
    // Written past the binding, so the text no longer holds what the binding put there.
    text->SetText("42 coins");
    Choose("fr");
    EXPECT_EQ(text->GetText(), "42 coins");
    // Checked after the language change: the binding has let go of the text instead of merely
    // skipping one refresh.
    EXPECT_FALSE(binding->IsBound());

    // binding again takes the text back, with the new words
    LocalizedText::Bind(text, "Level", "Level");
    // French is still the current language, so the new term shows as Niveau at once, without a
    // language change.
    EXPECT_EQ(text->GetText(), "Niveau");
    Choose("en");
    EXPECT_EQ(text->GetText(), "Level");
}

// A downloaded translation that names placeholders the code does not fill: the fallback's words, logged.
TEST_F(LocalizedTextTest, ATranslationWithUnknownPlaceholdersShowsTheFallback) {
    Engine::Text* text = NewText();
    Engine::Text* words = NewText();
    LocalizedText::Bind(text, "UnknownPlaceholder", "{crowns} to go", TemplateValues{{"crowns", "3"}});
    LocalizedText::Bind(words, []() -> std::string { throw std::runtime_error("no words"); });
    // The English translation uses {crowns}, which has a value, so it is preferred to the
    // fallback.
    EXPECT_EQ(text->GetText(), "3 crowns");
    Choose("fr");
    // The fallback is a template too and is filled with the same values: 3 to go, not {crowns} to
    // go.
    EXPECT_EQ(text->GetText(), "3 to go");
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The text \"{couronnes} couronnes\" cannot be filled"));
    EXPECT_EQ(words->GetText(), ""); // words that cannot be made change nothing, and nothing escapes
}

TEST_F(LocalizedTextTest, ADestroyedTextStopsFollowing) {
    Engine::Text* text = NewText();
    LocalizedText::Bind(text, "Title", "SETTINGS");
    // The text goes with its owner at once, so the pointer must not be used from here on, and the
    // language change below must not reach it.
    Engine::SceneObject::DestroyImmediate(&text->Owner());
    Choose("fr"); // nothing left to refresh: no crash under the sanitizers
    // There is no value left to check; getting this far is the result.
    SUCCEED();
}

TEST_F(LocalizedTextTest, PlainPlaceholdersAreFilledAndAnythingElseGivesTheBuiltInText) {
    struct Case {
        const char* text;
        const char* builtIn;
        const char* shown;
    };
    // The value is 8 in all rows. Plain {0} takes it, doubled braces turn into single ones, and a
    // width, a number format or the index 1 leads to the built-in text. In the last row the
    // built-in text has a stray brace as well, so it is shown unfilled.
    const Case cases[] = {
        {"Round of {0}", "Built-in {0}", "Round of 8"},
        {"{{0}} is {0}", "Built-in {0}", "{0} is 8"},
        {"A lone { stays", "Built-in {0}", "A lone { stays"},
        {"{0:>2147483647}", "Built-in {0}", "Built-in 8"},
        {"{0:08d}", "Built-in {0}", "Built-in 8"},
        {"{1}", "Built-in {0}", "Built-in 8"},
        {"Closing {0}}", "Built-in {0}", "Built-in 8"},
        {"{0:>9}", "Broken {built-in}}", "Broken {built-in}}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizedFormat::Fill(c.text, c.builtIn, "8"), c.shown) << c.text;
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The text \"{0:>2147483647}\" cannot be filled"));
}

TEST_F(LocalizedTextTest, TranslationsThatCannotBeFilledShowTheBuiltInTextAlsoOnBoundTexts) {
    EXPECT_EQ(LocalizedFormat::Translate("Wide", "Built-in {0}", "8"), "Built-in 8");
    Engine::Text* text = NewText();
    // Broken has a surplus closing brace in both languages, so the built-in text is shown before
    // and after the switch. It is the same in any language, so the words stay English under
    // French.
    LocalizedText::Bind(text, "Broken", "{crowns} crowns to go", {{"crowns", "3"}});
    EXPECT_EQ(text->GetText(), "3 crowns to go");
    Choose("fr");
    EXPECT_EQ(text->GetText(), "3 crowns to go");
}

// Whatever a downloaded text holds, filling it answers at once, never throws, and is never longer
// than the texts with every placeholder replaced by the value.
RC_GTEST_PROP(LocalizedFormatProperty, AnyTextIsFilledWithinItsLengthAndNeverThrows,
              (const std::string& noise, const std::string& builtIn, const std::string& value)) {
    // Whole placeholders, loose braces and halves such as "{0:" are mixed, so joined pieces can
    // form both valid and broken placeholders.
    const auto piece = rc::gen::element<std::string>("{0}", "{", "}", "{{", "}}", "{0:>2147483647}", "{name}",
                                                     ":", "0", "{0:", noise);
    std::string text;
    for (const auto& part : *rc::gen::container<std::vector<std::string>>(piece))
        text += part;
    const std::string filled = LocalizedFormat::Fill(text, builtIn, value);
    // The sum covers both texts because either may be shown. For text {0}{0}, an empty built-in
    // text and the value ab, the limit is 6 * 3 = 18 bytes and the result abab has 4.
    RC_ASSERT(filled.size() <= (text.size() + builtIn.size()) * (1 + value.size()));
}
