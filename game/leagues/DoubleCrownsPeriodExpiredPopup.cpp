/*
 * Builds a popup with a countdown and two buttons, and turns the first press into a task result.
 * Initialize computes the moment the countdown runs to, OpenAndWaitResult opens the popup and
 * hands out the task, and Start wires both buttons to Choose. The shared result_ is completed
 * once, by Choose or by OnDestroy, whichever comes first.
 */
#include "game/leagues/DoubleCrownsPeriodExpiredPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeOffset.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"
#include "framework/views/TextView.h"
#include "game/app/SoundsList.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/DoubleCrownsPopupPanel.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

void DoubleCrownsPeriodExpiredPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<DoubleCrownsPeriodExpiredPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        auto* panelObject = DoubleCrownsPopupPanel::Add(root, {820, 720}, "Leagues/DoubleCrownsOver",
                                                        "Double crowns are over", 72, 250);
        auto* timer = Engine::UIFactory::AddText(panelObject, "Timer", "", 56, Engine::Color::White());
        Engine::UIFactory::PlaceCentered(timer, {0, 110}, {600, 100});
        // The zero provider only fills the place until Initialize sets the real deadline.
        popup->timerUpdater =
            Engine::WeakRef<Common::TimeSpanViewUpdater>(Common::TimeSpanViewUpdater::SetupWithNiceFormat(
                *timer->Owner().AddComponent<Common::TextView>(), [] { return Common::TimeSpan::Zero(); }));
        auto* tournament = Common::LocalizedText::Localize(
            Engine::UIFactory::CreateButton(panelObject, "Tournament", "Tournament", UiTheme::Gold(),
                                            UiTheme::Ink(), 56),
            "Leagues/GoToTournament");
        Engine::UIFactory::PlaceCentered(tournament, {0, -60}, {560, 150});
        popup->tournamentButton = Engine::WeakRef<Engine::Button>(tournament);
        auto* next = Common::LocalizedText::Localize(
            Engine::UIFactory::CreateButton(panelObject, "Continue", "Continue",
                                            Engine::Color(0.25f, 0.4f, 0.5f, 1), Engine::Color::White(), 48),
            "Common/Continue");
        Engine::UIFactory::PlaceCentered(next, {0, -240}, {560, 130});
        popup->continueButton = Engine::WeakRef<Engine::Button>(next);
        return Common::UITemplates::Finish(popup);
    });
}

DoubleCrownsPeriodExpiredPopup* DoubleCrownsPeriodExpiredPopup::Initialize() {
    // The delay of the state, read without the player level: the popup only follows a league match
    // that a period covered, so the player is past the unlock level.
    Common::TimeSpan delayUntilNext;
    // Only the delay matters here, so the returned bool is dropped. The delay is zero when no
    // period is saved or the cooldown has passed; if the period is still running, it covers the
    // rest of it plus the cooldown.
    DoubleCrownsPeriodManager::IsDoubleCrownsPeriodOnGoing(delayUntilNext);
    const Common::DateTimeOffset nextPeriod = Common::DateTimeOffset::Now();
    // nextPeriod holds the present moment, and adding the delay gives a fixed deadline: 45 minutes
    // read at 14:00 give 14:45. The offset is carried over so that the clock time keeps its
    // meaning.
    const Common::DateTimeOffset deadline(nextPeriod.ClockDateTime() + delayUntilNext, nextPeriod.Offset());
    if (auto* updater = timerUpdater.Get())
        updater->SetTimeSpanProvider(std::make_shared<Common::TimeSpanFromDateTimeOffsetProvider>(deadline));
    return this;
}

// The opening task is left to run by itself. The caller gets the task of result_, which completes
// at the choice and does not wait for the popup to finish closing.
Engine::Task<DoubleCrownsPeriodExpiredPopup::Result> DoubleCrownsPeriodExpiredPopup::OpenAndWaitResult() {
    OpenAndWaitClose().Forget();
    return result_.Task();
}

void DoubleCrownsPeriodExpiredPopup::Start() {
    if (auto* button = continueButton.Get())
        continueSubscription_ = button->OnClick().Subscribe(
            [this] { Choose(Result::Continue, "DoubleCrownsPeriodExpiredPopup_ContinueButton"); });
    if (auto* button = tournamentButton.Get())
        tournamentSubscription_ = button->OnClick().Subscribe(
            [this] { Choose(Result::Tournament, "DoubleCrownsPeriodExpiredPopup_TournamentButton"); });
    // A sound that fails is logged and leaves the popup usable, as both buttons are subscribed by
    // now.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDLeaguesBonusExpired())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void DoubleCrownsPeriodExpiredPopup::Choose(Result result, const char* interaction) {
    // Setting the result also serves as the guard: a second press, on either button, gets false
    // here and neither closes nor records anything.
    if (!result_.TrySetResult(result))
        return;
    // Closing comes before the analytics call, so a failure there cannot keep the popup on screen.
    Close();
    try {
        Common::AnalyticsManager::TrackUIInteraction(interaction);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
}

void DoubleCrownsPeriodExpiredPopup::Unsubscribe() {
    continueSubscription_.Reset();
    tournamentSubscription_.Reset();
}

// Unsubscribes first so that no press arrives during the teardown. After a press, TrySetResult
// changes nothing and the player's choice stands.
void DoubleCrownsPeriodExpiredPopup::OnDestroy() {
    Unsubscribe();
    result_.TrySetResult(Result::Continue);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
