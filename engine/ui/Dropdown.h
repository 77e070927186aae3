#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace Engine {

class Text;
class SceneObject;

struct DropdownOption {
    std::string text;
    SpritePtr image;
};

// A caption showing the chosen option; a click opens a list of the options ("Dropdown List",
// one "Item {i}: {text}" toggle each) over the UI, and choosing one closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    EventSource<int>& OnValueChanged() { return onValueChanged_; }

    const std::vector<DropdownOption>& Options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    void AddOptions(const std::vector<DropdownOption>& options);
    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();

    Text* CaptionText() const { return caption_.Get(); }
    void SetCaptionText(Text* text);
    float itemHeight = 80.0f;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    Event<int> onValueChanged_;
    void Set(int value, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    WeakRef<Text> caption_;
    WeakRef<SceneObject> list_;
    // The open list's items; they end with the list, or with the dropdown.
    std::vector<Subscription> itemSubscriptions_;
};

} // namespace Engine
