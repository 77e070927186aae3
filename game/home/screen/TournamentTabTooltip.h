#pragma once

namespace Quorvanel::Zolto {

// The tooltip of the home's tournament tab, set up by the home opening and answered by the tournament's
// home entry points above this library. The default, a game without them, has no tooltip.
class TournamentTabTooltip {
public:
    virtual ~TournamentTabTooltip() = default;

    // Sets up the live tooltip, if the home shows one.
    virtual void Initialize() {}

    static constexpr const char* SLOT_NAME = "TournamentTabTooltip";
    static constexpr const char* INSTALLED_BY = "TournamentManifest";
};

} // namespace Quorvanel::Zolto
