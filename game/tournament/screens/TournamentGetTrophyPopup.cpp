/*
 * Dresses the popup for the last round won, then hands over to the base popup to open and wait.
 * The round type drives two separate choices: the colours come from its entry in
 * roundTypeToStyles, while its trophy value picks the texts and whether the extras are hidden.
 * Update closes the popup on a press.
 */
#include "game/tournament/screens/TournamentGetTrophyPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"
#include "game/tournament/TournamentTrophiesSettings.h"

namespace Quorvanel::Zolto {

namespace {

// A round type absent from the settings counts as 0 points, which leads to the NoTrophy texts.
int TrophyValueOf(TournamentRoundType type) {
    const auto& values = TournamentTrophiesSettings::Instance().WonRoundTypeToTrophyValue();
    const auto found = values.find(type);
    return found != values.end() ? found->second : 0;
}

std::string Fallback(const std::string& term) {
    if (term == "TournamentGetTrophyPopup/Title/GetTrophy")
        return "NEW TROPHY!";
    if (term == "TournamentGetTrophyPopup/Title/NoTrophy")
        return "WELL PLAYED";
    if (term == "TournamentGetTrophyPopup/Description/GetTrophy")
        return "Your trophy joins this month's collection.";
    return "Win a knock-out round to earn trophy points.";
}

} // namespace

std::string TournamentGetTrophyPopup::TermWord(TournamentRoundType lastWonRoundType) {
    return TrophyValueOf(lastWonRoundType) > 0 ? "GetTrophy" : "NoTrophy";
}

Engine::Task<bool> TournamentGetTrophyPopup::OpenAndWaitClose(TournamentRoundType lastWonRoundType) {
    const Style* style = nullptr;
    for (const auto& [type, candidate] : roundTypeToStyles)
        if (type == lastWonRoundType) {
            style = &candidate;
            break;
        }
    // Background and trophy fall back separately: a style that sets just the trophy colour still
    // takes the default background. If the default is unset too, the image keeps its own colour.
    const auto background =
        style != nullptr && style->background ? style->background : defaultStyle.background;
    const auto trophy = style != nullptr && style->trophy ? style->trophy : defaultStyle.trophy;
    if (auto* image = backgroundImage.Get(); image != nullptr && background)
        image->color = *background;
    if (auto* image = trophyImage.Get(); image != nullptr && trophy)
        image->color = *trophy;
    const std::string word = TermWord(lastWonRoundType);
    Common::LocalizedText::Bind(titleText.Get(), TITLE_TERM + word, Fallback(TITLE_TERM + word));
    Common::LocalizedText::Bind(descriptionText.Get(), DESCRIPTION_TERM + word,
                                Fallback(DESCRIPTION_TERM + word));
    if (TrophyValueOf(lastWonRoundType) <= 0)
        for (const auto& object : toHideOnNoTrophies)
            if (auto* target = object.Get())
                target->SetActive(false);
    PlaySound();
    return BasePopup::OpenAndWaitClose();
}

void TournamentGetTrophyPopup::PlaySound() {
    // The sound is optional: an exception here is logged and goes no further, so OpenAndWaitClose
    // still opens the popup.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDReward())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void TournamentGetTrophyPopup::Update() {
    // Both states must be Opened: a press during the opening is ignored, and so is one made once
    // the popup is heading for another state.
    if (Engine::EventSystem::PrimaryPointerPressedThisFrame() && CurrentState() == Common::UIState::Opened &&
        TargetedState() == Common::UITargetedState::Opened)
        Close();
}

} // namespace Quorvanel::Zolto
