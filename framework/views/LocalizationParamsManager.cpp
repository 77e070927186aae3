/*
 * Holds named values and lends them to the localization service while a term is translated.
 * Translate registers this object as a provider, and the service can then ask GetParameterValue
 * for names; an unset name gives none.
 */
#include "framework/views/LocalizationParamsManager.h"

namespace Quorvanel::Common {

std::optional<std::string> LocalizationParamsManager::GetParameterValue(const std::string& name) {
    const auto it = parameters_.find(name);
    return it == parameters_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<std::string> LocalizationParamsManager::Translate(const std::string& term) {
    auto& service = Platform::LocalizationService::Instance();
    // Only a registration made here is undone below, so one made elsewhere outlives the call.
    const bool added = !service.HasParameterProvider(this);
    if (added)
        service.AddParameterProvider(this);
    std::string translation;
    const bool found = service.TryGetTranslation(term, translation, true);
    if (added)
        service.RemoveParameterProvider(this);
    return found ? std::optional(translation) : std::nullopt;
}

} // namespace Quorvanel::Common
