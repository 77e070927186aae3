/*
 * Ties a text component to a function that makes its words and runs that function again on each
 * language change. The Bind overloads funnel into the one taking Words, which puts a LocalizedText
 * on the text's own object, subscribes it and shows the words. Show records its output in shown_,
 * and Refresh compares the text with that record to tell whether the binding still holds.
 */
#include "framework/localization/LocalizedText.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/tools/Log.h"
#include "platform/localization/LocalizationService.h"

namespace Quorvanel::Common {

LocalizedText* LocalizedText::Bind(Engine::Text* text, std::string term, std::string fallback) {
    return Bind(
        text, [term = std::move(term), fallback = std::move(fallback)] { return Translate(term, fallback); });
}

LocalizedText* LocalizedText::Bind(Engine::Text* text, std::string term, std::string fallback,
                                   TemplateValues values) {
    return Bind(text, [term = std::move(term), fallback = std::move(fallback), values = std::move(values)] {
        return LocalizedFormat::Translate(term, fallback, values);
    });
}

LocalizedText* LocalizedText::Bind(Engine::Text* text, Words words) {
    if (text == nullptr || !words)
        return nullptr;
    // A second Bind on the same object reuses its component, so the new words take the place of
    // the old ones.
    auto* localized = text->Owner().GetOrAddComponent<LocalizedText>();
    localized->text_ = Engine::WeakRef<Engine::Text>(text);
    localized->words_ = std::move(words);
    // Subscribing only when not connected keeps a rebound text from refreshing twice per change.
    // The callback holds a raw pointer to this component, which is why OnDestroy must drop the
    // subscription.
    if (!localized->languageChanged_.Connected())
        localized->languageChanged_ = Platform::LocalizationService::Instance().LanguageChanged().Subscribe(
            [localized] { localized->Refresh(); });
    localized->Show();
    return localized;
}

Engine::Text* LocalizedText::Localize(Engine::Text* text, std::string term) {
    if (text != nullptr)
        Bind(text, std::move(term), text->GetText());
    return text;
}

Engine::Button* LocalizedText::Localize(Engine::Button* button, std::string term) {
    if (button != nullptr)
        Localize(button->Owner().GetComponentInChildren<Engine::Text>(true), std::move(term));
    return button;
}

std::string LocalizedText::Translate(const std::string& term, const std::string& fallback) {
    return LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

void LocalizedText::Refresh() {
    Engine::Text* text = text_.Get();
    if (text == nullptr || !words_)
        return;
    // This test must come before Show, which overwrites shown_. If shown_ is "Play" and a view has
    // since set "Paused", the binding ends here.
    if (text->GetText() != shown_) {
        words_ = nullptr;
        languageChanged_.Reset();
        return;
    }
    Show();
}

void LocalizedText::Show() {
    Engine::Text* text = text_.Get();
    if (text == nullptr)
        return;
    try {
        shown_ = words_();
    } catch (const std::exception&) {
        // words that cannot be made keep what the text shows
        Log::Exception(Engine::Exception("The words of " + text->Owner().Name() + " could not be made",
                                         std::current_exception()));
        // Recording the current text keeps the comparison in Refresh equal, so the binding
        // survives and the next language change tries the words again.
        shown_ = text->GetText();
        return;
    }
    text->SetText(shown_);
}

void LocalizedText::OnDestroy() { languageChanged_.Reset(); }

} // namespace Quorvanel::Common
