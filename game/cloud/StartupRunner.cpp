/*
 * Holds the fallback for RunAgain, which starts nothing and only leaves a warning in the log.
 */
#include "game/cloud/StartupRunner.h"

#include "framework/tools/Log.h"

#include <string_view>

namespace Quorvanel::Zolto {

void StartupRunner::RunAgain() {
    Common::Log::Warning(
        std::string_view("The save store was restored but no start-up is installed to run again"));
}

} // namespace Quorvanel::Zolto
