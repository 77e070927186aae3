// The match engine: one headless frame of the game screen while a match is played on it, and one
// whole Normal match between two bots on the virtual clock, from the set-up to the last box.
#include "bench/BenchmarkMain.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ServiceResets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/matchengine/MatchMetaGame.h"
#include "game/matchengine/PlayerController.h"
#include "game/rules/CombinationUtils.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/match/BestOpenBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace Quorvanel;
using namespace Quorvanel::Zolto;

Engine::Application& App() { return Engine::Application::Instance(); }

template <class T>
void Wait(const Engine::Task<T>& task) {
    App().RunUntil([&] { return task.IsCompleted(); }, 600);
}

// The match is measured alone: nothing of the meta-game around it, its seams' defaults answer.
void DeclareTheMetaGameOff() {
    Common::Slot<MatchMetaGame>::DeclareOff("the match benchmark measures the match without its flow");
    Common::Slot<MatchCosmetics>::DeclareOff(
        "the match benchmark shows the match without the users' catalogue");
}

// Every service back to its first state, as between tests: a measure never sees the last one's match.
void ResetServices() {
    Engine::Application::ResetForTests();
    Engine::ServiceResets::ResetAll();
    Engine::Console::SetEchoToStandardStreams(std::getenv("ZOLTO_BENCH_ECHO") != nullptr);
    Common::UIManager::ResetForTests();
    Common::SaveManager::ResetForTests();
    Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
    Common::RemoteConfigManager::ResetForTests();
    Common::RemoteConfigManager::RemoteConfig().SetSourceUrl("");
    Wait(Common::RemoteConfigManager::Initialize());
    Common::ConsumablesManager<Consumable>::ResetForTests();
    InitializeConsumables();
    // The start-up initialises the player's life cycle before any match: the XP-bonus offer at the
    // start of a match reads its session counts.
    Common::CurrentUserLifeCycleManager::Initialize();
    DeclareTheMetaGameOff();
}

// A game screen opened on a screen of the given size, its match waiting for the local side's first
// roll; nullptr (the measure skipped with the reason) when the match never gets there.
GameScreen* OpenGameScreen(benchmark::State& state, int width, int height) {
    ResetServices();
    Engine::Scene::Instance();
    Engine::Screen::SetSize(width, height);
    Engine::UIFactory::CreateEventSystem();
    Common::UITemplates::RegisterDefaults();
    GameScreen::RegisterTemplates();
    Common::UIManager::Initialize();
    Engine::Task<GameScreen*> opening = Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH);
    Wait(opening);
    GameScreen* screen = opening.IsCompletedSuccessfully() ? opening.Result() : nullptr;
    if (screen == nullptr) {
        state.SkipWithError("the game screen did not open");
        return nullptr;
    }
    GameController* match = screen->Controller();
    if (!App().RunUntil([&] { return match->Player()->IsMyTurn(); }, 30)) {
        state.SkipWithError("the match did not reach the local side's first turn");
        return nullptr;
    }
    return screen;
}

