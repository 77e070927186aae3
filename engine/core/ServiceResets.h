#pragma once

namespace Engine {

// The one list of what holds process-wide state, so that a test can start from none of it. A service
// registers its reset once, at its first use; the engine test fixture runs them all. Registering the
// same function again changes nothing, so a service may register from every path that first touches it.
class ServiceResets {
public:
    using Reset = void (*)();

    // Adds reset to the list unless it is already there. Returns true, so that a service can register
    // while initialising a static: `[[maybe_unused]] static const bool registered = Register(&Reset);`.
    static bool Register(Reset reset);

    // Runs every registered reset, the last registered first: a service first used after those it
    // stands on is reset before them. The registrations stay. Main thread only.
    static void ResetAll();
};

} // namespace Engine
