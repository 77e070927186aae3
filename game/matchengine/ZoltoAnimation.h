#pragma once

#include "framework/tools/TemplateKey.h"
#include "game/matchengine/BaseAnimation.h"

namespace Quorvanel::Zolto {

// The five-of-a-kind celebration: a banner over the screen with a burst of confetti that completes
// itself after its show.
class ZoltoAnimation : public BaseAnimation {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ZoltoAnimation"};
    static constexpr float SHOW_SECONDS = 1.6f;
    static constexpr int CONFETTI_COUNT = 90;
    static void RegisterTemplate();

    void Start() override;

private:
    Engine::Task<void> Play();
};

} // namespace Quorvanel::Zolto
