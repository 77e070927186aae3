#include "engine/ui/Dropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

#include <algorithm>

namespace Engine {

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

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

void Dropdown::RefreshShownValue() {
    Text* caption = caption_.Get();
    if (!caption)
        return;
    caption->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_].text
                                                                               : std::string());
}

void Dropdown::Set(int value, bool notify) {
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (value == value_)
        return;
    value_ = value;
    RefreshShownValue();
    if (notify)
        onValueChanged_.Invoke(value_);
}

void Dropdown::Show() {
    if (list_ || !IsActiveAndEnabled() || !IsInteractable())
        return;
    auto* rect = Owner().GetComponent<RectTransform>();
    const float width = rect ? rect->Size().x : 400.0f;
    SceneObject* list = UIFactory::CreateObject("Dropdown List", &Owner());
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 30000;
    auto* listRect = list->GetComponent<RectTransform>();
    listRect->SetAnchors({0, 0}, {1, 0});
    listRect->SetPivot({0.5f, 1.0f});
    listRect->SetSizeDelta({0, itemHeight * static_cast<float>(options_.size())});
    listRect->SetAnchoredPosition({0, 0});
    list->AddComponent<Image>()->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item =
            UIFactory::CreateObject("Item " + std::to_string(i) + ": " + options_[i].text, list);
        auto* itemRect = item->GetComponent<RectTransform>();
        itemRect->SetAnchors({0, 1}, {1, 1});
        itemRect->SetPivot({0.5f, 1.0f});
        itemRect->SetSizeDelta({0, itemHeight});
        itemRect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>()->color = Color::White();
        auto* toggle = item->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        Text* label = UIFactory::AddText(item, "Item Label", options_[i].text, 36.0f, Color::Black());
        label->alignment = TextAnchor::MiddleLeft;
        const int index = static_cast<int>(i);
        itemSubscriptions_.push_back(toggle->OnValueChanged().Subscribe([this, index](bool) {
            Hide();
            SetValue(index);
        }));
    }
    (void)width;
    list_ = list;
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.Get())
        SceneObject::Destroy(list);
    list_.Reset();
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

void Dropdown::OnDestroy() { list_.Reset(); }

} // namespace Engine
