#pragma once

#include "app/core/StartupSteps.h"
#include "engine/core/Task.h"
#include "game/app/HomeScreenTargetParams.h"

#include <exception>
#include <string>

namespace Quorvanel::Common {
class BaseScreen;
}

namespace Quorvanel::Zolto {

struct RedirectionConfig;

// The game's start-up: the UI root, the loading screen running the load steps, the report of a
// failed start-up, the start-up analytics, then the first screen. A failed step never keeps the
// player from the first screen. A cloud restore runs it again on the restored store.
class Starter {
public:
    static Engine::Task<void> Run(StartupSteps::Options options = {});
    // Starts the start-up again with the options of the last run (a cloud restore replaced the store);
    // returns at once.
    static void RunAgain() { Run(lastOptions_).Forget(); }
    // The first screen is up (or the start-up gave up); set once per run.
    static bool IsDone() { return done_; }
    // The start-up is done and the first screen has finished opening, with no popup under the UI
    // root still opening or closing: what the player sees is at rest (a screenshot shows it whole).
    static bool FirstScreenIsIdle();
    // Back to the home screen (the route the match and the pause popup take home): the current one, else
    // a new one, marked opened with a redirection when a page or a custom redirection is asked; completes
    // once it is open and has moved to the page (Main for None; the collection then focuses the named
    // item), with that screen (null when it was destroyed while opening).
    static Engine::Task<Common::BaseScreen*> GoToHomeScreen(HomeScreenTargetParams targetParams,
                                                            bool customRedirection = false);
    // The Main page. A plain call, not a coroutine: a defaulted record argument of a coroutine is not
    // safe with the compilers the project supports.
    static Engine::Task<Common::BaseScreen*> GoToHomeScreen() {
        return GoToHomeScreen(HomeScreenTargetParams{});
    }
    // The cloud services' dependency check, on a worker thread. Always succeeds: a failed check is
    // logged and reported, and the steps after it go on.
    static Engine::Task<void> InitializeFirebase();

    // The back office's debug report: a form with one field "Error", posted without waiting for
    // the answer. Nothing is sent while no back office is set.
    static void PostDebugReport(const std::string& error);

    static void ResetForTests() {
        done_ = false;
        lastOptions_ = {};
    }

private:
    static Engine::Task<void> RunSteps(StartupSteps::Options options);
    static void ReportFailure(const std::exception_ptr& failure);
    static void TrackStartup();
    static Engine::Task<void> OpenFirstScreen();
    static Engine::Task<void> RedirectFromLoadingScreen(RedirectionConfig target);
    static void InstallContactUsInfo();

    static inline bool done_ = false;
    static inline StartupSteps::Options lastOptions_;
};

} // namespace Quorvanel::Zolto
