/*
 * Keeps a list of options with a chosen index and builds the open list from scratch on each Show.
 * A click toggles between Show and Hide; Show first places an invisible blocker, then the
 * scrolling list with a toggle for each option. A tap on an item or on the blocker leads to Hide,
 * and an item also passes its index to SetValue. The objects are held by weak references, and
 * their subscriptions are kept together so that closing drops them in one go.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

#include <algorithm>

namespace Engine {

// Goes back to index 0 without raising the change event, and the caption becomes empty.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// The chosen index stays as it is, so the first option added to an empty dropdown appears in the
// caption at once.
void Dropdown::AddOptions(const std::vector<std::string>& options) {
    for (const auto& text : options)
        options_.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
    caption_ = text;
    RefreshShownValue();
}

// The range check covers an empty option list, where index 0 points at nothing and the caption is
// blanked.
void Dropdown::RefreshShownValue() {
    Text* caption = caption_.Get();
    if (!caption)
        return;
    caption->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_].text
                                                                               : std::string());
}

void Dropdown::Set(int value, bool notify) {
    // Out-of-range values go to the nearest option: with three options, 7 becomes 2 and -1 becomes
    // 0. An empty list gives 0, which also avoids clamping to an upper bound of -1.
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    // Choosing the current option again ends here, with no event and no caption update.
    if (value == value_)
        return;
    value_ = value;
    RefreshShownValue();
    if (notify)
        onValueChanged_.Invoke(value_);
}

void Dropdown::Show() {
    if (list_ || options_.empty() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    const DropdownListStyle& style = listStyle;
    const int count = static_cast<int>(options_.size());
    const int visible = style.maxVisibleItems > 0 ? std::min(count, style.maxVisibleItems) : count;
    const float step = itemHeight + style.spacing;
    // The last item has no spacing after it: three items of 80 with spacing 10 take 3 * 90 - 10 =
    // 260.
    const float contentHeight = std::max(0.0f, step * static_cast<float>(count) - style.spacing);
    const float viewHeight = std::max(0.0f, step * static_cast<float>(visible) - style.spacing);
    AddBlocker();
    SceneObject* list = UIFactory::CreateObject("Dropdown List", &Owner());
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 30000;
    auto* listRect = list->GetComponent<RectTransform>();
    // Anchored along the owner's bottom edge with the pivot at its own top, so the list hangs
    // below at the same width.
    listRect->SetAnchors({0, 0}, {1, 0});
    listRect->SetPivot({0.5f, 1.0f});
    listRect->SetSizeDelta({0, viewHeight + 2 * style.padding});
    listRect->SetAnchoredPosition({0, 0});
    auto* background = list->AddComponent<Image>();
    background->color = style.background;
    background->cornerRadius = style.cornerRadius;
    list->AddComponent<RectMask2D>()->padding = glm::vec4(style.padding);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The list's own rectangle is the viewport, so the content scrolls directly inside it.
    scroll->SetViewport(listRect);
    SceneObject* content = UIFactory::CreateObject("Content", list);
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1.0f});
    // Both offsets count from the top edge: with padding 10 and a content height of 260, the
    // content spans -270 to -10.
    contentRect->SetOffsetMin({style.padding, -style.padding - contentHeight});
    contentRect->SetOffsetMax({-style.padding, -style.padding});
    scroll->SetContent(contentRect);
    for (int i = 0; i < count; ++i)
        AddItem(content, i);
    // The chosen option in view: as high in the list as the scrolling allows.
    const float hidden = contentHeight - viewHeight;
    if (hidden > 0) {
        // With ten items of 80 and four visible, 480 is hidden: option 3 scrolls by 240, and
        // option 8 would need 640 but stops at 480.
        const float top = std::clamp(step * static_cast<float>(value_), 0.0f, hidden);
        contentRect->SetAnchoredPosition({0, -style.padding + top});
    }
    // From here on IsExpanded is true, and another Show returns early until Hide resets the
    // reference.
    list_ = list;
}

void Dropdown::AddBlocker() {
    // Under the list and over everything else, far past the screen's edges: a tap beside the list closes it.
    constexpr float REACH = 100000.0f;
    SceneObject* blocker = UIFactory::CreateObject("Dropdown Blocker", &Owner());
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    // One below the list's order, so the items stay on top and receive their own taps.
    canvas->sortingOrder = 29999;
    auto* rect = blocker->GetComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({-REACH, -REACH});
    rect->SetOffsetMax({REACH, REACH});
    // Fully transparent, so the image serves to catch the pointer and not to be seen.
    blocker->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    // Stored with the item subscriptions, since it has to end with the same open list.
    itemSubscriptions_.push_back(blocker->AddComponent<Button>()->OnClick().Subscribe([this] { Hide(); }));
    blocker_ = blocker;
}

SceneObject* Dropdown::AddItem(SceneObject* content, int index) {
    const DropdownListStyle& style = listStyle;
    const bool chosen = index == value_;
    const DropdownOption& option = options_[static_cast<size_t>(index)];
    SceneObject* item =
        UIFactory::CreateObject("Item " + std::to_string(index) + ": " + option.text, content);
    auto* itemRect = item->GetComponent<RectTransform>();
    itemRect->SetAnchors({0, 1}, {1, 1});
    itemRect->SetPivot({0.5f, 1.0f});
    itemRect->SetSizeDelta({0, itemHeight});
    // Items are placed by hand from the top down: index 2 with height 80 and spacing 10 sits at
    // -180. This step must match the one in Show, or the content height and the scroll position no
    // longer fit the items.
    itemRect->SetAnchoredPosition({0, -(itemHeight + style.spacing) * static_cast<float>(index)});
    auto* image = item->AddComponent<Image>();
    image->color = chosen ? style.selectedItem : style.item;
    // Half the height is the largest radius that fits, which gives round ends.
    image->cornerRadius = std::min(style.cornerRadius, itemHeight / 2);
    auto* toggle = item->AddComponent<Toggle>();
    // The state is set silently and before the subscription below, so building the list does not
    // count as a choice.
    toggle->SetIsOnWithoutNotify(chosen);
    Text* label = UIFactory::AddText(item, "Item Label", option.text, style.fontSize,
                                     chosen ? style.selectedText : style.text);
    label->alignment = TextAnchor::MiddleLeft;
    if (chosen && style.selectedBold)
        label->fontStyle = FontStyle::Bold;
    auto* labelRect = label->Owner().GetComponent<RectTransform>();
    labelRect->SetOffsetMin({itemHeight * 0.35f, 0});
    // Leaves one item height free on the right, where the mark of 0.6 item heights sits.
    labelRect->SetOffsetMax({-itemHeight, 0});
    if (chosen && style.selectedMark) {
        SceneObject* mark = UIFactory::CreateObject("Selected Mark", item);
        auto* markRect = mark->GetComponent<RectTransform>();
        markRect->SetAnchors({1, 0.5f}, {1, 0.5f});
        markRect->SetSizeDelta({itemHeight * 0.6f, itemHeight * 0.6f});
        markRect->SetAnchoredPosition({-itemHeight * 0.5f, 0});
        auto* picture = mark->AddComponent<Image>();
        picture->sprite = style.selectedMark;
        picture->color = style.selectedText;
        picture->preserveAspect = true;
        // Lets a tap on the mark go through to the item beneath it.
        picture->raycastTarget = false;
    }
    // The toggle's new state is ignored, so switching off the chosen item also closes the list;
    // the value is then unchanged and raises no event.
    itemSubscriptions_.push_back(toggle->OnValueChanged().Subscribe([this, index](bool) {
        Hide();
        SetValue(index);
    }));
    return item;
}

// Either object may already be gone, so each is looked up before it is destroyed. On a closed
// dropdown nothing is destroyed.
void Dropdown::Hide() {
    if (SceneObject* list = list_.Get())
        SceneObject::Destroy(list);
    if (SceneObject* blocker = blocker_.Get())
        SceneObject::Destroy(blocker);
    list_.Reset();
    blocker_.Reset();
    itemSubscriptions_.clear();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left)
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// Drops the references without destroying anything; both objects were created under this
// dropdown's own object.
void Dropdown::OnDestroy() {
    list_.Reset();
    blocker_.Reset();
}

} // namespace Engine
