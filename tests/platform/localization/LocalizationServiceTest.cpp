#include "platform/localization/LocalizationService.h"

#include "engine/core/Exceptions.h"

#include <gmock/gmock.h>

using namespace Platform;

TEST(LocalizationServiceTest, TranslatesInTheCurrentLanguageWithParameters) {
    struct Days final : ILocalizationParamsProvider {
        std::optional<std::string> GetParameterValue(const std::string& name) override {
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
    service.AddParameterProvider(&days);
    std::string text;
    ASSERT_TRUE(service.TryGetTranslation("Left", text));
    EXPECT_EQ(text, "3 days {[OTHER]}");
    service.SetCurrentLanguageCode("fr");
    ASSERT_TRUE(service.TryGetTranslation("Hello", text));
    EXPECT_EQ(text, "Bonjour");
    EXPECT_FALSE(service.TryGetTranslation("Left", text)); // no French text
    EXPECT_FALSE(service.TryGetTranslation("Missing", text));
    EXPECT_THROW(source->ImportCsv("Term,English\n"), Engine::FormatException);
    // A rejected text leaves the terms as they were.
    EXPECT_THROW(source->ImportCsv("Key,English\nHello,\"never closed\n"), Engine::FormatException);
    ASSERT_TRUE(service.TryGetTranslation("Hello", text));
    EXPECT_EQ(text, "Bonjour");
}
