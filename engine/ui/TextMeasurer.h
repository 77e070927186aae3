#pragma once

#include <memory>
#include <string_view>

namespace Engine {

// Measures text for the layout. Headless runs use an estimate of the default font's metrics; the
// window backend installs one that asks the real font, so layout and drawing agree.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(std::string_view utf8, float fontSize, bool bold, bool italic) const;
    virtual float LineHeight(float fontSize) const { return fontSize * 1.17f; }

    static const TextMeasurer& Current();
    static void Install(std::shared_ptr<const TextMeasurer> measurer);

private:
    static inline std::shared_ptr<const TextMeasurer> current_;
};

} // namespace Engine
