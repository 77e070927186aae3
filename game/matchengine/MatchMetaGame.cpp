#include "game/matchengine/MatchMetaGame.h"

#include "engine/core/ServiceResets.h"
#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&MatchMetaGame::ResetForTests);
}
} // namespace

void MatchMetaGame::MatchEnded(GameController& controller) { controller.CloseMatch(); }

MatchMetaGame& MatchMetaGame::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<MatchMetaGame>();
    return *current_;
}

void MatchMetaGame::Set(std::shared_ptr<MatchMetaGame> answers) {
    RegisterReset();
    current_ = std::move(answers);
}

} // namespace Quorvanel::Zolto
