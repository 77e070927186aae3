/*
 * Drives the localization manager and the platform service behind it from CSV tables to looked-up
 * texts. Terms get in by two ways: InitializeWithBuiltInCopy runs the asynchronous start to its
 * end by pumping HTTP, while the other lookup tests hand a CSV straight to
 * ParseConfigThenRegisterKey, which leaves the initialization state at None. Both objects are
 * singletons, so a test that plays a second launch resets them itself. The fixture gives each test
 * its own data directory and save store.
 */
#include "framework/localization/LocalizationConfigManager.h"

#include "engine/scene/SceneObject.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/IgnoreLocalizationMarkers.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/Preferences.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

namespace {

class LocalizationConfigTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and
        // afterwards pattern holds the path of the directory it made.
        std::string pattern = (fs::temp_directory_path() / "zolto-localization-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
        ::setenv("ZOLTO_DATA_DIR", data_.c_str(), 1);
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    }
    void TearDown() override {
        // The engine is torn down while the data directory and the variable naming it still exist;
        // only then are they removed.
        EngineTest::TearDown();
        ::unsetenv("ZOLTO_DATA_DIR");
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
    static LocalizationConfigManager& Localization() { return LocalizationConfigManager::Instance(); }
    void InitializeWithBuiltInCopy() {
        auto task = Localization().Initialize();
        // The task only moves on while HTTP is pumped, so waiting for it without pumping would not
        // end. ASSERT macros return from the function, which is why this helper is void.
        ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return task.IsCompleted(); }));
        task.Result();
        // Requests may still be open once the task is done; they are finished here so that they
        // cannot change terms or logs during the checks.
        ASSERT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    }

    fs::path data_;
};

} // namespace

TEST_F(LocalizationConfigTest, ShippedEnglishTableNamesEveryBox) {
    InitializeWithBuiltInCopy();
    EXPECT_EQ(Localization().GetInitializationState(), InitializationState::Initialized);
    EXPECT_EQ(Localization().GetLocalizedValue("ThreeOfAKind", "?"), "Three Of A Kind");
    EXPECT_EQ(Localization().GetLocalizedValue("FullHouseScore", "?"), "25 points");
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 0U);
}

TEST_F(LocalizationConfigTest, TermsWithGlobalParametersAndMisses) {
    // Answers for N_DAY alone; other names get no value.
    Localization().GetGlobalParamValue = [](const std::string& name) {
        return name == "N_DAY" ? std::optional<std::string>("2") : std::nullopt;
    };
    // The service asks its registered providers for {[NAME]} parameters, so the manager has to be
    // added before the lookup for N_DAY to become 2.
    Platform::LocalizationService::Instance().AddParameterProvider(&Localization());
    Localization().ParseConfigThenRegisterKey(
        {"test", "https://x.example/l.csv", "Key,English\nLeft,{[N_DAY]} days left\n"});
    EXPECT_EQ(Localization().GetLocalizedValue("Left", "?"), "2 days left");

    // The fallback is returned in either state, but the logged message depends on it. Only a table
    // was parsed here, so the message names the state None.
    EXPECT_EQ(Localization().GetLocalizedValue("Missing", "fallback"), "fallback");
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "No localization found from term \"Missing\" but initialization state is None."));

    // With the callback unset, a parameter has no value, and asking for one must not call the
    // empty function.
    Localization().GetGlobalParamValue = nullptr;
    EXPECT_EQ(Localization().GetParameterValue("N_DAY"), std::nullopt);
}

TEST_F(LocalizationConfigTest, MissAfterInitializationNamesTheBackOffice) {
    InitializeWithBuiltInCopy();
    EXPECT_EQ(Localization().GetLocalizedValue("Nope", "fb"), "fb");
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "No localization found from term \"Nope\". Action: Added it to localization file "
                       "(gsheet) then update remote "
                       "config on backoffice.quorvanel.example"));
}

