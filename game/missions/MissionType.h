#pragma once

namespace Quorvanel::Zolto {

// The mission types the game counts, as the `type` of a mission table row spells them (compared
// exactly, case included). A row of any other type never progresses.
class MissionType {
public:
    static constexpr const char* SaveXThreeOfAKind = "SaveXThreeOfAKind";
    static constexpr const char* SaveXFourOfAKind = "SaveXFourOfAKind";
    static constexpr const char* SaveXFullHouse = "SaveXFullHouse";
    static constexpr const char* SaveXSmallStraight = "SaveXSmallStraight";
    static constexpr const char* SaveXLargeStraight = "SaveXLargeStraight";
    static constexpr const char* SaveXZolto = "SaveXZolto";
    static constexpr const char* CumulateXPoints = "CumulateXPoints";
    static constexpr const char* ReachXPointsInAGame = "ReachXPointsInAGame";
    static constexpr const char* FinishXGames = "FinishXGames";
    static constexpr const char* WinXGames = "WinXGames";
};

} // namespace Quorvanel::Zolto
