#pragma once

namespace Quorvanel::Zolto {

// How a cloud restore runs the app's start-up again on the restored store, answered by the app's own
// start-up. The default, a game without that start-up, only warns that nothing runs again.
class StartupRunner {
public:
    virtual ~StartupRunner() = default;

    // Starts the start-up again and returns at once.
    virtual void RunAgain();

    static constexpr const char* SLOT_NAME = "StartupRunner";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
