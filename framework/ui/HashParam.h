#pragma once

#include "framework/tools/IInitializable.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Common {

// A settings asset holding a parameter name and its integer id, computed by the initialization
// service once the asset is enabled (-1 until then).
class HashParam : public IInitializable {
public:
    const std::string& ParamName() const { return paramName_; }
    void SetParamName(std::string name) { paramName_ = std::move(name); }
    int ParamHash() const { return paramHash_; }
    InitializationState GetInitializationState() const override {
        return paramHash_ == -1 ? InitializationState::None : InitializationState::Initialized;
    }
    void Initialize() override { paramHash_ = GetHash(); }
    // Resets the id and hands the asset to the initialization service.
    void Enable();

    explicit operator int() const { return paramHash_; }
    static int ToInt(const HashParam* param) { return param ? param->paramHash_ : -1; }

protected:
    virtual int GetHash() const = 0;

private:
    std::string paramName_;
    int paramHash_ = -1;
};

class AnimatorHashParam : public HashParam {
protected:
    int GetHash() const override;
};

// Shader properties share the engine's name-to-id hash.
class ShaderHashParam : public HashParam {
protected:
    int GetHash() const override;
};

void from_json(const nlohmann::json& j, HashParam& param);

} // namespace Quorvanel::Common
