#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/UIRect.h"

#include <functional>
#include <memory>

namespace Engine {

// Reads pixels of the last drawn frame (screen pixels, origin bottom left). The window backend
// installs the reader; headless runs have no pixels and get a transparent image of the size.
class ScreenCapture {
public:
    using Reader = std::function<std::shared_ptr<Texture2D>(const UIRect& region)>;

    static std::shared_ptr<Texture2D> ReadPixels(const UIRect& region) {
        if (reader_) {
            if (auto texture = reader_(region))
                return texture;
        }
        return std::make_shared<Texture2D>(static_cast<int>(region.width), static_cast<int>(region.height),
                                           "Capture");
    }
    static void InstallReader(Reader reader) { reader_ = std::move(reader); }

private:
    static inline Reader reader_;
};

} // namespace Engine
