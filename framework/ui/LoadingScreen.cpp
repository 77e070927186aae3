/*
 * Runs named steps that may wait for one another and shows how many have ended. Load starts one
 * StartStep task per step and records it in a shared Run, where dependent steps look up the tasks
 * they must await. It then takes the tasks in the order they end, moves the progress after each,
 * and throws the gathered failures after the last. During an animation the percentage text is read
 * back from the image's fill.
 */
#include "framework/ui/LoadingScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {
namespace {

constexpr double StepDeadlineSeconds = 10.0;
constexpr double WaitStepSeconds = 0.3;

double Now() { return Engine::Application::Instance().RealtimeSinceStartup(); }

std::string Quoted(const std::string& id) { return "\"" + id + "\""; }

std::string Join(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids)
        out += (out.empty() ? "" : ", ") + id;
    return out;
}

} // namespace

std::string LoadingScreen::FormatElapsed(double seconds) {
    if (seconds < 0)
        seconds = 0;
    // Counts in units of 100 nanoseconds, which gives the seven decimals: 3661.5 seconds become
    // 36615000000 ticks and print as 01:01:01.5000000. Hours are not wrapped at 24.
    const auto ticks = static_cast<long long>(std::llround(seconds * 1e7));
    const long long totalSeconds = ticks / 10000000;
    return fmt::format("{:02}:{:02}:{:02}.{:07}", totalSeconds / 3600, (totalSeconds / 60) % 60,
                       totalSeconds % 60, ticks % 10000000);
}

void LoadingScreen::Awake() {
    BaseScreen::Awake();
    waitMode = WaitMode::WAIT_UNTIL_CLOSED;
    SetProgress(0.0f);
}

void LoadingScreen::OnDestroy() {
    // Ends a running fill tween with the screen, so it does not go on changing the image.
    if (auto* image = progressImage.Get())
        Engine::Tweens::Kill(image);
    BaseScreen::OnDestroy();
}

// Rounds down, so a ratio of 0.999 shows 99%. The small addend keeps a product just under a whole
// number, such as 56.99999, from losing a percent.
void LoadingScreen::ShowText(Engine::Text* text, float ratio) {
    if (text)
        text->SetText(fmt::format("{}%", static_cast<int>(std::floor(ratio * 100.0f + 1e-4f))));
}

void LoadingScreen::SetProgress(float ratio) {
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    if (auto* image = progressImage.Get())
        image->SetFillAmount(ratio);
    ShowText(progressText.Get(), ratio);
}

void LoadingScreen::SetProgressAnim(float ratio) {
    Engine::Image* image = progressImage.Get();
    if (!image)
        return;
    // Drops the tween left from an earlier step, so that two do not write the fill at once.
    Engine::Tweens::Kill(image);
    auto tween = Engine::UITweens::FillAmount(*image, std::clamp(ratio, 0.0f, 1.0f), 0.5f);
    // The callback holds weak references because the image or text may go away while the tween
    // runs.
    tween->OnUpdate([image = Engine::WeakRef<Engine::Image>(image), text = progressText] {
        if (auto* i = image.Get())
            ShowText(text.Get(), i->FillAmount());
    });
}

