#pragma once

#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ZoltoTest {

// The UI drawn offscreen at a phone's proportions (540 x 960). With ZOLTO_SCREENSHOT_DIR set, the frame is
// also kept there as `name`.png for a look.
inline std::unique_ptr<Engine::SdlOffscreen> DrawPhoneFrame(const std::string& name) {
    auto frame = std::make_unique<Engine::SdlOffscreen>(540, 960);
    EXPECT_TRUE(frame->IsValid());
    frame->DrawUI();
    if (const char* folder = std::getenv("ZOLTO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(frame->SavePng((std::filesystem::path(folder) / (name + ".png")).string()));
    }
    return frame;
}

// The drawn colour at the centre of the UI object at `path`.
inline Engine::Color PixelAtCentreOf(const Engine::SdlOffscreen& frame, std::string_view path) {
    const glm::vec2 centre =
        Engine::Testing::UITestDriver::Get(path).GetComponent<Engine::RectTransform>()->WorldRect().center();
    return frame.PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
}

} // namespace ZoltoTest
