#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/tournament/TournamentChestButtonHandler.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/screens/TournamentProgressBar.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// Shown after a round ends, won or lost: the result, the medal bar of the four rounds moving to the round
// (then to the final chest for a won final), the round's medal or a consolation, and for a won round the
// reward collected on Next. The caller's wait ends after Next (and the collection), or when the
// popup goes away first, without collecting.
class TournamentGoalStatusPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentGoalStatusPopup"};
    static constexpr const char* TIME_OUT_MISSED_CHANCE_KEY = "TimeOutMissedChance";
    static constexpr const char* TIME_OUT_MISSED_CHANCE_FALLBACK =
        "Each round is {0} long, you missed your chance";
    static constexpr double FADE_SECONDS = 0.5;

    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Image> medalImage;
    // Optional: the four-round medal bar, and the chest holding the final rewards at its end.
    Engine::WeakRef<TournamentProgressBar> progressBar;
    Engine::WeakRef<TournamentChestButtonHandler> chestButton;
    Engine::WeakRef<Engine::Image> flairImage;
    Engine::WeakRef<Engine::Button> nextButton;
    Engine::WeakRef<Engine::Text> titleText;
    Engine::WeakRef<Engine::Text> descriptionText;
    Engine::WeakRef<Engine::Text> outOfTimeText;
    // Played when a won round reveals its medal: a system without a rate bursts once, one with a rate
    // flows until the popup goes.
    std::vector<Engine::WeakRef<Engine::UIParticleSystem>> winParticles;

    PopupWaitMode WaitMode() const override { return PopupWaitMode::WAIT_MANUAL; }
    // Not available: the popup needs its round. Throws Engine::NotImplementedException.
    Engine::Task<bool> OpenAndWaitClose() override;
    [[nodiscard]] Engine::Task<bool> OpenAndWaitClose(const TournamentRound& endedRound,
                                                      const std::vector<Common::Reward>& finalRewards);
    bool DisplayOutOfTime() const { return displayOutOfTime_; }
    // The reveal after the bar's move has shown everything (the texts faded in).
    bool RevealDone() const { return revealDone_; }

    // The built-in sentence of a won round; empty for a type without one.
    static std::string SuccessMessageFallback(TournamentRoundType type);
    // The out-of-time line for a round length: the translation formatted with it, or the built-in sentence
    // when the translation is not a valid format.
    static std::string OutOfTimeLine(const std::string& translation, const std::string& duration);

    void Start() override;
    void OnDestroy() override;

protected:
    void OnOpened() override;

private:
    bool Winner() const;
    void Reveal();
    void PlayWinParticles();
    [[nodiscard]] Engine::Task<void> RevealWin(TournamentRoundType type);
    [[nodiscard]] Engine::Task<void> RevealLoss();
    [[nodiscard]] Engine::Task<void> FadeIn(std::vector<Engine::WeakRef<Engine::Graphic>> graphics);
    Engine::Task<void> NextButton_OnClick();

    std::optional<TournamentRound> round_;
    bool displayOutOfTime_ = false;
    bool revealDone_ = false;
    Engine::Subscription nextSubscription_;
};

} // namespace Quorvanel::Zolto
