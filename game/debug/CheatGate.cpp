/*
 * Lets a cheat act when the device is a tester's or the cheat mode is on, and otherwise logs the
 * refused tool's name.
 */
#include "game/debug/CheatGate.h"

#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

bool CheatGate::Allows(const std::string& toolName) {
    if (Common::QA::IsTester() || Common::CheatButton::CheatIsActive())
        return true;
    Common::Log::Warning(toolName + " is a testers' tool and this device is not a tester's. Nothing done.");
    return false;
}

} // namespace Quorvanel::Zolto
