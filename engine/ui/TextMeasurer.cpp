#include "engine/ui/TextMeasurer.h"

namespace Engine {

float TextMeasurer::Width(std::string_view utf8, float fontSize, bool bold, bool) const {
    // average advance of the default sans font: narrow for punctuation and blanks, wide for capitals
    float em = 0.0f;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte of a code point
        if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' || c == '!' || c == 'i' ||
            c == 'l')
            em += 0.32f;
        else if (c >= 'A' && c <= 'Z')
            em += 0.68f;
        else if (c >= '0' && c <= '9')
            em += 0.64f;
        else
            em += 0.58f;
    }
    return em * fontSize * (bold ? 1.08f : 1.0f);
}

const TextMeasurer& TextMeasurer::Current() {
    static const TextMeasurer fallback;
    return current_ ? *current_ : fallback;
}

void TextMeasurer::Install(std::shared_ptr<const TextMeasurer> measurer) { current_ = std::move(measurer); }

} // namespace Engine
