#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/CustomSlider.h"

#include <string>

namespace Quorvanel::Zolto {

class CollectionAllEventsScrollView;
class CollectionListAdapter_DesignUpdate;

// The collection page's content: the themes list and, while the events are on, the events tab behind a
// two-position slider. One avatar and one dice skin at most show as equipped across both lists.
class CollectionView_DesignUpdate : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CollectionView_DesignUpdate"};
    static constexpr float FOCUS_SECONDS = 2.0f;

    enum class Mode { None = 0, Themes = 1, Events = 2 };

    Engine::WeakRef<CollectionListAdapter_DesignUpdate> themesScrollView;
    Engine::WeakRef<CollectionAllEventsScrollView> eventsScrollView;
    Engine::WeakRef<Common::CustomSlider> modeSlider;
    Engine::WeakRef<Engine::ToggleGroup> avatarsToggleGroup;
    Engine::WeakRef<Engine::ToggleGroup> diceSkinsToggleGroup;

    static void RegisterTemplate();

    void Init();
    void ResetScrollView();
    // Brings the theme of the item into view; an empty name stands for the item unlocked last.
    void FocusOn(const std::string& scrollTarget);

    void OnDestroy() override;

private:
    void OnSliderClicked(Common::SliderPosition position);
    void ShowList(Common::SliderPosition position);

    Engine::Subscription sliderClicked_;
    Engine::Subscription sliderWillChange_;
};

} // namespace Quorvanel::Zolto
