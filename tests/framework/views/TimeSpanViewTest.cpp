/*
 * Checks how durations become text and how that text is kept current on screen. The first tests
 * call the formatting functions directly, both the short \"nice\" form and the custom format
 * strings. The later ones put a TimeSpanView on a label and read the label after each change, as
 * the view rewrites it within the call. The updater tests add the component that asks a provider
 * for the duration, and advance frames to see when it does so.
 */
#include "framework/views/TimeSpanView.h"

#include "engine/core/Exceptions.h"
#include "engine/ui/UIFactory.h"
#include "framework/views/TextView.h"
#include "framework/views/TimeSpanFormatting.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Engine::Testing::UITestDriver;

namespace {

struct NiceCase {
    TimeSpan span;
    const char* text;
};

// Runs without the engine fixture, so the built-in English texts are expected.
class NiceFormatTest : public ::testing::TestWithParam<NiceCase> {};

TEST_P(NiceFormatTest, ShowsTheLargestComponents) {
    EXPECT_EQ(TimeSpanView::NiceTimeSpanFormat(GetParam().span), GetParam().text);
}

// Three arguments are hours, minutes and seconds; four begin with days and a fifth adds
// milliseconds. Negative spans show as zero and fractions are cut off, so 59.999 seconds is
// \"59s\". Hours appear beside days only for a single day: 1 day 5 hours is \"1d 05h\", but 2 days
// 5 hours is \"2 days\".
INSTANTIATE_TEST_SUITE_P(
    Durations, NiceFormatTest,
    ::testing::Values(NiceCase{TimeSpan(0, 0, -5), "0s"}, NiceCase{TimeSpan(), "0s"},
                      NiceCase{TimeSpan(0, 0, 59), "59s"}, NiceCase{TimeSpan(0, 1, 1), "1:01"},
                      NiceCase{TimeSpan(1, 1, 1), "1:01:01"}, NiceCase{TimeSpan(1, 0, 0, 0), "1 day"},
                      NiceCase{TimeSpan(1, 5, 0, 0), "1d 05h"}, NiceCase{TimeSpan(2, 5, 0, 0), "2 days"},
                      NiceCase{TimeSpan(0, 0, 0, 59, 999), "59s"}));

class NiceFormatTranslationTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override { EngineTest::TearDown(); }
};

TEST_F(NiceFormatTranslationTest, DaysUseTheTranslationsWithTheDayAndHourParameters) {
    auto source = std::make_shared<Platform::LanguageSource>();
    // The French wording sits in the English column, so the translations are used without
    // switching language.
    source->ImportCsv("Key,English [en]\nN_Days,{[N_DAY]} jours\nN_Days_H,{[N_DAY]}j {[N_HOUR]}h\n");
    source->UpdateDictionary(true);
    Platform::LocalizationService::Instance().AddSource(source);
    // The hour parameter arrives already padded to two digits, while the day is not.
    EXPECT_EQ(TimeSpanView::NiceTimeSpanFormat(TimeSpan(1, 5, 0, 0)), "1j 05h");
    EXPECT_EQ(TimeSpanView::NiceTimeSpanFormat(TimeSpan(3, 0, 0, 0)), "3 jours");
    // Below one day no translation key is used and the clock form stays as it is.
    EXPECT_EQ(TimeSpanView::NiceTimeSpanFormat(TimeSpan(0, 2, 0)), "2:00");
    // The default parameters live on their own object, made once.
    EXPECT_NE(Engine::Testing::UITestDriver::Find("Default LocalizationParameter for TimeSpanView"), nullptr);
    EXPECT_EQ(TimeSpanView::DefaultLocalizationParameter(), TimeSpanView::DefaultLocalizationParameter());
}

TEST(TimeSpanFormattingTest, CustomFormats) {
    // After C++ unescaping, single backslashes remain, which mark the D, the space and the colons
    // as literal text.
    const char* standard = "{0:dd\\D\\ hh\\:mm\\:ss}";
    // The 215 milliseconds are dropped, since the format does not ask for them.
    EXPECT_EQ(TimeSpanFormatting::Format(standard, TimeSpan(13, 4, 32, 4, 215)), "13D 04:32:04");
    EXPECT_EQ(TimeSpanFormatting::Format(standard, TimeSpan(2, 3, 4, 5)), "02D 03:04:05");
    // Quotes work as well as backslashes for literal letters, and a placeholder without a format
    // gives hours, minutes and seconds.
    EXPECT_EQ(TimeSpanFormatting::Format("Left: {0:h'h 'mm'm'} ({0})", TimeSpan(0, 5, 7, 0)),
              "Left: 5h 07m (05:07:00)");
    // Milliseconds are padded to three digits, so 25 becomes 025.
    EXPECT_EQ(TimeSpanFormatting::Format("{0:ss\\.fff}", TimeSpan(0, 0, 0, 3, 25)), "03.025");
    // A colon inside the format must be escaped; a bare one is an error.
    EXPECT_THROW(TimeSpanFormatting::Format("{0:hh:mm}", TimeSpan()), Engine::FormatException);
    // The duration is the only argument, so index 0 is the only valid one.
    EXPECT_THROW(TimeSpanFormatting::Format("{1}", TimeSpan()), Engine::FormatException);
}

class TimeSpanViewTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
        text = Engine::UIFactory::AddText(canvas, "Countdown", "", 40.0f, Engine::Color::White());
        textView = text->Owner().AddComponent<TextView>();
    }
    std::string Shown() const { return text->GetText(); }

    Engine::SceneObject* canvas = nullptr;
    Engine::Text* text = nullptr;
    TextView* textView = nullptr;
};

TEST_F(TimeSpanViewTest, DefaultFormatAndSwitchingBackFromNiceFormat) {
    auto* view = text->Owner().AddComponent<TimeSpanView>();
    view->SetTextView(textView);
    view->SetTimeSpan(TimeSpan(2, 3, 4, 5));
    EXPECT_EQ(Shown(), "02D 03:04:05");
    view->SetUseNiceFormat(true);
    EXPECT_EQ(Shown(), "2 days");
    // Setting a format switches the nice form off with a warning and redraws at once. Of 2 days
    // 03:04:05 only hours and minutes are shown, because the format leaves the days out.
    view->SetTimeSpanFormat("{0:hh\\:mm}");
    EXPECT_FALSE(view->UseNiceFormat());
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "UseNiceFormat was enabled, disabling it automatically to use TimeSpanFormat"));
    EXPECT_EQ(Shown(), "03:04");
    EXPECT_THROW(view->SetTextView(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(view->SetTimeSpanFormatter(nullptr), Engine::ArgumentNullException);
}

TEST_F(TimeSpanViewTest, ANiceDurationOnScreenFollowsALanguageChange) {
    auto source = std::make_shared<Platform::LanguageSource>();
    source->ImportCsv("Key,English [en],French [fr]\nN_Days,{[N_DAY]} days,{[N_DAY]} jours\n");
    Platform::LocalizationService::Instance().AddSource(source);
    auto* view = text->Owner().AddComponent<TimeSpanView>();
    // The view accepts its settings before it has a label to write to.
    view->SetUseNiceFormat(true);
    view->SetTextView(textView);
    view->SetTimeSpan(TimeSpan(3, 0, 0, 0));
    EXPECT_EQ(Shown(), "3 days");
    ASSERT_TRUE(Platform::LocalizationService::Instance().SetCurrentLanguage("fr"));
    // Neither the duration was set again nor a frame advanced: the view rewrites its label when
    // the language changes.
    EXPECT_EQ(Shown(), "3 jours");
    // The service is shared by all tests, so the added source and the chosen language must not
    // stay behind.
    Platform::LocalizationService::Instance().ResetForTests();
}

TEST_F(TimeSpanViewTest, UpdaterRefreshesOncePerSecondOfRealTime) {
    int reads = 0;
    TimeSpan left(0, 10, 0);
    // Counts each time the updater asks for the duration. The variable is captured by reference,
    // so changing it later changes the next answer.
    auto* updater = TimeSpanViewUpdater::SetupWithNiceFormat(*textView, [&] {
        ++reads;
        return left;
    });
    // The setup fills the label itself, before any frame has run.
    EXPECT_EQ(Shown(), "10:00");
    EXPECT_EQ(reads, 1);
    // Stops game time, so the refresh below can come only from real time.
    App().SetTimeScale(0.0f);
    AdvanceFrames(1); // the engine starts the updater, which refreshes
    EXPECT_EQ(reads, 2);
    left = TimeSpan(0, 9, 59);
    AdvanceFrames(29); // half a second
    // The provider would already answer 9:59, but the label keeps the old value until a full
    // second has passed.
    EXPECT_EQ(UITestDriver::Get("Canvas/Countdown").GetComponent<Engine::Text>()->GetText(), "10:00");
    // Together 29 + 32 = 61 frames, just over one second at 60 per second: enough for one refresh
    // but not for two.
    AdvanceFrames(32);
    EXPECT_EQ(Shown(), "9:59");
    EXPECT_EQ(reads, 3); // at creation, at start, after one second
    EXPECT_EQ(updater->Owner().GetComponents<TimeSpanViewUpdater>().size(), 1u);
    // A second setup on the same label adds another updater but uses the TimeSpanView that is
    // already there.
    TimeSpanViewUpdater::SetupWithNiceFormat(*textView, [] { return TimeSpan(); });
    EXPECT_EQ(text->Owner().GetComponents<TimeSpanViewUpdater>().size(), 2u);
    EXPECT_EQ(text->Owner().GetComponents<TimeSpanView>().size(), 1u);
}

TEST_F(TimeSpanViewTest, UpdaterWithoutASourceWarnsAndLeavesTheView) {
    auto* view = text->Owner().AddComponent<TimeSpanView>();
    view->SetTextView(textView);
    view->SetTimeSpan(TimeSpan(0, 0, 5));
    // Added without a provider: when it starts, it logs the path of its object and leaves the
    // shown duration alone.
    text->Owner().AddComponent<TimeSpanViewUpdater>();
    AdvanceFrames(1);
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "TimeSpanProvider has not been defined at /Canvas/Countdown. TimeSpanView "
                       "cannot be updated. Action: ensure you set a TimeSpanProvider"));
    EXPECT_EQ(Shown(), "00D 00:00:05");
    // A missing function is refused when the provider is built, not at the first refresh.
    EXPECT_THROW(TimeSpanLambdaProvider(nullptr), Engine::ArgumentNullException);
}

} // namespace
