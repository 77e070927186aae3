#pragma once

#include "engine/scene/Component.h"
#include "framework/analytics/AnalyticsManager.h"

#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Text;
} // namespace Engine

namespace Quorvanel::Common {

// Shows testers the analytics events as they are logged: a translucent strip along the top of the
// screen, one line per recent event, each line removed after a few seconds.
class AnalyticsManagerDebug : public Engine::Component {
public:
    static constexpr float FONT_SIZE = 35.0f;
    static constexpr double LINE_SECONDS_BASE = 5.0;

    void AddEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    const std::vector<std::string>& Lines() const { return events_; }

    void Start() override;

private:
    void Build();
    void UpdateText();

    std::vector<std::string> events_;
    Engine::Canvas* canvas_ = nullptr;
    Engine::Text* text_ = nullptr;
};

} // namespace Quorvanel::Common
