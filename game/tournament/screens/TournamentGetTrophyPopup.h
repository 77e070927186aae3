#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/tournament/TournamentRoundType.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// The trophy a finished tournament earned: its look follows the last round won, and a round worth no
// trophy points says so (hiding the trophy's extras). Any touch closes it once fully open.
class TournamentGetTrophyPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentGetTrophyPopup"};
    static constexpr const char* TITLE_TERM = "TournamentGetTrophyPopup/Title/";
    static constexpr const char* DESCRIPTION_TERM = "TournamentGetTrophyPopup/Description/";

    struct Style {
        std::optional<Engine::Color> background;
        std::optional<Engine::Color> trophy;
    };

    std::vector<std::pair<TournamentRoundType, Style>> roundTypeToStyles;
    Style defaultStyle;
    Engine::WeakRef<Engine::Image> backgroundImage;
    Engine::WeakRef<Engine::Image> trophyImage;
    Engine::WeakRef<Engine::Text> titleText;
    Engine::WeakRef<Engine::Text> descriptionText;
    std::vector<Engine::WeakRef<Engine::SceneObject>> toHideOnNoTrophies;

    // "GetTrophy" for a round type worth points, else "NoTrophy".
    static std::string TermWord(TournamentRoundType lastWonRoundType);

    [[nodiscard]] Engine::Task<bool> OpenAndWaitClose(TournamentRoundType lastWonRoundType);
    void PlaySound();

    void Update() override;
};

} // namespace Quorvanel::Zolto
