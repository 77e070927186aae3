#pragma once

#include "engine/ui/TextMeasurer.h"

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace Engine {

// The TrueType fonts of the UI (DejaVu), opened per size and style on demand.
class SdlFonts {
public:
    // ZOLTO_FONTS_DIR when set, else the system's DejaVu folder.
    static std::string FontsFolder();
    static SdlFonts& Instance();

    // nullptr when the font file cannot be opened.
    TTF_Font* Get(const std::string& name, int size, bool bold, bool italic);
    // A font file by its path (icon and emoji fonts); nullptr when it cannot be opened.
    TTF_Font* GetFile(const std::string& path, int size);
    void Clear();
    // The fonts open now, every size and style counted.
    std::size_t OpenCount() const { return fonts_.size() + files_.size(); }
    ~SdlFonts();

private:
    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, TTF_Font*> files_;
};

// Text measurement with the real fonts, so the layout matches what is drawn.
class TtfTextMeasurer : public TextMeasurer {
public:
    float Width(std::string_view utf8, float fontSize, bool bold, bool italic) const override;
    float LineHeight(float fontSize) const override;
};

} // namespace Engine
