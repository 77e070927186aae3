#pragma once

#include "engine/ui/UIRect.h"

#include <string>

namespace Engine {
class Text;
}

namespace Quorvanel::Common {

class RichTextTools {
public:
    // Where the text would be drawn by the label, in the label's parent space: its width and height as
    // laid out, placed by the label's horizontal alignment at the bottom of the label's rectangle. The
    // label's own text is left as it was.
    static Engine::UIRect GetRectForText(Engine::Text& label, const std::string& text);
};

} // namespace Quorvanel::Common
