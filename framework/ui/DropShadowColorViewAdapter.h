#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DropShadow.h"
#include "framework/ui/IColorView.h"

namespace Quorvanel::Common {

// The colour of the drop shadow on the same object, as a colour view.
class DropShadowColorViewAdapter : public Engine::Component, public IColorView {
public:
    Engine::Color GetColor() const override {
        auto* shadow = Owner().GetComponent<Engine::DropShadow>();
        return shadow ? shadow->EffectColor() : Engine::Color::Clear();
    }
    void SetColor(const Engine::Color& color) override {
        if (auto* shadow = Owner().GetComponent<Engine::DropShadow>())
            shadow->SetEffectColor(color);
    }
};

} // namespace Quorvanel::Common
