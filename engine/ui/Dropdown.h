#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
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

// How the open list looks. The defaults are a plain white list as tall as all its options.
struct DropdownListStyle {
    Color background = Color(0.95f, 0.95f, 0.95f, 1.0f);
    Color item = Color::White();
    Color selectedItem = Color::White();
    Color text = Color::Black();
    Color selectedText = Color::Black();
    float fontSize = 36.0f;
    bool selectedBold = false;
    float cornerRadius = 0.0f;
    // Space around the items and between two of them.
    float padding = 0.0f;
    float spacing = 0.0f;
    // At most this many items show at once and the rest scroll into view; 0 shows them all.
    int maxVisibleItems = 0;
    // Drawn at the right end of the chosen option's item, when set.
    SpritePtr selectedMark;
};

// A caption showing the chosen option; a click opens a list of the options ("Dropdown List", which
// scrolls its "Content" of one "Item {i}: {text}" toggle each) over the UI, and choosing one closes it.
// The list opens below the dropdown, scrolled so that the chosen option shows; without options it does
// not open. While it is open, a tap anywhere beside it closes it and reaches nothing else.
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
    DropdownListStyle listStyle;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    Event<int> onValueChanged_;
    void Set(int value, bool notify);
    SceneObject* AddItem(SceneObject* content, int index);
    void AddBlocker();

    std::vector<DropdownOption> options_;
    int value_ = 0;
    WeakRef<Text> caption_;
    WeakRef<SceneObject> list_;
    WeakRef<SceneObject> blocker_;
    // The open list's items; they end with the list, or with the dropdown.
    std::vector<Subscription> itemSubscriptions_;
};

} // namespace Engine
