// One frame of a 500-element UI tree: headless (layout, animators, tweens, hit test) and drawn
// with the SDL2 software renderer into an offscreen surface.
#include "bench/BenchmarkMain.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Engine;

// Builds a looping one-second clip that takes the x scale to 1.05 and the alpha to 0.8 at its
// middle, then both back to 1, so the end meets the start without a jump. Both binding paths are
// empty, so the curves act on the animator's own object. "alpha" is no transform property, so it
// has to be taken by a component that implements IAnimatable.
std::shared_ptr<AnimatorController> PulseController() {
    auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f, true);
    clip->AddCurve("", "localScale.x", AnimationCurve::Piecewise({{0, 1}, {0.5f, 1.05f}, {1, 1}}));
    clip->AddCurve("", "alpha", AnimationCurve::Piecewise({{0, 1}, {0.5f, 0.8f}, {1, 1}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState("Pulse", clip);
    return controller;
}

// 500 elements: a header, a scroll list of 40 rows (each a button with a background, an icon,
// two texts, a badge, a progress bar and its fill, a toggle-like pip and a divider), a footer.
void BuildTree() {
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, and each call builds the tree again. The reset has to come first, so that
    // no objects or tweens of an earlier run are measured along with the new ones.
    Application::ResetForTests();
    Scene::Instance();
    Screen::SetSize(540, 960);
    UIFactory::CreateEventSystem();
    SceneObject* root = UIFactory::CreateRootCanvas("Root");
    // Starts at 1 for the root canvas. The lambda below counts what it creates, and both loops
    // stop on this count, so an element created without raising it would make the tree larger than
    // 500.
    int count = 1;
    auto object = [&](const std::string& name, SceneObject* parent) {
        ++count;
        return UIFactory::CreateObject(name, parent);
    };
    SceneObject* background = object("Background", root);
    background->GetComponent<RectTransform>()->Stretch();
    UIFactory::AddImage(background, Color::FromBytes(20, 30, 60));
    SceneObject* scroll = object("Scroll", root);
    scroll->GetComponent<RectTransform>()->Stretch({0, 200}, {0, -200});
    UIFactory::AddImage(scroll, Color::Clear());
    scroll->AddComponent<RectMask2D>();
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    SceneObject* content = object("Content", scroll);
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    scrollRect->SetContent(contentRect);
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandHeight = false;
    // One controller serves all the animators. It holds only definitions, while each Animator
    // keeps its own state and time.
    auto pulse = PulseController();
    // Root, background, scroll and content make 4, and each row adds 9. After 52 rows the count is
    // 472, still under 480, so a 53rd row is built and the loop ends at 481.
    for (int row = 0; count < 480; ++row) {
        SceneObject* item = object("Row" + std::to_string(row), content);
        // With the spacing of 10, the 53 rows ask for 53 * 160 + 52 * 10 = 9000 units of height on
        // a screen 960 high, so most rows lie outside the view. They still belong to the tree
        // whose frame is measured.
        item->AddComponent<LayoutElement>()->preferredHeight = 160;
        UIFactory::AddImage(item, Color::FromBytes(40, 60, 110), 24);
        item->AddComponent<Button>();
        item->AddComponent<CanvasGroup>();
        // Rows 0, 4, ... 52 get an animator, 14 in all, so animated and still rows are mixed.
        if (row % 4 == 0)
            item->AddComponent<Animator>()->SetController(pulse);
        SceneObject* icon = object("Icon", item);
        icon->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
        icon->GetComponent<RectTransform>()->SetAnchoredPosition({90, 0});
        UIFactory::AddImage(icon, Color::Yellow(), 40);
        // The two texts are made by AddText and not through the lambda, so each is counted by
        // hand.
        ++count;
        UIFactory::AddText(item, "Title", "<b>Row</b> " + std::to_string(row), 44, Color::White(),
                           TextAnchor::UpperCenter);
        ++count;
        UIFactory::AddText(item, "Subtitle", "Tap to play <color=#FFCC00>now</color>", 30, Color::White(),
                           TextAnchor::LowerCenter);
        SceneObject* badge = object("Badge", item);
        badge->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
        badge->GetComponent<RectTransform>()->SetSizeDelta({60, 60});
        UIFactory::AddImage(badge, Color::Red(), 30);
        SceneObject* bar = object("Bar", item);
        bar->GetComponent<RectTransform>()->SetAnchors({0.3f, 0.1f}, {0.9f, 0.2f});
        bar->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        UIFactory::AddImage(bar, Color::Gray(), 8);
        SceneObject* fill = object("Fill", bar);
        fill->GetComponent<RectTransform>()->Stretch();
        auto* fillImage = UIFactory::AddImage(fill, Color::Green(), 8);
        fillImage->type = ImageType::Filled;
        fillImage->fillMethod = FillMethod::Horizontal;
        fillImage->SetFillAmount(0.1f);
        // Keeps the fill amount changing, so running frames have tween work and changed pixels in
        // every row's bar. The lambdas hold a raw pointer to the image, so the tween must not run
        // once the image is destroyed.
        auto* tween =
            Tweens::To<float>([fillImage] { return fillImage->FillAmount(); },
                              [fillImage](const float& v) { fillImage->SetFillAmount(v); }, 1.0f, 2.0f)
                .get();
        tween->SetLoops(-1, LoopType::Yoyo);
        SceneObject* pip = object("Pip", item);
        pip->GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
        pip->GetComponent<RectTransform>()->SetSizeDelta({30, 30});
        UIFactory::AddImage(pip, Color::White(), 15);
        SceneObject* divider = object("Divider", item);
        divider->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0});
        divider->GetComponent<RectTransform>()->SetSizeDelta({0, 2});
        UIFactory::AddImage(divider, Color::Black());
    }
    // Fills the count up from 481 to exactly 500 with 19 footers, at x from -400 to 320 in steps
    // of 40. Changing the number of elements per row changes how many footers are made.
    for (int i = 0; count < 500; ++i) {
        SceneObject* footer = object("Footer" + std::to_string(i), root);
        footer->GetComponent<RectTransform>()->SetAnchoredPosition({-400.0f + 40.0f * i, -880});
        UIFactory::AddImage(footer, Color::White(), 10);
    }
    // Runs two frames before any timing starts, so the work of the first frames after building
    // stays out of the measured loops.
    Application::Instance().AdvanceFrames(2);
}

