/*
 * Keeps the recent events as formatted lines and draws them as one block of text on a canvas that
 * is enabled while there are lines. AddEvent appends a line, redraws and starts a timer, which
 * later removes the front line and redraws. Events may arrive before Start has built the text:
 * they are kept in the list and appear when Build ends with its own redraw.
 */
#include "framework/analytics/AnalyticsManagerDebug.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

#include <fmt/format.h>

#include <ctime>

namespace Quorvanel::Common {

namespace {

std::string LongTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%X", &local); // the locale's long time pattern
    return buffer;
}

// Numbers (booleans included: they convert to both) in orange, texts in green.
const char* ColourOf(const AnalyticsValue& value) {
    // Date-times and null values are not strings, so they get the orange as well.
    return std::holds_alternative<std::string>(value) ? "#99FF99" : "#FFDF99";
}

} // namespace

void AnalyticsManagerDebug::Start() { Build(); }

void AnalyticsManagerDebug::Build() {
    auto& owner = Owner();
    canvas_ = owner.GetOrAddComponent<Engine::Canvas>();
    canvas_->overrideSorting = true;
    canvas_->sortingOrder = 1000;
    owner.GetOrAddComponent<Engine::VerticalLayoutGroup>();
    owner.GetOrAddComponent<Engine::ContentSizeFitter>()->verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* rect = owner.GetOrAddComponent<Engine::RectTransform>();
    rect->SetPivot({0, 1});
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    Engine::UIFactory::AddImage(&owner, Engine::Color(0, 0, 0, 0.5f));
    text_ = Engine::UIFactory::AddText(&owner, "Text", "", FONT_SIZE, Engine::Color::White(),
                                       Engine::TextAnchor::UpperLeft);
    if (auto* textRect = text_->Owner().GetComponent<Engine::RectTransform>()) {
        textRect->SetPivot({0, 1});
        textRect->SetAnchors({0, 1}, {1, 1});
    }
    // Besides showing early lines, this disables the canvas when there are none, so the dark strip
    // does not show empty.
    UpdateText();
}

void AnalyticsManagerDebug::AddEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    std::string line = LongTime() + ", <color=#FF9999>\"" + eventName + "\"</color> -";
    for (const auto& [name, value] : parameters)
        line += fmt::format(" <color={0}>{1}</color>:{2}", ColourOf(value), name, AnalyticsValueText(value));
    events_.push_back(std::move(line));
    UpdateText();
    // Each timer waits for the lines shown when it started plus five seconds, then drops the oldest line.
    const double seconds = static_cast<double>(events_.size()) + LINE_SECONDS_BASE;
    // The timer can outlive this component, so it holds a weak reference and does nothing once the
    // component is gone.
    Engine::WeakRef<AnalyticsManagerDebug> self(this);
    // The new line is already counted: if it is the third one shown, the delay is 3 + 5 = 8
    // seconds. One timer per line means each added line is matched by one removal, though not
    // necessarily of that same line.
    Engine::Application::Instance().ScheduleAfter(Engine::TimeKind::Unscaled, seconds, [self] {
        if (auto* overlay = self.Get(); overlay && !overlay->events_.empty()) {
            overlay->events_.erase(overlay->events_.begin());
            overlay->UpdateText();
        }
    });
}

void AnalyticsManagerDebug::UpdateText() {
    // Build sets the canvas before the text, so a present text also means the canvas used below is
    // there.
    if (!text_)
        return;
    std::string joined;
    for (std::size_t i = 0; i < events_.size(); ++i)
        joined += (i ? "\n" : "") + events_[i];
    text_->SetText(joined);
    canvas_->SetEnabled(!events_.empty());
}

} // namespace Quorvanel::Common
