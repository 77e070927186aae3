/*
 * Runs a two-step tutorial driven by one button and exposes it as a task that the caller awaits.
 * Display shows the first step and subscribes to the button, and each click goes to Next, which
 * reads the current step from which step object is active. The task completes in End or is
 * cancelled in OnDestroy.
 */
#include "game/events/views/EventsTutorialManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/Highlighter.h"
#include "game/app/UserDatas.h"

namespace Quorvanel::Zolto {

Engine::Task<bool> EventsTutorialManager::Display() {
    Owner().SetActive(true);
    if (auto* highlighter = tutorialHighlighter.Get())
        if (auto* group = collectiveProgressBarGroup.Get())
            highlighter->Highlight(group);
    if (auto* step = collectiveProgressTutorial.Get())
        step->SetActive(true);
    // The second step must start hidden, because Next takes its being active as the sign that the
    // tutorial is over.
    if (auto* step = eventPointsTutorial.Get())
        step->SetActive(false);
    if (auto* next = tutorialNextButton.Get()) {
        next->SetInteractable(true);
        nextClicked_ = next->OnClick().Subscribe([this] { Next(); });
    }
    return taskCompletionSource_.Task();
}

void EventsTutorialManager::Next() {
    if (auto* highlighter = tutorialHighlighter.Get())
        highlighter->UnhighlightAll();
    auto* second = eventPointsTutorial.Get();
    // This test comes before the switch below. First click: the second step is hidden, so the
    // first gives way to it. Second click: it is active, so the tutorial ends. Tested after the
    // switch, a single click would do both.
    if (second && second->ActiveSelf()) {
        End();
        return;
    }
    auto* first = collectiveProgressTutorial.Get();
    if (first && first->ActiveSelf()) {
        first->SetActive(false);
        if (second)
            second->SetActive(true);
        if (auto* highlighter = tutorialHighlighter.Get())
            if (auto* group = missionViewsGroup.Get())
                highlighter->Highlight(group);
    }
}

void EventsTutorialManager::End() {
    if (auto* step = collectiveProgressTutorial.Get())
        step->SetActive(false);
    if (auto* step = eventPointsTutorial.Get())
        step->SetActive(false);
    nextClicked_.Reset();
    if (auto* next = tutorialNextButton.Get())
        next->SetInteractable(false);
    UserDatas::SetEventsProgressionTutorialEnded(true);
    Owner().SetActive(false);
    // Completed last, so code resuming from the await finds the flag set and the tutorial hidden.
    taskCompletionSource_.TrySetResult(true);
}

void EventsTutorialManager::OnDestroy() {
    nextClicked_.Reset();
    // After a normal end the task already has its result and this changes nothing; otherwise it
    // releases whoever still awaits Display.
    taskCompletionSource_.TrySetCanceled();
}

} // namespace Quorvanel::Zolto