// Measures the update without drawing: each iteration advances a fixed sixtieth of a second,
// whatever the real time, then presses and releases at one point, so the pointer dispatch is timed
// too. The event system is fetched after BuildTree, which creates it.
void HeadlessFrame(benchmark::State& state) {
    BuildTree();
    auto& app = Application::Instance();
    EventSystem* events = EventSystem::Current();
    for (auto _ : state) {
        app.RunFrame(1.0 / 60.0);
        events->PointerDown({270, 600});
        events->PointerUp({270, 600});
    }
    state.counters["items"] = static_cast<double>(UISystem::Items().size());
}
// All the benchmarks report in microseconds, so their times can be compared and subtracted
// directly.
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Draws a tree that stands still: no frame is run inside the loop, so animators and tweens don't
// move and each iteration builds its list from the same state. The surface has the size given to
// Screen::SetSize in BuildTree; change both together.
void DrawnFrame(benchmark::State& state) {
    BuildTree();
    SdlOffscreen offscreen(540, 960);
    if (!offscreen.IsValid()) {
        // SkipWithError marks the run as failed but does not leave the function, so the return is
        // needed to keep the code below from using an invalid renderer.
        state.SkipWithError("no software renderer");
        return;
    }
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        UISystem::BuildDrawList(list);
        offscreen.Draw(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(DrawnFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn whole every time, as a window's renderer does: the software renderer's cost
// of the 500 elements.
void DrawnFrameWhole(benchmark::State& state) {
    BuildTree();
    SdlOffscreen offscreen(540, 960);
    if (!offscreen.IsValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    // The only difference in setup from DrawnFrame. It must come before the loop, so that the
    // first measured frame is already drawn whole.
    offscreen.Renderer()->SetRetainedTarget(false);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        UISystem::BuildDrawList(list);
        offscreen.Draw(list);
    }
}
BENCHMARK(DrawnFrameWhole)->Unit(benchmark::kMicrosecond);

// A frame of the running UI (its animators, tweens and a tap) drawn: what changed is drawn again.
void DrawnRunningFrame(benchmark::State& state) {
    BuildTree();
    SdlOffscreen offscreen(540, 960);
    if (!offscreen.IsValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto& app = Application::Instance();
    EventSystem* events = EventSystem::Current();
    DrawList list;
    // 64 bits wide because it sums over all iterations: at 540 * 960 = 518400 pixels a frame, a
    // 32-bit sum would overflow after 4142 whole frames.
    std::int64_t drawn = 0;
    for (auto _ : state) {
        app.RunFrame(1.0 / 60.0);
        events->PointerDown({270, 600});
        events->PointerUp({270, 600});
        list.Clear();
        UISystem::BuildDrawList(list);
        offscreen.Draw(list);
        // Read after every Draw, since it tells the pixels of the last draw and not a running
        // total.
        drawn += offscreen.Renderer()->LastDrawnPixels();
    }
    // kAvgIterations divides by the number of iterations. If 100 iterations draw 5184000 pixels,
    // the sum is worth 10 whole screens and the counter shows 0.1, a tenth of the screen per
    // frame.
    state.counters["drawn share"] =
        benchmark::Counter(static_cast<double>(drawn) / (540.0 * 960.0), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DrawnRunningFrame)->Unit(benchmark::kMicrosecond);

// The drawn frame's share spent building the draw list (layout and collection included).
void DrawListOnly(benchmark::State& state) {
    // Needs no surface, so it also runs where the software renderer is missing. Taking its time
    // from that of DrawnFrame leaves the cost of the drawing itself.
    BuildTree();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        UISystem::BuildDrawList(list);
    }
}
BENCHMARK(DrawListOnly)->Unit(benchmark::kMicrosecond);

// The software renderer's floor: clearing the surface and presenting it.
void EmptyDraw(benchmark::State& state) {
    SdlOffscreen offscreen(540, 960);
    if (!offscreen.IsValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    // Stays empty through the whole run and no tree is built, so only the fixed cost of a draw is
    // timed.
    DrawList list;
    for (auto _ : state)
        offscreen.Draw(list);
}
BENCHMARK(EmptyDraw)->Unit(benchmark::kMicrosecond);

} // namespace

// The BENCHMARK lines above register their functions during static initialization, before main
// runs, so a new benchmark needs no change here.
int main(int argc, char** argv) { return ZoltoBench::RunBenchmarks(argc, argv); }
