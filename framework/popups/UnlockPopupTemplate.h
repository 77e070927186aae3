#pragma once

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Common {

class UnlockPopup;

// The drawn layout every unlock popup template shares: a dimmed backdrop, a title, a line of content and
// its buttons ("View" only when asked, "Later" always), wired into the popup. The texts are the words of
// their terms in the current language, the English ones their fallbacks.
class UnlockPopupTemplate {
public:
    struct Texts {
        const char* titleTerm;
        const char* title;
        const char* contentTerm;
        const char* content;
    };

    // Builds the popup under the template's name and answers its root object, ready to register.
    static Engine::SceneObject* Build(const std::string& templatePath, Engine::SceneObject* parent,
                                      Texts texts, bool withViewButton);
};

} // namespace Quorvanel::Common
