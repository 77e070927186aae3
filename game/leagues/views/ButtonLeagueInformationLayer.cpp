/*
 * Builds and drives a button overlay made of a league icon and a timer pill. Start launches a
 * coroutine that hides the league part when leagues are disabled or the period is locked, binds a
 * fixed text for the bonus-applied variant, or else starts the state polling and loads the icon
 * beside it. A polled state reaches the views through Apply only when it differs from the last one
 * applied. Between changes the pill's updater counts down on its own.
 */
#include "game/leagues/views/ButtonLeagueInformationLayer.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeOffset.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/views/TimeSpanView.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueArt.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {
namespace {

using Kit = LeagueViewKit;

// The layer's text view: the timer text itself.
class TimerTextView : public Engine::Component, public Common::ITextView {
public:
    // The label can be destroyed before this component; reads then give an empty string and writes
    // are dropped.
    Engine::WeakRef<Engine::Text> text;
    std::string Text() const override { return text.Get() != nullptr ? text->GetText() : std::string(); }
    void SetText(std::string value) override {
        if (auto* label = text.Get())
            label->SetText(std::move(value));
    }
};

} // namespace

ButtonLeagueInformationLayer* ButtonLeagueInformationLayer::Create(Engine::SceneObject* parent) {
    auto* object = Engine::UIFactory::CreateStretched("ButtonLeagueInformationLayer", parent);
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* league = Engine::UIFactory::CreateStretched("League", object);
    auto* icon = LeagueArt::AddBadge(league, "LeagueIcon", 120);
    Kit::Place(&icon->Owner(), {0, 0.5f}, {10, 40}, {120, 120});
    auto* pill =
        Kit::Place(Engine::UIFactory::CreateObject("Timer", league), {0, 0.5f}, {110, -50}, {240, 56});
    Engine::UIFactory::AddImage(pill, Engine::Color(0.55f, 0.25f, 0.85f, 1), 28);
    auto* text = Engine::UIFactory::AddText(pill, "Text", "", 30, Engine::Color::White());
    text->fontStyle = Engine::FontStyle::Bold;
    auto* textView = pill->AddComponent<TimerTextView>();
    textView->text = Engine::WeakRef<Engine::Text>(text);
    auto* spanView = pill->AddComponent<Common::TimeSpanView>();
    spanView->SetUseNiceFormat(true);
    spanView->SetTextView(textView);
    auto* updater = pill->AddComponent<Common::TimeSpanViewUpdater>();
    updater->timeSpanView = spanView;
    // Stays off until CountDownTo gives it a time span to show.
    updater->SetEnabled(false);
    auto* layer = object->AddComponent<ButtonLeagueInformationLayer>();
    layer->leagueInformationContainer = Engine::WeakRef<Engine::SceneObject>(league);
    layer->leaguerTimerContainer = Engine::WeakRef<Engine::SceneObject>(pill);
    layer->timer = Engine::WeakRef<Engine::Text>(text);
    layer->leagueIcon = Engine::WeakRef<Engine::Image>(icon);
    layer->timerUpdater = Engine::WeakRef<Common::TimeSpanViewUpdater>(updater);
    layer->canvasGroup = Engine::WeakRef<Engine::CanvasGroup>(group);
    return layer;
}

// Not awaited: StartAsync catches and logs its own exceptions.
void ButtonLeagueInformationLayer::Start() { StartAsync().Forget(); }

bool ButtonLeagueInformationLayer::IsTimerRunning() const {
    const auto* updater = timerUpdater.Get();
    return updater != nullptr && updater->Enabled();
}

void ButtonLeagueInformationLayer::SetAlpha(float alpha) {
    if (auto* group = canvasGroup.Get())
        group->alpha = alpha;
}

