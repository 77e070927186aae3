/*
 * Shows which round has just opened and lets the base class run the popup until a button closes
 * it. Opening with a round type plays a sound, stores the type, draws picture and name, then hands
 * over to UnlockPopup; the stored type also determines the save key. The static flag methods
 * forward to TournamentPopupFlags, so popup and manager share the same keys. Build creates the
 * scene objects and links them to the fields that DrawRound fills later.
 */
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/app/SoundsList.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/TournamentPopupFlags.h"
#include "platform/localization/LocalizationService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {

namespace {

// Each byte goes through unsigned char because std::toupper has undefined behaviour for negative
// values other than EOF.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A failure here is logged and swallowed, so a problem with the sound cannot keep the popup from
// opening.
void PlayNextStepSound() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDTournamentNextstep())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace

std::string TournamentNewRoundUnlockedPopup::GetHasBeenDisplayedKey(TournamentRoundType type) {
    return TournamentPopupFlags::GetHasBeenDisplayedKey(type);
}

bool TournamentNewRoundUnlockedPopup::HasBeenDisplayed(TournamentRoundType type) {
    return TournamentPopupFlags::NewRoundHasBeenDisplayed(type);
}

void TournamentNewRoundUnlockedPopup::ClearAllHaveBeenDisplayed() {
    TournamentPopupFlags::ClearAllNewRoundHaveBeenDisplayed();
}

// Depends on roundType_, so it names the right flag only after OpenAndWaitClose has stored the
// round; before that it gives the key of None.
std::string TournamentNewRoundUnlockedPopup::HasBeenDisplaySaveKey() const {
    return GetHasBeenDisplayedKey(roundType_);
}

// Not a coroutine, so the exception leaves the call itself instead of being carried by the
// returned task.
Engine::Task<Common::UnlockPopup::Result> TournamentNewRoundUnlockedPopup::OpenAndWaitClose(Mode) {
    throw Engine::NotImplementedException(
        "TournamentNewRoundUnlockedPopup needs its round: call OpenAndWaitClose(roundType, mode)");
}

Engine::Task<Common::UnlockPopup::Result> TournamentNewRoundUnlockedPopup::OpenAndWaitClose(
    TournamentRoundType roundType, Mode mode) {
    PlayNextStepSound();
    // Must come before both calls below: DrawRound reads the field, and HasBeenDisplaySaveKey
    // builds the save key from it. Drawing before the base opens the popup keeps an earlier
    // round's content from being shown.
    roundType_ = roundType;
    DrawRound();
    return UnlockPopup::OpenAndWaitClose(mode);
}

// Semi and Quarter need the "-FINAL" suffix, while the other two names are complete as they are.
// The empty string is the signal on which DrawRound reports an unhandled type.
std::string TournamentNewRoundUnlockedPopup::FallbackRoundName(TournamentRoundType type) {
    switch (type) {
        case TournamentRoundType::Final:
        case TournamentRoundType::Qualification:
            return Upper(ToString(type));
        case TournamentRoundType::Semi:
        case TournamentRoundType::Quarter:
            return Upper(ToString(type)) + "-FINAL";
        default:
            return {};
    }
}

void TournamentNewRoundUnlockedPopup::DrawRound() {
    if (auto* image = roundImage.Get()) {
        const auto found = std::find_if(roundTypesToSprites.begin(), roundTypesToSprites.end(),
                                        [this](const RoundSprite& entry) { return entry.key == roundType_; });
        // A type without an entry clears the sprite, so a popup used again does not keep the
        // previous round's picture.
        image->sprite = found != roundTypesToSprites.end() ? found->value : nullptr;
    }
    // The term is the prefix directly followed by the type's name, with no separator; translation
    // keys must match that form.
    const std::string term = TERM_PREFIX + ToString(roundType_);
    std::string translation;
    if (Platform::LocalizationService::Instance().TryGetTranslation(term, translation)) {
        if (auto* text = roundText.Get())
            text->SetText(translation);
        return;
    }
    // None is not expected to have a translation, so it skips this message and is reported once,
    // as an unhandled type, further down.
    if (roundType_ != TournamentRoundType::None) {
        Common::Log::Error(
            fmt::format("The term \"{0}\" has no translation. Action: add it to the localization "
                        "sheet and publish the remote configuration",
                        term));
    }
    const std::string fallback = FallbackRoundName(roundType_);
    if (fallback.empty()) {
        Common::Log::Error(fmt::format("Unhandled round Type: {0}", ToString(roundType_)));
        return;
    }
    if (auto* text = roundText.Get())
        text->SetText(fallback);
}

