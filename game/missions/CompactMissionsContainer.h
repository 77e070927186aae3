#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/tools/TemplateKey.h"
#include "game/cloud/SignInMissionView.h"

#include <string>

namespace Quorvanel::Zolto {

// The compact missions list: one compact view per visible mission, below the sign-in mission for a
// player without a linked account. It follows renewals (new missions are appended, existing views
// keep their places) and the sign-in state (rebuilt), and hides itself while missions are not
// available.
class CompactMissionsContainer : public Engine::Component {
public:
    static inline const Common::TemplateKey MISSION_VIEW_TEMPLATE{"CompactMissionView"};
    static inline const Common::TemplateKey EVENTS_MISSION_VIEW_TEMPLATE{"CompactEventsMissionView"};
    // The height of one compact row, in the units of the 1080 x 1920 reference.
    static constexpr float ROW_HEIGHT = 100;

    // Template of the sign-in mission row.
    std::string signInMissionView = SignInMissionView::TEMPLATE_PATH;
    // Only event missions, and never the sign-in mission.
    bool showOnlyMissionWithEventDurationType = false;

    // Rebuilds the list from nothing.
    void ResetView();
    // Adds views for visible missions that have none yet, or hides the container. A missing view
    // template raises; the views made before it stay.
    void UpdateView();

    void Start() override;

    // The two compact view templates.
    static void RegisterTemplates();

private:
    Engine::Subscription signInStateChanged_;
    Engine::Subscription visibleMissionsUpdated_;
};

} // namespace Quorvanel::Zolto
