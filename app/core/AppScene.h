#pragma once

namespace Quorvanel::Zolto {

// The app's scene as the window, the headless app and the benchmarks set it up before the start-up
// runs: every template, the main camera, the UI input dispatcher, the gradient background behind every
// screen, and the app-wide hooks (the clipboard only with a window).
class AppScene {
public:
    static void Build(bool windowed);
};

} // namespace Quorvanel::Zolto
