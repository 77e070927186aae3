#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

#include <string>

namespace Quorvanel::Zolto {

// Opens one flash-offer popup on demand (no availability rule, no opening time). Shown only while the
// VIP membership is switched on; one popup at a time.
class FlashOfferButton : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "FlashOfferButton";

    // The round "VIP" button of the VIP membership's flash offer in the main page's left margin (the tenth
    // of its width that the carousel's band leaves free), its centre at `heightShare` of the page's height.
    static FlashOfferButton* AddTo(Engine::SceneObject& page, float heightShare);

    Engine::WeakRef<Engine::Button> button;
    std::string flashOfferPrefabName;

    void Start() override;
    void OnDestroy() override { clicked_.Reset(); }

private:
    [[nodiscard]] Engine::Task<void> OpenPopup();

    bool opening_ = false;
    Engine::Subscription clicked_;
};

} // namespace Quorvanel::Zolto