Engine::Task<void> ButtonLeagueInformationLayer::StartAsync() {
    // The layer can be destroyed while the league request is pending, so the code after that wait
    // reaches it through this reference and not through members.
    Engine::WeakRef<ButtonLeagueInformationLayer> self(this);
    try {
        if (!LeaguesManager::Enabled() || !DoubleCrownsPeriodManager::IsUnlocked()) {
            if (auto* container = leagueInformationContainer.Get())
                container->SetActive(false);
            co_return;
        }
        SetAlpha(0);
        if (showBonusApplied) {
            if (auto* icon = leagueIcon.Get())
                icon->Owner().SetActive(false);
            Play("crownsBonusOngoing");
            if (auto* updater = timerUpdater.Get())
                updater->SetEnabled(false);
            Common::LocalizedText::Bind(timer.Get(), [] {
                std::string text = Common::LocalizedText::Translate("Leagues/BonusApplied", "BONUS APPLIED!");
                // Taking unsigned char keeps toupper defined for bytes above 127, which a plain
                // char may hold as negative values.
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char c) { return std::toupper(c); });
                return text;
            });
            co_return;
        }
        // Not awaited, since it loops for as long as the layer lives. The period's state therefore
        // does not depend on the league request below.
        UpdateTimer().Forget();
        const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
        // The saved league spares a request; the server is asked only when nothing is saved.
        std::optional<MyLeagueInformation> information = LeaguesManager::PreviousLeagueInformation();
        if (!information)
            information = co_await LeaguesManager::GetMyLeagueInformation(token);
        auto* layer = self.Get();
        if (layer == nullptr)
            co_return;
        if (auto* icon = layer->leagueIcon.Get()) {
            // Without any league information the icon is hidden, so no badge is shown that may not
            // be the player's.
            icon->Owner().SetActive(information.has_value());
            if (information)
                LeagueArt::Apply(icon, information->league.id);
        }
    } catch (const Engine::OperationCanceledException&) {
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// Polls until the layer is gone. The weak reference is resolved anew on each pass, and a cancelled
// token ends the loop during the wait. Any other exception is logged and ends the polling too.
Engine::Task<void> ButtonLeagueInformationLayer::UpdateTimer() {
    Engine::WeakRef<ButtonLeagueInformationLayer> self(this);
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    try {
        while (auto* layer = self.Get()) {
            Common::TimeSpan timeLeft;
            Common::TimeSpan delayUntilNext;
            const DoubleCrownsPeriodState state =
                DoubleCrownsPeriodManager::GetDoubleCrownsPeriodState(timeLeft, delayUntilNext);
            // The last applied state starts as Unknown, so the first known state is applied on the
            // first pass. While the state stays the same, newly read times are ignored and the
            // running countdown goes on.
            if (state != layer->previousDoubleCrownsPeriodState_)
                layer->Apply(state, timeLeft, delayUntilNext);
            co_await Engine::Delay(1.0, token);
        }
    } catch (const Engine::OperationCanceledException&) {
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void ButtonLeagueInformationLayer::CountDownTo(Common::TimeSpan span) {
    auto* updater = timerUpdater.Get();
    if (updater == nullptr)
        return;
    updater->SetEnabled(true);
    const Common::DateTimeOffset start = Common::DateTimeOffset::Now();
    // The span is fixed when the state changes, and the elapsed time is taken off at each reading:
    // a span of 90 seconds read 30 seconds later gives 60. The lambda captures only values, so it
    // does not depend on the layer's lifetime.
    updater->SetTimeSpanProvider(std::make_shared<Common::TimeSpanLambdaProvider>(
        [start, span] { return span - (Common::DateTimeOffset::Now() - start); }));
}

void ButtonLeagueInformationLayer::Apply(DoubleCrownsPeriodState state, Common::TimeSpan timeLeft,
                                         Common::TimeSpan delayUntilNext) {
    // UpdateTimer compares against this value; without the assignment each poll would restart the
    // clip and the countdown.
    previousDoubleCrownsPeriodState_ = state;
    auto* timerPart = leaguerTimerContainer.Get();
    auto* updater = timerUpdater.Get();
    const auto showTimer = [timerPart](bool shown) {
        if (timerPart != nullptr)
            timerPart->SetActive(shown);
    };
    const auto setTerm = [this](const char* term, const char* fallback) {
        Common::LocalizedText::Bind(timer.Get(), term, fallback);
    };
    switch (state) {
        case DoubleCrownsPeriodState::Unavailable:
            showTimer(false);
            // The updater writes to the same label as the term below, so it is stopped first;
            // otherwise its next update could replace the term with a time.
            if (updater != nullptr)
                updater->SetEnabled(false);
            setTerm("Leagues/Unavailable", "Unavailable");
            SetAlpha(0);
            return;
        case DoubleCrownsPeriodState::OnGoing:
            Play("crownsBonusOngoing");
            showTimer(true);
            CountDownTo(timeLeft);
            SetAlpha(1);
            return;
        case DoubleCrownsPeriodState::DelayUntilNext:
            Play("crownsBonusDelayUntilNext");
            showTimer(true);
            CountDownTo(delayUntilNext);
            // The countdown runs either way; hideDuringCooldown only makes the layer transparent.
            SetAlpha(hideDuringCooldown ? 0.0f : 1.0f);
            return;
        case DoubleCrownsPeriodState::Ready:
            Play("crownsBonusReady");
            showTimer(true);
            // Stopped for the same reason as in the unavailable state: the label now holds a word,
            // not a time.
            if (updater != nullptr)
                updater->SetEnabled(false);
            setTerm("Ready", "Ready !");
            SetAlpha(1);
            return;
        // Arrives here only after a known state was applied, because Unknown is also the starting
        // value. The error is logged and not thrown, so polling continues, and the pill is hidden
        // while the rest of the layer stays visible.
        case DoubleCrownsPeriodState::Unknown:
            break;
    }
    showTimer(false);
    Common::Log::Exception(Engine::ArgumentException(std::string("Unknown state: ") + "Unknown"), &Owner());
    SetAlpha(1);
}

} // namespace Quorvanel::Zolto
