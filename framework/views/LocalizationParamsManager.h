#pragma once

#include "engine/scene/Component.h"
#include "platform/localization/LocalizationService.h"

#include <map>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// Parameter values ("{[N_DAY]}") of the translations shown by views of its object.
class LocalizationParamsManager : public Engine::Component, public Platform::ILocalizationParamsProvider {
public:
    void SetParameterValue(const std::string& name, std::string value) {
        parameters_[name] = std::move(value);
    }
    std::optional<std::string> GetParameterValue(const std::string& name) override;

    // The term's translation in the current language with these parameters (and the global ones) filled in;
    // none when the term has no translation.
    std::optional<std::string> Translate(const std::string& term);

private:
    std::map<std::string, std::string> parameters_;
};

} // namespace Quorvanel::Common
