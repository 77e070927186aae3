#pragma once

#include "engine/core/Task.h"

#include <memory>

namespace Quorvanel::Zolto {

enum class EventProgressionPopupResult { Close, Play };
enum class EventOnboardingPopupResult { Close, JoinAndPlay, JoinAndClose, FailToJoin };

// The event popups the entry buttons open: the progression of a joined edition and the onboarding of one
// not joined yet. They come with the event views; until those install theirs, the default logs and
// answers Close at once, so a caller never waits.
class EventPopups {
public:
    virtual ~EventPopups() = default;

    virtual Engine::Task<EventProgressionPopupResult> OpenProgression();
    virtual Engine::Task<EventOnboardingPopupResult> OpenOnboarding();

    static EventPopups& Current();
    // Null restores the default.
    static void Set(std::shared_ptr<EventPopups> popups);
    static void ResetForTests() { Set(nullptr); }

private:
    static inline std::shared_ptr<EventPopups> current_;
};

} // namespace Quorvanel::Zolto
