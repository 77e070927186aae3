/*
 * Fills a dropdown with the service's language names and passes the player's pick on to the
 * localization configuration. Start subscribes, fills the list and marks the current language;
 * Choose handles a pick and falls back to ShowCurrent when it is refused. Options are matched by
 * text, so an option's label is also the name that is sent on.
 */
#include "game/home/LanguageDropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/tools/Log.h"
#include "platform/localization/LocalizationService.h"

#include <algorithm>

namespace Quorvanel::Zolto {

void LanguageDropdown::Start() {
    dropdown_ = Engine::WeakRef<Engine::Dropdown>(Owner().GetComponent<Engine::Dropdown>());
    Engine::Dropdown* dropdown = dropdown_.Get();
    if (dropdown == nullptr)
        return;
    valueSubscription_ = dropdown->OnValueChanged().Subscribe([this](int index) { Choose(index); });
    dropdown->ClearOptions();
    dropdown->AddOptions(Platform::LocalizationService::Instance().LanguageNames());
    ShowCurrent();
}

void LanguageDropdown::ShowCurrent() {
    Engine::Dropdown* dropdown = dropdown_.Get();
    if (dropdown == nullptr)
        return;
    const std::string current = Platform::LocalizationService::Instance().CurrentLanguage();
    const auto& options = dropdown->Options();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const auto& option) { return option.text == current; });
    if (found != options.end()) {
        // Set without notifying, since a notified change would run Choose for a language that is
        // already current. If the current language is the second option, the index is 1.
        dropdown->SetValueWithoutNotify(static_cast<int>(found - options.begin()));
        dropdown->RefreshShownValue();
    } else if (Engine::Text* caption = dropdown->CaptionText()) {
        caption->SetText(current);
    }
}

void LanguageDropdown::Choose(int index) {
    Engine::Dropdown* dropdown = dropdown_.Get();
    // The range is checked while the index is still signed; a negative one cast to size_t would
    // become a huge position.
    if (dropdown == nullptr || index < 0 || index >= static_cast<int>(dropdown->Options().size()))
        return;
    const std::string& language = dropdown->Options()[static_cast<std::size_t>(index)].text;
    // The dropdown already stands on the refused entry here, so ShowCurrent has to put the current
    // language back.
    if (!Common::LocalizationConfigManager::ChooseLanguage(language)) {
        Common::Log::Warning("The language " + language + " is unknown. Nothing changed.");
        ShowCurrent();
    }
}

} // namespace Quorvanel::Zolto
