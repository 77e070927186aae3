/*
 * Checks how a value is put into the placeholders of a translation: with fixed cases, through
 * looked-up terms and a bound text, and with random texts. A format specification, an unknown
 * index or a stray closing brace makes filling give up on the text and use the built-in one. The
 * fixture registers the source with the terms, and the service is reset after each test.
 */
#include "framework/localization/LocalizedFormat.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <memory>
#include <string>

using namespace Quorvanel::Common;

namespace {

class LocalizedFormatTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        auto source = std::make_shared<Platform::LanguageSource>();
        // Downloaded translations, two of them hostile.
        source->ImportCsv(
            "Key,English [en]\n"
            "Good,Round of {0}\n"
            "Wide,{0:>2147483647}\n"
            "Crowns,{crowns}} crowns\n");
        Platform::LocalizationService::Instance().AddSource(source);
    }
    void TearDown() override {
        // The service is shared by the whole process, so these terms would otherwise still be
        // there for the next test.
        Platform::LocalizationService::Instance().ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(LocalizedFormatTest, PlainPlaceholdersAreFilledAndAnythingElseGivesTheBuiltInText) {
    struct Case {
        const char* text;
        const char* builtIn;
        const char* shown;
    };
    // Doubled braces stand for literal ones, so {{0}} becomes {0} and is not filled. A lone
    // opening brace is kept, but an extra closing one sends the text to the built-in one. In the
    // last row neither text can be filled, and the built-in one is shown as it is.
    const Case cases[] = {
        {"Round of {0}", "Built-in {0}", "Round of 8"},
        {"{{0}} is {0}", "Built-in {0}", "{0} is 8"},
        {"No placeholder", "Built-in {0}", "No placeholder"},
        {"{0:>2147483647}", "Built-in {0}", "Built-in 8"},
        {"{0:08d}", "Built-in {0}", "Built-in 8"},
        {"{1}", "Built-in {0}", "Built-in 8"},
        {"A lone { stays", "Built-in {0}", "A lone { stays"},
        {"Closing {0}}", "Built-in {0}", "Built-in 8"},
        {"{0:>9}", "Broken {built-in", "Broken {built-in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizedFormat::Fill(c.text, c.builtIn, "8"), c.shown) << c.text;
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The text \"{0:>2147483647}\" cannot be filled"));
}

TEST_F(LocalizedFormatTest, HostileTranslationsShowTheBuiltInTextOnBoundViews) {
    EXPECT_EQ(LocalizedFormat::Translate("Good", "Built-in {0}", "8"), "Round of 8");
    EXPECT_EQ(LocalizedFormat::Translate("Wide", "Built-in {0}", "8"), "Built-in 8");
    auto* text = Engine::UIFactory::AddText(Engine::SceneObject::Create("Label"), "Text", "", 40,
                                            Engine::Color::White());
    // The translation has one closing brace too many, so the built-in template is used, and its
    // named placeholder still gets the value 3.
    LocalizedText::Bind(text, "Crowns", "{crowns} crowns to go", {{"crowns", "3"}});
    EXPECT_EQ(text->GetText(), "3 crowns to go");
}

// Whatever a downloaded text holds, filling it answers at once, never throws, and is never longer
// than the texts with every placeholder replaced by the value.
RC_GTEST_PROP(LocalizedFormatProperty, AnyTextIsFilledWithinItsLengthAndNeverThrows,
              (const std::string& noise, const std::string& builtIn, const std::string& value)) {
    // Joining pieces makes texts that no single piece holds: "{0:", "0" and "}" give {0:0}, and
    // noise brings in random characters.
    const auto piece = rc::gen::element<std::string>("{0}", "{", "}", "{{", "}}", "{0:>2147483647}", "{name}",
                                                     ":", "0", "{0:", noise);
    std::string text;
    for (const auto& part : *rc::gen::container<std::vector<std::string>>(piece))
        text += part;
    const std::string filled = LocalizedFormat::Fill(text, builtIn, value);
    // Either text may be the one shown, so both lengths count. With text {0}, an empty built-in
    // text and a value of 8 bytes, the limit is 3 * 9 = 27 and the result has 8 bytes. Padding to
    // a width of 2147483647 would go far beyond it.
    RC_ASSERT(filled.size() <= (text.size() + builtIn.size()) * (1 + value.size()));
}

} // namespace
