/*
 * Feeds small CSV tables to language sources and checks the lookups, parameter substitution and
 * language choice that a service builds on them. Sources are shared with the service, so a later
 * import through the test's own pointer is visible to its lookups. Choosing a language decides
 * which column answers, and subscribers are told when the choice really changes.
 */
#include "platform/localization/LocalizationService.h"

#include "engine/core/Exceptions.h"

#include <gmock/gmock.h>

using namespace Platform;

TEST(LocalizationServiceTest, TranslatesInTheCurrentLanguageWithParameters) {
    struct Days final : ILocalizationParamsProvider {
        std::optional<std::string> GetParameterValue(const std::string& name) override {
            // Only N_DAY is known; for other names the empty answer leaves the placeholder in the
            // text.
            return name == "N_DAY" ? std::optional<std::string>("3") : std::nullopt;
        }
    } days;
    LocalizationService service;
    auto source = std::make_shared<LanguageSource>();
    source->ImportCsv(
        "Key,Type,Desc,English,French [fr]\nHello,Text,,Hello,Bonjour\nLeft,Text,,{[N_DAY]} days "
        "{[OTHER]},\n");
    service.AddSource(source);
    service.AddParameterProvider(&days);
    // Adding the same provider twice is harmless to the result.
    service.AddParameterProvider(&days);
    std::string text;
    ASSERT_TRUE(service.TryGetTranslation("Left", text));
    // {[N_DAY]} becomes 3, while {[OTHER]} has no provider value and stays as written.
    EXPECT_EQ(text, "3 days {[OTHER]}");
    service.SetCurrentLanguageCode("fr");
    ASSERT_TRUE(service.TryGetTranslation("Hello", text));
    EXPECT_EQ(text, "Bonjour");
    // An empty cell counts as no translation, and the English text is not used in its place.
    EXPECT_FALSE(service.TryGetTranslation("Left", text)); // no French text
    EXPECT_FALSE(service.TryGetTranslation("Missing", text));
    // The header must begin with Key, so Term is rejected.
    EXPECT_THROW(source->ImportCsv("Term,English\n"), Engine::FormatException);
    // A rejected text leaves the terms as they were.
    EXPECT_THROW(source->ImportCsv("Key,English\nHello,\"never closed\n"), Engine::FormatException);
    ASSERT_TRUE(service.TryGetTranslation("Hello", text));
    EXPECT_EQ(text, "Bonjour");
}

TEST(LocalizationServiceTest, ChoosesAmongTheSourcesLanguagesAndTellsOfAChange) {
    LocalizationService service;
    auto first = std::make_shared<LanguageSource>();
    first->ImportCsv("Key,English,French [fr]\nHello,Hello,Bonjour\n");
    auto second = std::make_shared<LanguageSource>();
    second->ImportCsv("Key,French [fr],Deutsch [de]\nBye,Salut,Tschuss\n");
    service.AddSource(first);
    service.AddSource(second);
    int changes = 0;
    const auto changed = service.LanguageChanged().Subscribe([&] { ++changes; });
    // The languages are joined in source order, and French, found in both, is listed once.
    EXPECT_THAT(service.LanguageNames(), testing::ElementsAre("English", "French", "Deutsch"));
    EXPECT_EQ(service.CurrentLanguage(), "English");

    // An unknown name is refused and leaves the current language alone.
    EXPECT_FALSE(service.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(service.CurrentLanguageCode(), "en");
    EXPECT_TRUE(service.SetCurrentLanguage("Deutsch"));
    EXPECT_TRUE(service.SetCurrentLanguage("de")) << "by code too";
    EXPECT_EQ(service.CurrentLanguageCode(), "de");
    EXPECT_EQ(service.CurrentLanguage(), "Deutsch");
    EXPECT_EQ(changes, 1) << "choosing the current language again changes nothing";
    // Setting by code accepts even an unknown value, so this counts as the second change.
    service.SetCurrentLanguageCode("xx");
    EXPECT_EQ(service.CurrentLanguage(), "xx") << "a code no source knows is shown as it is";
    EXPECT_EQ(changes, 2);
}
