#include "framework/crypto/CheatButton.h"

#include "engine/core/Application.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"

namespace Quorvanel::Common {

bool CheatButton::CheatIsActive() { return SaveManager::GetBool(CHEAT_IS_ACTIVE_KEY, false); }

void CheatButton::SetCheatIsActive(bool value) {
    if (value == CheatIsActive()) {
        return;
    }
    SaveManager::SetBool(CHEAT_IS_ACTIVE_KEY, value);
    CheatIsActiveUpdated().Invoke();
}

Engine::Event<>& CheatButton::CheatIsActiveUpdated() {
    static Engine::Event<> updated;
    return updated;
}

void CheatButton::RegisterTap() {
    if (!QA::IsTester()) {
        return;
    }
    clickTimes_.push_back(Engine::Application::Instance().Time());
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