void BM_GameScreenFrame(benchmark::State& state) {
    GameScreen* screen = OpenGameScreen(state, 1080, 1920);
    if (screen == nullptr)
        return;
    GameController* match = screen->Controller();
    Engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            ZoltoTest::PlayLocalSideStep(*match->Player());
        App().AdvanceFrames(1);
        if (state.range(0) != 0) {
            list.Clear();
            Engine::UISystem::BuildDrawList(list);
            benchmark::DoNotOptimize(list.commands.size());
        }
        if (match->GameIsEnded()) {
            state.SkipWithError("the match ended during the measure");
            break;
        }
    }
    state.SetLabel(state.range(0) != 0 ? "frame + draw list" : "frame");
    Engine::Application::ResetForTests();
}
BENCHMARK(BM_GameScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One headless frame of the game screen while the local side's dice fly into the box it filled; the
// match is played on, untimed, between the flights.
void BM_GameScreenFrameDuringBoxFlight(benchmark::State& state) {
    GameScreen* screen = OpenGameScreen(state, 1080, 1920);
    if (screen == nullptr)
        return;
    GameController* match = screen->Controller();
    auto flying = [&] { return screen->Owner().FindChild("FlyingDie") != nullptr; };
    int flights = 0;
    for (auto _ : state) {
        if (!flying()) {
            state.PauseTiming();
            const int saved = match->Player()->GetSavedCombinationsCount();
            for (int frame = 0; frame < 6000 && !flying(); ++frame) {
                if (frame % 30 == 0 && match->Player()->GetSavedCombinationsCount() == saved)
                    ZoltoTest::PlayLocalSideStep(*match->Player());
                App().AdvanceFrames(1);
            }
            ++flights;
            state.ResumeTiming();
            if (!flying() || match->GameIsEnded()) {
                state.SkipWithError("no box flight to measure");
                break;
            }
        }
        App().AdvanceFrames(1);
    }
    state.counters["flights"] = flights;
    state.SetLabel("frame during a box flight");
    Engine::Application::ResetForTests();
}
BENCHMARK(BM_GameScreenFrameDuringBoxFlight)->Unit(benchmark::kMicrosecond)->Iterations(200);

// One frame of the game screen mid-match drawn by the software renderer, 540 x 960 offscreen: drawn
// again where it changed (Arg 0), or whole every frame as a window's renderer does (Arg 1).
void BM_GameScreenDrawnFrame(benchmark::State& state) {
    GameScreen* screen = OpenGameScreen(state, 540, 960);
    if (screen == nullptr)
        return;
    GameController* match = screen->Controller();
    for (int frame = 0; frame < 6000 && match->Player()->GetSavedCombinationsCount() < 4; ++frame) {
        if (frame % 30 == 0)
            ZoltoTest::PlayLocalSideStep(*match->Player());
        App().AdvanceFrames(1);
    }
    if (match->Player()->GetSavedCombinationsCount() < 4) {
        state.SkipWithError("the match did not reach its middle");
        return;
    }
    Engine::SdlOffscreen offscreen(540, 960);
    if (!offscreen.IsValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    const bool whole = state.range(0) != 0;
    offscreen.Renderer()->SetRetainedTarget(!whole);
    for (auto _ : state) {
        App().AdvanceFrames(1);
        offscreen.DrawUI();
    }
    state.SetLabel(whole ? "frame + software draw 540x960, whole" : "frame + software draw 540x960");
    Engine::Application::ResetForTests();
}
BENCHMARK(BM_GameScreenDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

// A match between two computer sides of the Normal difficulty.
void BM_WholeMatchBetweenTwoBots(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetServices();
        Engine::Scene::Instance();
        Common::UITemplates::RegisterDefaults();
        Common::UIManager::Initialize();
        state.ResumeTiming();
        Engine::SceneObject* object = Engine::SceneObject::Create("GameController");
        object->SetActive(false);
        auto* controller = object->AddComponent<GameController>();
        auto makeSide = [&](const char* name) {
            Engine::SceneObject* root = Engine::UIFactory::CreateObject(name, object);
            auto* side = root->AddComponent<PlayerController>();
            for (int i = 0; i < 5; ++i) {
                Engine::SceneObject* slot = Engine::UIFactory::CreateObject("Slot", root);
                Engine::SceneObject* die = Engine::UIFactory::CreateObject("Dice", slot);
                die->GetComponent<Engine::RectTransform>()->SetSizeDelta({151, 151});
                side->dice.push_back(die->AddComponent<DeterministicDie>());
            }
            return side;
        };
        controller->player = makeSide("Player");
        controller->opponent = makeSide("Opponent");
        object->SetActive(true);
        // both sides play the Normal bot, each its own; the player side's dice source comes from the
        // difficulty
        controller->player->SetBot(BotSO::FromJson(
            *Engine::Resources::LoadJson("Bots/SmartPlayingBot_Normal"), "SmartPlayingBot_Normal"));
        const int64_t firstFrame = App().FrameCount();
        controller->InitializeAsync(GameMode::Normal).Forget();
        App().RunUntil([&] { return controller->GameIsEnded(); }, 3600);
        frames += App().FrameCount() - firstFrame;
        if (!controller->GameIsEnded()) {
            state.SkipWithError("the match did not end");
            break;
        }
        state.PauseTiming();
        Engine::Application::ResetForTests();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatchBetweenTwoBots)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return ZoltoBench::RunBenchmarks(argc, argv); }
