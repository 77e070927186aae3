#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/tools/StringExtension.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
}

namespace Quorvanel::Common {

// Keeps a text in the current language: it shows its words at once and again after every language
// change, for as long as the text's object lives. The words are a term's translation (or its fallback),
// optionally with named values filled in, or any composition of several terms and values.
//
// A binding lasts until the text shows something else: a text set by other means since the last refresh
// is left alone at the next language change and the binding ends, so a language change never brings
// back words a view has replaced. Binding the text again replaces its words.
class LocalizedText : public Engine::Component {
public:
    // What the text shows in the current language; called at once and after each language change.
    using Words = std::function<std::string()>;

    // The term's translation, or the fallback.
    static LocalizedText* Bind(Engine::Text* text, std::string term, std::string fallback);
    // The term's translation (or the fallback) with its "{name}" placeholders filled in by `values`.
    static LocalizedText* Bind(Engine::Text* text, std::string term, std::string fallback,
                               TemplateValues values);
    // Words composed of several terms, numbers or values: `words` is run again after each change.
    static LocalizedText* Bind(Engine::Text* text, Words words);

    // For templates: binds the text to the term, the words it shows now being the fallback; answers the
    // text. A button binds its caption (its first text).
    static Engine::Text* Localize(Engine::Text* text, std::string term);
    static Engine::Button* Localize(Engine::Button* button, std::string term);

    // The translation of the term in the current language, or the fallback.
    static std::string Translate(const std::string& term, const std::string& fallback);

    // Shows the words in the current language (a no-op once the binding has ended).
    void Refresh();
    bool IsBound() const { return static_cast<bool>(words_); }
    void OnDestroy() override;

private:
    void Show();

    Engine::WeakRef<Engine::Text> text_;
    Words words_;
    // What this binding put on the text last; anything else there means the binding has ended.
    std::string shown_;
    Engine::Subscription languageChanged_;
};

} // namespace Quorvanel::Common
