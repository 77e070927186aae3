#pragma once

#include "tests/support/ui/UITestDriver.h"

#include <array>
#include <string>

namespace ZoltoTest {

// Reads a game screen's scorecard as a player does: the rows by their titles, and the open cells with
// the score they offer.
class ScorecardReader {
public:
    static constexpr std::array<const char*, 13> ROWS{
        "Ones",        "Twos",       "Threes",       "Fours",        "Fives", "Sixes", "3 of a kind",
        "4 of a kind", "Full house", "Sm. straight", "Lg. straight", "Zolto", "Chance"};

    // `screen` is the path of the game screen, "UIManager/GameScreen" for example.
    explicit ScorecardReader(std::string screen) : screen_(std::move(screen)) {}

    std::string Row(const char* name) const { return screen_ + "/Scorecard/Row" + name; }

    // The open row offering most, null when no row is open.
    const char* BestOpenRow() const {
        using Driver = Engine::Testing::UITestDriver;
        const char* best = nullptr;
        int bestScore = -1;
        for (const char* row : ROWS) {
            if (!Driver::IsActive(Row(row) + "/PlayerCell/Select"))
                continue;
            const int score = std::stoi(Driver::TextOf(Row(row) + "/PlayerCell/Select/Score"));
            if (score > bestScore) {
                bestScore = score;
                best = row;
            }
        }
        return best;
    }

private:
    std::string screen_;
};

} // namespace ZoltoTest
