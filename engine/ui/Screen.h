#pragma once

namespace Engine {

// The screen (or window) the UI is laid out for, in pixels. The window backend keeps it current;
// headless runs keep the phone-sized default.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 160.0f;
};

} // namespace Engine
