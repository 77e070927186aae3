#pragma once

#include "engine/core/Task.h"
#include "framework/tools/Slot.h"
#include "game/app/FlashOfferPopups.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

class GameController;
struct TournamentRound;

// The answer of the tournament's end-of-game popup.
enum class TournamentEndGameResult { Home = 0, Play = 1 };

// What the end of a match asks of features that come later. Every default answers as the feature
// being off: no offer, no popup, nothing to chain; a later feature installs its own.
class EndOfMatchNeighbours {
public:
    virtual ~EndOfMatchNeighbours() = default;

    virtual Engine::Task<void> TryToOpenFlashOfferPopups(GameFlowLocation location) {
        return Common::Slot<FlashOfferPopups>::Get().TryToOpenFlashOfferPopups(location);
    }
    // The tournament's unlock popup can be shown (its template and the tournament page exist).
    virtual bool TournamentUnlockPopupAvailable() { return false; }
    // The tournament's end-of-game popup for the round; none when it cannot be shown.
    virtual Engine::Task<std::optional<TournamentEndGameResult>> ShowTournamentEndGamePopup(
        GameController& /*controller*/, const TournamentRound& /*round*/) {
        co_return std::nullopt;
    }
    // The current tournament game screen, when there is one, chains no further match.
    virtual void NoLongerChainingGames() {}
    // A new tournament or solo game screen; false when there is none to open.
    virtual Engine::Task<bool> OpenTournamentGameScreen() { co_return false; }
    virtual Engine::Task<bool> OpenSoloGameScreen() { co_return false; }
    // The gift after the tutorial: the installed offer, else nothing.
    virtual Engine::Task<void> ShowTutorialCompletedOfferPopup() {
        if (tutorialOffer_)
            co_await tutorialOffer_();
    }
    // The tutorial's feature installs its gift here; neighbours of other features keep it.
    static void SetTutorialOffer(std::function<Engine::Task<void>()> offer) {
        tutorialOffer_ = std::move(offer);
    }

    static constexpr const char* SLOT_NAME = "EndOfMatchNeighbours";
    static constexpr const char* INSTALLED_BY = "TournamentManifest";

private:
    static inline std::function<Engine::Task<void>()> tutorialOffer_;
};

} // namespace Quorvanel::Zolto
