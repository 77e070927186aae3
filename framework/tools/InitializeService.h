#pragma once

#include "framework/tools/IInitializable.h"

#include <functional>
#include <vector>

namespace Quorvanel::Common {

// Holds back the initialization of registered objects until the first scene is loaded (here: the
// first frame of the frame loop, which runs once the start-up has built its scene), then runs them
// all in order of registration; later registrations run at once.
class InitializeService {
public:
    static void Add(IInitializable* initializable);
    static bool IsInitialized();

    // Forgets the queue and waits for the first frame again (tests, after resetting the frame loop).
    static void ResetForTests();
};

} // namespace Quorvanel::Common