// Rebuilds the list in the order of TOURNAMENT_ROUND_TYPES. Of duplicate entries the first wins,
// and entries for types outside that list, such as a default-constructed one if None is not
// listed, are dropped.
void TournamentNewRoundUnlockedPopup::NormalizeRoundSprites() {
    std::vector<RoundSprite> normalized;
    for (const auto type : TOURNAMENT_ROUND_TYPES) {
        const auto found = std::find_if(roundTypesToSprites.begin(), roundTypesToSprites.end(),
                                        [type](const RoundSprite& entry) { return entry.key == type; });
        normalized.push_back(found != roundTypesToSprites.end() ? *found : RoundSprite{type, nullptr});
    }
    roundTypesToSprites = std::move(normalized);
}

namespace {

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    using Common::UITemplates;
    using Engine::Color;
    using Engine::UIFactory;
    // Laid out for the 1080 x 1920 reference of the UI root.
    auto* popup = UITemplates::BeginElement<TournamentNewRoundUnlockedPopup>(
        TournamentNewRoundUnlockedPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    UIFactory::AddImage(&popup->Owner(), UiTheme::Veil());
    auto* panel = UIFactory::CreateObject("Panel", &popup->Owner());
    // Children are placed by offsets within this 880 x 1120 panel. Counted from its centre, the
    // ribbon at 470 with height 150 reaches 545 and the Later button at -490 with height 80
    // reaches -530, both inside the half height of 560. Moving or enlarging either needs that sum
    // checked again.
    UIFactory::PlaceCentered(panel, {0, 40}, {880, 1120});
    UIFactory::AddImage(panel, Color(0.15f, 0.20f, 0.52f, 1.0f), 64.0f);
    auto* ribbon = UIFactory::CreateObject("Ribbon", panel);
    UIFactory::PlaceCentered(ribbon, {0, 470}, {780, 150});
    UIFactory::AddImage(ribbon, UiTheme::Gold(), 40.0f);
    auto* title = UIFactory::AddText(ribbon, "Title", "NEW ROUND!", 78, Color(0.32f, 0.15f, 0.02f, 1.0f));
    title->fontStyle = Engine::FontStyle::Bold;
    auto* glow = UIFactory::CreateObject("Glow", panel);
    UIFactory::PlaceCentered(glow, {0, 130}, {460, 460});
    // The last argument is half the side, 230 for 460, as is 180 for the 360 picture below; change
    // size and value together.
    UIFactory::AddImage(glow, Color(1.0f, 0.85f, 0.35f, 0.25f), 230.0f);
    auto* picture = UIFactory::CreateObject("RoundImage", panel);
    UIFactory::PlaceCentered(picture, {0, 130}, {360, 360});
    auto* image = UIFactory::AddImage(picture, Color(1.0f, 0.84f, 0.30f, 1.0f), 180.0f);
    // Keeps a sprite that is not square from being stretched to the square area.
    image->preserveAspect = true;
    // The popup keeps only weak references to its parts, which is why DrawRound tests the result
    // of Get() before using it.
    popup->roundImage = Engine::WeakRef<Engine::Image>(image);
    auto* name = UIFactory::CreateObject("RoundName", panel);
    UIFactory::PlaceCentered(name, {0, -160}, {800, 120});
    // Starts empty because the name is known only when DrawRound runs for a round.
    auto* roundName = UIFactory::AddText(name, "Text", "", 88, Color::White());
    roundName->fontStyle = Engine::FontStyle::Bold;
    popup->roundText = Engine::WeakRef<Engine::Text>(roundName);
    auto* hint = UIFactory::CreateObject("Hint", panel);
    UIFactory::PlaceCentered(hint, {0, -250}, {800, 70});
    UIFactory::AddText(hint, "Text", "is open: play it now!", 48, UiTheme::Soft());
    auto* view =
        UIFactory::CreateButton(panel, "View", "PLAY", Color(0.20f, 0.78f, 0.35f, 1.0f), Color::White(), 64);
    UIFactory::PlaceCentered(&view->Owner(), {0, -370}, {520, 140});
    // viewButton and closeButton are inherited, not declared by this class; they link the two
    // buttons to the base popup.
    popup->viewButton = Engine::WeakRef<Engine::Button>(view);
    auto* later = UIFactory::CreateButton(panel, "Later", "Later", UiTheme::CardDark(), UiTheme::Soft(), 44);
    UIFactory::PlaceCentered(&later->Owner(), {0, -490}, {320, 80});
    popup->closeButton = Engine::WeakRef<Engine::Button>(later);
    // Nothing above fills the sprite list, so this makes sure each round type has an entry, if
    // only one without a picture.
    popup->NormalizeRoundSprites();
    return UITemplates::Finish(popup);
}

} // namespace

void TournamentNewRoundUnlockedPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

} // namespace Quorvanel::Zolto
