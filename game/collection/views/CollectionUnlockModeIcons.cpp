/*
 * Turns an unlock method into its badge through one stateless switch: a colour, fixed or taken
 * from the UI theme, and a glyph of at most three characters.
 */
#include "game/collection/views/CollectionUnlockModeIcons.h"

#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

CollectionUnlockModeIcons::Icon CollectionUnlockModeIcons::Of(UnlockMethod method) {
    switch (method) {
        case UnlockMethod::XPLevel:
            return {Engine::Color(0.36f, 0.62f, 1.0f, 1), ""}; // the level shows instead
        case UnlockMethod::Mission:
            return {UiTheme::Success(), "M"};
        case UnlockMethod::Tournament:
            return {Engine::Color(0.95f, 0.55f, 0.2f, 1), "T"};
        case UnlockMethod::IAPPurchase:
            return {Engine::Color(0.85f, 0.35f, 0.75f, 1), "$"};
        case UnlockMethod::ThemeReward:
            return {UiTheme::Gold(), "*"};
        case UnlockMethod::Subscription:
            return {UiTheme::Gold(), "VIP"};
        case UnlockMethod::Event:
            return {Engine::Color(0.45f, 0.85f, 0.95f, 1), "E"};
        case UnlockMethod::Legacy:
            return {Engine::Color(0.6f, 0.6f, 0.7f, 1), "L"};
        // The switch has no default label, so a compiler that checks enum switches can point out a
        // method added later without a case.
        case UnlockMethod::None:
        case UnlockMethod::Purchase:
            break;
    }
    // None, Purchase and a value outside the enum end here with the grey of Legacy and no glyph.
    return {Engine::Color(0.6f, 0.6f, 0.7f, 1), ""};
}

} // namespace Quorvanel::Zolto
