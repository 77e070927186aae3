#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/views/ITimeSpanProvider.h"
#include "framework/views/TimeSpanView.h"

#include <functional>
#include <memory>

namespace Quorvanel::Common {

// Refreshes a time-span view from a duration source at a fixed rate of real time (also when the game's time
// scale is 0), not every frame.
class TimeSpanViewUpdater : public Engine::Component {
public:
    // Editor reference to an object carrying a duration source; optional.
    Engine::WeakRef<Engine::SceneObject> timeSpanProviderObj;
    float updateFrequency = 1.0f;
    // The view refreshed; the one on this object when not set.
    Engine::WeakRef<TimeSpanView> timeSpanView;

    void Awake() override;
    void Start() override { UpdateTimeSpanView(); }
    void Update() override;

    ITimeSpanProvider* TimeSpanProvider() const { return provider_; }
    // None raises Engine::ArgumentNullException for "TimeSpanProvider"; otherwise stores it and refreshes.
    void SetTimeSpanProvider(std::shared_ptr<ITimeSpanProvider> provider);

    // Without a source, logs a warning naming the object and leaves the view as it is.
    void UpdateTimeSpanView();

    static TimeSpanViewUpdater* AddInstanceTo(TimeSpanView& view,
                                              std::shared_ptr<ITimeSpanProvider> provider);
    static TimeSpanViewUpdater* AddInstanceTo(TimeSpanView& view,
                                              std::function<Common::TimeSpan()> timeSpanGetter);
    // The view of the text's object (added over that text view when missing) in nice format, refreshed from
    // the function by a new updater.
    static TimeSpanViewUpdater* SetupWithNiceFormat(Engine::Component& text,
                                                    std::function<Common::TimeSpan()> timeSpanGetter);

private:
    TimeSpanView* View();

    ITimeSpanProvider* provider_ = nullptr;
    std::shared_ptr<ITimeSpanProvider> ownedProvider_;
    double timeOnLastUpdate = 0.0;
};

} // namespace Quorvanel::Common