Engine::Task<void> LoadingScreen::Load(std::vector<LoadStep> steps) {
    const double started = Now();
    auto run = std::make_shared<Run>();
    // The full list is in place before any step starts, so the circular check can also see steps
    // that come later.
    run->steps = steps;
    std::vector<Engine::Task<void>> allTasks;
    allTasks.reserve(steps.size());
    for (const auto& step : steps) {
        Engine::Task<void> task = StartStep(run, step);
        // With a repeated id the later task replaces the earlier one in the map, yet both stay in
        // allTasks and count toward the progress.
        run->idsToTasks.insert_or_assign(step.id, task);
        allTasks.push_back(task);
    }
    const size_t nTotalTask = allTasks.size();
    size_t nEndedTask = 0;
    std::vector<std::exception_ptr> allExceptions;
    allExceptions.reserve(nTotalTask);
    // The screen may be destroyed during the waits below; the steps are still collected and only
    // the progress update is dropped.
    Engine::WeakRef<LoadingScreen> self(this);
    for (size_t i = 0; i < nTotalTask; ++i) {
        const size_t index = co_await Engine::WhenAny(allTasks);
        const Engine::Task<void> ended = allTasks[index];
        // Without this the next WhenAny would report the same ended task again.
        allTasks.erase(allTasks.begin() + static_cast<std::ptrdiff_t>(index));
        if (ended.IsFaulted() || ended.IsCanceled())
            allExceptions.push_back(ended.Exception());
        // Failed and canceled steps count as well: with 4 steps, the second to end moves the bar
        // to 2 / 4 = 0.5 whatever its outcome.
        ++nEndedTask;
        if (LoadingScreen* screen = self.Get())
            screen->SetProgressAnim(static_cast<float>(nEndedTask) / static_cast<float>(nTotalTask));
    }
    Log::Info(fmt::format("LoadingScreen.Load is ended: {0} {1}", FormatElapsed(Now() - started),
                          allExceptions.empty() ? "without error" : "with error"));
    if (!allExceptions.empty())
        throw Engine::AggregateException(std::move(allExceptions));
}

// Both arguments are taken by value, so the coroutine keeps its own copies across its waits.
Engine::Task<void> LoadingScreen::StartStep(std::shared_ptr<Run> run, LoadStep step) {
    std::vector<std::string> required;
    for (const auto& id : step.requiredSteps)
        if (std::find(required.begin(), required.end(), id) == required.end())
            required.push_back(id);
    if (!required.empty()) {
        const Engine::CancellationToken playToken = ApplicationPlayToken::Token();
        // One deadline is shared by all required ids. It limits the wait for their tasks to be
        // registered, not the time those tasks take.
        Engine::Task<void> deadline = Engine::Delay(StepDeadlineSeconds, playToken);
        std::vector<Engine::Task<void>> requiredTasks;
        for (const auto& requiredId : required) {
            // Looks one level deep: if A requires B and B requires A, the step throws instead of
            // waiting. A step that names itself is caught the same way.
            auto first = std::find_if(run->steps.begin(), run->steps.end(),
                                      [&](const LoadStep& s) { return s.id == requiredId; });
            if (first != run->steps.end() &&
                std::find(first->requiredSteps.begin(), first->requiredSteps.end(), step.id) !=
                    first->requiredSteps.end()) {
                throw Engine::InvalidOperationException(
                    "Circular dependency detected between: " + step.id + " and " + requiredId +
                    ". Action: ensure step does NOT depend to each other");
            }
            // A required step later in the list has no task until Load reaches it, so the map is
            // checked again every 0.3 seconds until the id appears or the deadline passes.
            while (!run->idsToTasks.contains(requiredId) && !deadline.IsCompleted())
                co_await Engine::Delay(WaitStepSeconds, playToken);
            auto found = run->idsToTasks.find(requiredId);
            if (found == run->idsToTasks.end()) {
                throw Engine::TimeoutException("Loading step " + Quoted(step.id) + " stuck on waiting " +
                                               Quoted(requiredId) + " step creation. Action: ensure step " +
                                               Quoted(requiredId) +
                                               " exists and check order. (Loop dependency?)");
            }
            requiredTasks.push_back(found->second);
        }
        co_await Engine::WhenAll(requiredTasks);
    }
    Log::Info("Starting LoadStep " + Quoted(step.id) + " (previous waited step(s): " +
              (required.empty() ? std::string("none") : Join(required)) + ")...");
    const double started = Now();
    // A step without a function ends at once and still releases the steps waiting for it.
    if (step.funcTask)
        co_await step.funcTask();
    Log::Info("LoadStep " + Quoted(step.id) + " is ended: " + FormatElapsed(Now() - started));
}

} // namespace Quorvanel::Common
