/*
 * Decides what a local player is called when no name was chosen, with one test, IsDefault,
 * choosing between a bound term and the plain saved text.
 */
#include "game/app/LocalUserName.h"

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"

namespace Quorvanel::Zolto {

std::string LocalUserName::Default() {
    auto& localization = Common::LocalizationConfigManager::Instance();
    if (localization.GetInitializationState() != Common::InitializationState::Initialized)
        return DEFAULT_TERM;
    return localization.GetLocalizedValue(DEFAULT_TERM, DEFAULT_TERM);
}

bool LocalUserName::IsDefault(const std::string& name) {
    // Default() is asked last, so an empty name and the English term need no lookup in the
    // translations.
    return name.empty() || name == DEFAULT_TERM || name == Default();
}

void LocalUserName::Show(Engine::Text* text, const std::string& name) {
    if (text == nullptr)
        return;
    if (IsDefault(name))
        Common::LocalizedText::Bind(text, DEFAULT_TERM, DEFAULT_TERM);
    else
        text->SetText(name);
}

} // namespace Quorvanel::Zolto
