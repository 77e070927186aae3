/*
 * Computes parameter ids from names and reads the names from JSON; both kinds of parameter use the
 * same string hash.
 */
#include "framework/ui/HashParam.h"

#include "engine/anim/Animator.h"
#include "framework/tools/InitializeService.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

void HashParam::Enable() {
    // Back to -1, so the state reads None until Initialize runs again.
    paramHash_ = -1;
    InitializeService::Add(this);
}

int AnimatorHashParam::GetHash() const { return Engine::Animator::StringToHash(ParamName()); }
int ShaderHashParam::GetHash() const { return Engine::Animator::StringToHash(ParamName()); }

void from_json(const nlohmann::json& j, HashParam& param) {
    // paramName wins over _paramName; if neither is a string, the name stays as it was.
    if (auto it = j.find("paramName"); it != j.end() && it->is_string())
        param.SetParamName(it->get<std::string>());
    else if (auto old = j.find("_paramName"); old != j.end() && old->is_string())
        param.SetParamName(old->get<std::string>());
}

} // namespace Quorvanel::Common
