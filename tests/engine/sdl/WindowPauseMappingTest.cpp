/*
 * Feeds SDL window event codes to a fresh WindowPauseMapping and checks which of them raise a
 * pause (true), a resume (false) or nothing.
 */
#include "engine/sdl/WindowPauseMapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Engine {
namespace {

std::vector<std::optional<bool>> Map(const std::vector<Uint8>& events) {
    WindowPauseMapping mapping;
    std::vector<std::optional<bool>> raised;
    for (const Uint8 event : events)
        raised.push_back(mapping.OnWindowEvent(event));
    return raised;
}

TEST(WindowPauseMappingTest, OnlyAResumeThatFollowsAPauseIsRaised) {
    // Un-maximising reports "restored" with no pause before it.
    EXPECT_EQ(Map({SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}),
              (std::vector<std::optional<bool>>{std::nullopt, std::nullopt, std::nullopt}));
    // Four events make one pair: MINIMIZED raises the pause, HIDDEN adds nothing while paused,
    // RESTORED ends it, and SHOWN finds no pause left to end.
    EXPECT_EQ(Map({SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_SHOWN}),
              (std::vector<std::optional<bool>>{true, std::nullopt, false, std::nullopt}));
    // HIDDEN can start a pause by itself, and SHOWN ends it just as RESTORED does.
    EXPECT_EQ(Map({SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN}),
              (std::vector<std::optional<bool>>{true, std::nullopt, false}));
}

} // namespace
} // namespace Engine
