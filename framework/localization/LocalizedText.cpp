#include "framework/localization/LocalizedText.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "platform/localization/LocalizationService.h"

namespace Quorvanel::Common {

LocalizedText* LocalizedText::Bind(Engine::Text* text, std::string term, std::string fallback) {
    if (text == nullptr)
        return nullptr;
    auto* localized = text->Owner().GetOrAddComponent<LocalizedText>();
    localized->text = Engine::WeakRef<Engine::Text>(text);
    localized->term = std::move(term);
    localized->fallback = std::move(fallback);
    localized->Follow();
    localized->Refresh();
    return localized;
}

void LocalizedText::Follow() {
    if (languageChanged_.Connected())
        return;
    languageChanged_ =
        Platform::LocalizationService::Instance().LanguageChanged().Subscribe([this] { Refresh(); });
}

void LocalizedText::Refresh() {
    if (auto* shown = text.Get())
        shown->SetText(LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback));
}

void LocalizedText::OnDestroy() { languageChanged_.Reset(); }

} // namespace Quorvanel::Common
