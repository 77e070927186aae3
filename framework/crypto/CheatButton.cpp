/*
 * Stores the cheat mode as a saved boolean and raises one shared event when it changes. Taps can
 * only turn the mode on; turning it off takes SetCheatIsActive.
 */
#include "framework/crypto/CheatButton.h"

#include "engine/core/Application.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"

namespace Quorvanel::Common {

namespace {

Engine::Event<>& CheatIsActiveUpdatedEvent() {
    static Engine::Event<> event;
    return event;
}

} // namespace

bool CheatButton::CheatIsActive() { return SaveManager::GetBool(CHEAT_IS_ACTIVE_KEY, false); }

void CheatButton::SetCheatIsActive(bool value) {
    if (value == CheatIsActive()) {
        return;
    }
    SaveManager::SetBool(CHEAT_IS_ACTIVE_KEY, value);
    CheatIsActiveUpdatedEvent().Invoke();
}

Engine::EventSource<>& CheatButton::CheatIsActiveUpdated() { return CheatIsActiveUpdatedEvent(); }

void CheatButton::RegisterTap() {
    if (!QA::IsTester()) {
        return;
    }
    clickTimes_.push_back(Engine::Application::Instance().Time());
    // Keeps just the latest nClick taps, so front to back spans exactly that many. With 10 and 2
    // seconds, ten taps from 5.0 to 6.9 succeed; if they span 2.1, the next tap drops the oldest
    // and tries again.
    if (nClick > 0) {
        while (clickTimes_.size() > static_cast<std::size_t>(nClick)) {
            clickTimes_.pop_front();
        }
    }
    if (clickTimes_.size() < static_cast<std::size_t>(std::max(nClick, 0))) {
        return;
    }
    if (clickTimes_.back() - clickTimes_.front() <= delay) {
        SetCheatIsActive(true);
    }
}

} // namespace Quorvanel::Common