TEST_F(LocalizationConfigTest, EveryLookupThatFallsBackIsReportedWithItsTerm) {
    Localization().ParseConfigThenRegisterKey(
        {"t", "https://x.example/t.csv", "Key,English,French\nHello,Hello,\nBye,Bye,Salut\n"});
    std::vector<std::string> missing;
    // Declared after the vector its handler writes to, so it is destroyed first.
    const Engine::Subscription listening = LocalizationConfigManager::TermMissing().Subscribe(
        [&](const std::string& term) { missing.push_back(term); });
    EXPECT_EQ(Localization().GetLocalizedValue("Hello", "?"), "Hello");
    EXPECT_EQ(Localization().GetLocalizedValue("Absent", "fallback"), "fallback");
    ASSERT_TRUE(LocalizationConfigManager::ChooseLanguage("fr"));
    EXPECT_EQ(Localization().GetLocalizedValue("Bye", "?"), "Salut");
    // a term without a text in the current language falls back too
    EXPECT_EQ(Localization().GetLocalizedValue("Hello", "fallback"), "fallback");
    // Hello was looked up twice but is reported once: it has an English text and is only missing
    // in French. The order is that of the failed lookups.
    EXPECT_EQ(missing, (std::vector<std::string>{"Absent", "Hello"}));
}

TEST_F(LocalizationConfigTest, UnreadableTableKeepsTheTermsInUse) {
    Localization().ParseConfigThenRegisterKey({"a", "https://x.example/a.csv", "Key,English\nHello,Hello\n"});
    // The quote before Hello is not closed, so the second table cannot be read. The exception
    // reaches the caller, and the terms of the first table still answer.
    EXPECT_ANY_THROW(Localization().ParseConfigThenRegisterKey(
        {"b", "https://x.example/b.csv", "Key,English\n\"Hello,open"}));
    EXPECT_EQ(Localization().GetLocalizedValue("Hello", "?"), "Hello");
}

TEST_F(LocalizationConfigTest, IgnoreMarkerHoldsOnlyWhereItWasSet) {
    auto* root = Engine::SceneObject::Create("UIManager");
    auto* popup = Engine::SceneObject::Create("Popup", root);
    auto* panel = Engine::SceneObject::Create("Panel", popup);
    auto* label = Engine::SceneObject::Create("Label", panel);
    auto* marker = label->AddComponent<IgnoreLocalizationUnitTestIntentionally>();
    // Reset records the label's current path, which starts below the UIManager root.
    marker->Reset();
    EXPECT_EQ(marker->GetPath(), "Popup/Panel/Label");
    EXPECT_TRUE(marker->IsIgnored());
    // The path is now Popup/Label, which no longer matches the recorded one, so the marker stops
    // applying.
    label->SetParent(popup);
    EXPECT_FALSE(marker->IsIgnored());
}

TEST_F(LocalizationConfigTest, AChosenLanguageIsKeptForTheNextLaunchAndAnUnknownOneChangesNothing) {
    const ConfigWithDownloadableContent table{"t", "https://x.example/t.csv",
                                              "Key,English,French\nHello,Hello,Bonjour\n"};
    Localization().ParseConfigThenRegisterKey(table);
    // An unknown language gives false and leaves English in place. Below, a language name is
    // accepted, just as the code fr is in another test.
    EXPECT_FALSE(LocalizationConfigManager::ChooseLanguage("Klingon"));
    EXPECT_EQ(Platform::LocalizationService::Instance().CurrentLanguageCode(), "en");
    ASSERT_TRUE(LocalizationConfigManager::ChooseLanguage("French"));
    ASSERT_TRUE(Platform::Preferences::Shared().Save());

    // the next launch: fresh services, the same device preferences
    LocalizationConfigManager::ResetForTests();
    // Both resets drop the language held in memory. The preferences are left alone, so they are
    // what can bring French back.
    Platform::LocalizationService::Instance().ResetForTests();
    // No language is chosen after this second parse; registering the table is enough to apply the
    // saved choice.
    Localization().ParseConfigThenRegisterKey(table);
    EXPECT_EQ(Platform::LocalizationService::Instance().CurrentLanguageCode(), "fr");
    EXPECT_EQ(Localization().GetLocalizedValue("Hello", "?"), "Bonjour");
}
