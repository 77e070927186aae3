#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace ZoltoBench {

// The UI as a finger finds it: objects by path from a root ("UIManager/HomeScreen/..."), and taps at an
// element's centre through the input dispatcher and its hit test.
struct Taps {
    static Engine::SceneObject* Find(std::string_view path);
    static bool IsActive(std::string_view path);
    // False, and nothing tapped, when the element is missing, hidden or covered at its centre.
    static bool Tap(std::string_view path);
    // The home screen is open (not opening or closing).
    static bool HomeIsOpen();
    // Taps the close button of each offer that shows, running `afterEachClose` after each tap.
    static void CloseOffers(const std::function<void()>& afterEachClose);

    // The close buttons of the offers the home opening (or a return home) may show over the screen.
    static constexpr std::array<const char*, 2> OFFER_CLOSE_BUTTONS{
        "UIManager/FlashOfferNoAdsPackPopup/Card/CloseButton",
        "UIManager/FlashOfferStarterPackPopup/Card/CloseButton"};
};

} // namespace ZoltoBench
