#pragma once

namespace Quorvanel::Zolto {

// What the pause popup needs to know about the screen it opens above. The screens live above this
// folder, so the app installs the answers; without them the popup is a match screen's popup without a
// match controller (no home, tutorial or tournament behaviour).
class PauseScreenContext {
public:
    enum class ScreenKind { Home = 0, Tutorial = 1, Match = 2 };

    virtual ~PauseScreenContext() = default;

    virtual ScreenKind CurrentScreenKind() const { return ScreenKind::Match; }
    // Whether the current home screen is active and enabled (false when it is not a home screen).
    virtual bool HomeScreenActiveAndEnabled() const { return false; }
    virtual bool MatchControllerPresent() const { return false; }
    virtual bool IsTournamentGameScreen() const { return false; }
    // Tells the tournament game screen that its games are no longer chained.
    virtual void NoLongerChainingGames() {}

    static constexpr const char* SLOT_NAME = "PauseScreenContext";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
