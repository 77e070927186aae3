/*
 * Replays short finger scripts through TouchPointers and compares the pointer id raised at each
 * event, with multi-touch on and off.
 */
#include "engine/sdl/TouchPointers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// "d5" is finger 5 down, "m5" its move, "u5" its up; each gives the pointer id raised, or nothing.
std::vector<std::optional<int>> Play(bool multiTouch, const std::vector<std::string>& events) {
    // The switch is static and outlives this call, so it is set before the first event and put
    // back to true before returning. Otherwise one script would change the next.
    TouchPointers::SetMultiTouchEnabled(multiTouch);
    TouchPointers pointers;
    std::vector<std::optional<int>> raised;
    for (const std::string& event : events) {
        const SDL_FingerID finger = std::stoll(event.substr(1));
        switch (event[0]) {
            case 'd':
                raised.push_back(pointers.OnDown(finger));
                break;
            case 'm':
                raised.push_back(pointers.OnMove(finger));
                break;
            default:
                raised.push_back(pointers.OnUp(finger));
        }
    }
    TouchPointers::SetMultiTouchEnabled(true);
    return raised;
}

using Ids = std::vector<std::optional<int>>;
constexpr std::nullopt_t none = std::nullopt;

TEST(TouchPointersTest, WithMultiTouchOffOnlyTheFirstFingerDownIsAPointerUntilItLifts) {
    // A pointer id is the finger plus one: 5 gives 6, 7 gives 8. Finger 7 landed while 5 was down,
    // so it raises nothing until its own lift; the next d7 finds no finger down and raises 8.
    EXPECT_EQ(Play(false, {"d5", "d7", "m7", "m5", "u5", "m7", "u7", "d7", "u7"}),
              (Ids{6, none, none, 6, 6, none, none, 8, 8}))
        << "the second finger stays ignored after the first lifts, until it lifts itself";
    EXPECT_EQ(Play(true, {"d5", "d7", "m7", "u5", "u7"}), (Ids{6, 8, 8, 6, 8})) << "every finger its own";
}

} // namespace
} // namespace Engine
