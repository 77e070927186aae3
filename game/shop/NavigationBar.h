#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sounds/Sound.h"
#include "game/presentation/UiTheme.h"
#include "game/shop/NavigationBarButton.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// A segmented bar: one text per segment over one button, and a highlight that slides under the chosen
// segment. A disabled segment is drawn greyed and ignores touches. SegmentSelected carries the segment's
// name.
class NavigationBar : public Engine::Component {
public:
    using Segment = std::pair<std::string, bool>; // name, enabled

    Engine::Color textColor{UiTheme::Soft()};
    Engine::Color selectedTextColor{UiTheme::Navy()};
    Engine::Color disabledTextColor{0.45f, 0.48f, 0.6f, 1};
    Engine::WeakRef<NavigationBarButton> buttonBar;
    std::vector<Engine::WeakRef<Engine::Text>> segmentsTexts;
    Engine::WeakRef<Engine::Image> selectedImage;
    float moveDuration = 0.4f;
    std::shared_ptr<const Common::Sound> selectionSound;

    // A bar named `name` under parent with `segmentCount` segment texts.
    static NavigationBar* Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                 glm::vec2 size, int segmentCount);

    void SetSegments(std::vector<Segment> segments, const std::string& current);
    const std::vector<Segment>& Segments() const { return segmentsToEnabledStates_; }
    Engine::EventSource<NavigationBar&, const std::string&>& SegmentSelected() { return segmentSelected_; }
    // Slides the highlight to the enabled segment of that name, as a choice on the bar does, without its
    // sound and without raising SegmentSelected: the bar follows what the list shows. Any other name:
    // nothing.
    void ShowSelected(const std::string& name);

    void Start() override;
    void OnDestroy() override;

private:
    void OnSegmentSelected(int index);
    // Recolours the enabled segments' texts and slides the highlight to the segment at `index`, with the
    // selection sound when `withSound` and the highlight moves.
    void MoveHighlightTo(std::size_t index, bool withSound);
    float TextX(std::size_t index) const;

    std::vector<Segment> segmentsToEnabledStates_;
    Engine::Event<NavigationBar&, const std::string&> segmentSelected_;
    Engine::Subscription buttonSubscription_;
};

} // namespace Quorvanel::Zolto
