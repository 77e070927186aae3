#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"

namespace Quorvanel::Zolto {

// Back to the home screen after a long time away: on a resume more than 30 minutes after the last
// pause, the remote configuration is fetched again and, unless the home screen is up, the player
// is taken there. A resume that follows no pause changes nothing.
class LongPauseReturn : public Engine::Component {
public:
    static inline const Common::TimeSpan TIME_BEFORE_GOING_BACK_TO_MENU = Common::TimeSpan::FromMinutes(30);

    // The one watcher of the app, made on the first call and kept across scene changes.
    static LongPauseReturn& Install();

    void OnApplicationPause(bool paused) override;

private:
    void OnResume();

    Common::DateTime lastPauseTime_ = Common::DateTime::MaxValue();
};

} // namespace Quorvanel::Zolto
