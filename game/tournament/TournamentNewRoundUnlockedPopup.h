#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/tools/TemplateKey.h"
#include "game/tournament/TournamentRoundType.h"

#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// Announces that a round can be played: the round's picture and name, a View and a Later button. Opening it
// saves the shown flag of its round type ("Unlock{0}HasBeenDisplayed"); the flags are cleared when the
// next tournament is set up.
class TournamentNewRoundUnlockedPopup : public Common::UnlockPopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentNewRoundUnlockedPopup"};
    static constexpr const char* TERM_PREFIX = "RoundType";

    struct RoundSprite {
        TournamentRoundType key = TournamentRoundType::None;
        Engine::SpritePtr value;
    };

    std::vector<RoundSprite> roundTypesToSprites;
    Engine::WeakRef<Engine::Image> roundImage;
    Engine::WeakRef<Engine::Text> roundText;

    TournamentRoundType RoundType() const { return roundType_; }

    // Plays the next-step sound, draws the round and opens in the mode; completes with the button pressed
    // (Close when the popup goes away without a press).
    [[nodiscard]] Engine::Task<Result> OpenAndWaitClose(TournamentRoundType roundType, Mode mode);
    // Not available: the popup needs its round. Throws Engine::NotImplementedException.
    Engine::Task<Result> OpenAndWaitClose(Mode mode) override;
    std::string HasBeenDisplaySaveKey() const override;

    static bool HasBeenDisplayed(TournamentRoundType type);
    // Clears the four flags, Final first.
    static void ClearAllHaveBeenDisplayed();
    static std::string GetHasBeenDisplayedKey(TournamentRoundType type);

    // The round's name when no translation exists: "FINAL", "SEMI-FINAL"; empty for a type without one.
    static std::string FallbackRoundName(TournamentRoundType type);
    // Keeps exactly one entry per round type of a tournament (missing ones added without a picture).
    void NormalizeRoundSprites();

    // Builds the template "TournamentNewRoundUnlockedPopup"; registering again replaces it.
    static void RegisterTemplate();

private:
    void DrawRound();

    TournamentRoundType roundType_ = TournamentRoundType::None;
};

} // namespace Quorvanel::Zolto
