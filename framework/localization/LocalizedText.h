#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Common {

// Keeps a text in the current language: it shows the term's translation (or its fallback) at once and
// again after every language change, for as long as the text's object lives.
class LocalizedText : public Engine::Component {
public:
    std::string term;
    std::string fallback;
    Engine::WeakRef<Engine::Text> text;

    // Shows the term on the text and keeps it translated; binding the text again replaces the term.
    static LocalizedText* Bind(Engine::Text* text, std::string term, std::string fallback);

    // Shows the term's translation in the current language.
    void Refresh();
    void OnDestroy() override;

private:
    void Follow();

    Engine::Subscription languageChanged_;
};

} // namespace Quorvanel::Common
