/*
 * Shows the time left as part of a localized sentence. SetMyLeagueInformation gives the updater a
 * function that computes the remainder, and the formatted time comes back through SetText, because
 * Create registers the timer itself as the text view. The updater sits on a child object, so
 * hiding the countdown leaves the timer's own object active.
 */
#include "game/leagues/views/LeagueTimer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeOffset.h"
#include "framework/tools/StringExtension.h"
#include "framework/views/TimeSpanView.h"

namespace Quorvanel::Zolto {

LeagueTimer* LeagueTimer::Create(Engine::SceneObject* parent, const std::string& name, float fontSize,
                                 Engine::Color color) {
    auto* object = Engine::UIFactory::CreateStretched(name, parent);
    auto* timer = object->AddComponent<LeagueTimer>();
    auto* countdown = Engine::UIFactory::CreateStretched("Countdown", object);
    timer->description = Engine::WeakRef<Engine::Text>(
        Engine::UIFactory::AddText(countdown, "Description", "", fontSize, color));
    auto* view = countdown->AddComponent<Common::TimeSpanView>();
    view->SetUseNiceFormat(true);
    view->SetTextView(timer);
    auto* updater = countdown->AddComponent<Common::TimeSpanViewUpdater>();
    updater->timeSpanView = view;
    timer->timerUpdater = Engine::WeakRef<Common::TimeSpanViewUpdater>(updater);
    countdown->SetActive(false);
    return timer;
}

void LeagueTimer::SetMyLeagueInformation(const MyLeagueInformation& information) {
    auto* updater = timerUpdater.Get();
    if (updater == nullptr)
        return;
    // An absent, zero or negative time all lead to the hidden state.
    const float seconds = information.remainingSecondsBeforeReset.value_or(0.0f);
    if (seconds <= 0) {
        updater->Owner().SetActive(false);
        return;
    }
    updater->Owner().SetActive(true);
    const Common::DateTimeOffset start = Common::DateTimeOffset::Now();
    const Common::TimeSpan length = Common::TimeSpan::FromSeconds(seconds);
    // Computed from the clock on each query, so missed frames cause no drift: with 90 seconds
    // given, a query 30 seconds later yields 60, and one after the end is negative. Both values
    // are captured by copy, so the function does not depend on the timer's lifetime.
    updater->SetTimeSpanProvider(std::make_shared<Common::TimeSpanLambdaProvider>(
        [start, length] { return length - (Common::DateTimeOffset::Now() - start); }));
}

bool LeagueTimer::IsShown() const {
    const auto* updater = timerUpdater.Get();
    return updater != nullptr && updater->Owner().ActiveSelf();
}

void LeagueTimer::SetText(std::string text) {
    // Only the bare time is kept, and Text() returns that; the label shows the whole sentence with
    // the time filled in.
    timerText_ = std::move(text);
    Common::LocalizedText::Bind(description.Get(), localizationKey, fallbackText, {{"time", timerText_}});
}

} // namespace Quorvanel::Zolto
