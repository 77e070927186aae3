#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/collection/model/CollectionModels.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class CollectionThemeView_DesignUpdate;

// The classic card of one theme: the theme card's name, classic cells in the theme's order, reward and
// collect button, with a bar of the owned members under the cells. The bar follows every unlock and re-lock
// of a member. A reward collected on this card plays Completed (a burst and the sound); a card shown with
// its reward collected earlier rests in CompletedIdle: the gold seal and no burst.
class CollectionTheme : public Engine::Component {
public:
    static constexpr const char* COMPLETED_KEY = "Completed";
    static constexpr int COMPLETED_PARTICLES = 40;

    // A card as wide as `parent`.
    static CollectionTheme* Build(Engine::SceneObject* parent);
    // "3 / 6" while members are missing, else the localised "Completed".
    static std::string ProgressText(int owned, int total);

    Engine::WeakRef<CollectionThemeView_DesignUpdate> card;
    Engine::WeakRef<Engine::Image> progressBar;
    Engine::WeakRef<Engine::Text> progressBarText;
    Engine::WeakRef<Engine::SceneObject> completedIdleLook;
    Engine::WeakRef<Engine::UIParticleSystem> completedParticles;

    void Init(const std::shared_ptr<CollectionThemeModel>& theme);
    void UpdateProgressBar();
    void GoToState(CollectionThemeState value);
    CollectionThemeState State() const { return state_; }
    // lockedClip, collectClip, completedClip or completedIdleClip.
    const std::string& CurrentClip() const { return clip_; }
    const std::shared_ptr<CollectionThemeModel>& Theme() const { return themeConfig_; }

    void Update() override;
    void OnDestroy() override;

private:
    void BindCells();

    std::shared_ptr<CollectionThemeModel> themeConfig_;
    CollectionThemeState state_ = CollectionThemeState::Locked;
    std::string clip_;
    bool progressDirty_ = false;
    Engine::Subscription themeCompleted_;
    std::vector<Engine::Subscription> cellSubscriptions_;
};

} // namespace Quorvanel::Zolto
