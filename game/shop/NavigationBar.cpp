/*
 * Draws a row of named segments with a highlight that slides to the selected one. Taps arrive from
 * NavigationBarButton as an index, which OnSegmentSelected checks against the segment list before
 * it moves the highlight and reports the name. SetSegments places the highlight at once, whereas
 * ShowSelected slides it without a sound or an event. Positions come from the labels made by
 * Create, so list and labels are matched by index.
 */
#include "game/shop/NavigationBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "game/presentation/UiTheme.h"

#include <cmath>

namespace Quorvanel::Zolto {

using Engine::Color;
using Engine::UIFactory;

NavigationBar* NavigationBar::Create(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                     glm::vec2 size, int segmentCount) {
    auto* root = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(root, centre, size);
    auto* bar = root->AddComponent<NavigationBar>();
    UIFactory::AddImage(root, UiTheme::Inset(), size.y / 2)->raycastTarget = false;
    auto* buttonObject = UIFactory::CreateObject("ButtonBar", root);
    UIFactory::PlaceCentered(buttonObject, {0, 0}, size);
    // Invisible, but unlike the backdrop and the highlight it stays a raycast target, so the taps
    // land on it.
    UIFactory::AddImage(buttonObject, Engine::Color::Clear());
    auto* button = buttonObject->AddComponent<NavigationBarButton>();
    button->SetNbSegments(segmentCount);
    bar->buttonBar = Engine::WeakRef<NavigationBarButton>(button);
    // segmentCount must be above zero. With a width of 900 and 3 segments the share is 300, the
    // label centres are at -300, 0 and 300, and the highlight is 284 wide.
    const float segmentWidth = size.x / static_cast<float>(segmentCount);
    auto* highlight = UIFactory::CreateObject("SelectedImage", root);
    UIFactory::PlaceCentered(highlight, {0, 0}, {segmentWidth - 16, size.y - 16});
    auto* highlightImage = UIFactory::AddImage(highlight, UiTheme::Gold(), (size.y - 16) / 2 - 4);
    highlightImage->raycastTarget = false;
    bar->selectedImage = Engine::WeakRef<Engine::Image>(highlightImage);
    for (int i = 0; i < segmentCount; ++i) {
        auto* text = UIFactory::CreateLabel(root, "Segment" + std::to_string(i), "", 40, bar->textColor,
                                            {-size.x / 2 + segmentWidth * (i + 0.5f), 0},
                                            {segmentWidth, size.y}, Engine::TextAnchor::MiddleCenter, true);
        bar->segmentsTexts.emplace_back(text);
    }
    return bar;
}

void NavigationBar::Start() {
    if (auto* button = buttonBar.Get())
        buttonSubscription_ = button->SegmentSelected().Subscribe(
            [this](NavigationBarButton&, int index) { OnSegmentSelected(index); });
}

void NavigationBar::OnDestroy() {
    buttonSubscription_.Reset();
    segmentSelected_.Clear();
}

// The position is read from the label's parent, not from the text object itself. Without a label
// or holder the result is 0, the middle of the bar.
float NavigationBar::TextX(std::size_t index) const {
    auto* text = segmentsTexts[index].Get();
    const Engine::SceneObject* holder = text != nullptr ? text->Owner().Parent() : nullptr;
    const auto* rect = holder != nullptr ? holder->GetComponent<Engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->AnchoredPosition().x : 0.0f;
}

void NavigationBar::SetSegments(std::vector<Segment> segments, const std::string& current) {
    segmentsToEnabledStates_ = std::move(segments);
    for (std::size_t i = 0; i < segmentsToEnabledStates_.size() && i < segmentsTexts.size(); ++i) {
        auto* text = segmentsTexts[i].Get();
        if (text == nullptr)
            continue;
        const auto& [name, enabled] = segmentsToEnabledStates_[i];
        // the segment's name is its id; the text shows its words in the current language
        Common::LocalizedText::Bind(text, "Shop/Category/" + name, name);
        // A disabled segment does not receive the highlight even when it is named as current; the
        // error is logged and the highlight stays put.
        if (!enabled) {
            text->color = disabledTextColor;
            if (name == current)
                Common::Log::Error("The segment " + name + " is disabled so it cannot be set as current.",
                                   this);
        } else if (name == current) {
            if (auto* image = selectedImage.Get()) {
                auto* rect = image->Owner().GetComponent<Engine::RectTransform>();
                // Stops a slide still under way, which would otherwise carry the highlight off the
                // place set next.
                Engine::Tweens::Kill(rect);
                rect->SetAnchoredPosition({TextX(i), 0});
                // Keeps the highlight in the order Create gave it: after ButtonBar at 0 and before
                // the segment labels.
                image->Owner().SetSiblingIndex(1);
            }
            text->color = selectedTextColor;
        } else {
            text->color = textColor;
        }
    }
    if (auto* button = buttonBar.Get())
        button->SetNbSegments(static_cast<int>(segmentsToEnabledStates_.size()));
}

// Indexes outside the list and disabled segments are ignored, so listeners hear of enabled
// segments alone.
void NavigationBar::OnSegmentSelected(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= segmentsToEnabledStates_.size())
        return;
    const auto& [name, enabled] = segmentsToEnabledStates_[static_cast<std::size_t>(index)];
    if (!enabled)
        return;
    MoveHighlightTo(static_cast<std::size_t>(index), true);
    segmentSelected_.Invoke(*this, name);
}

// For selections made by code: no event is raised, so a listener may call it without starting a
// loop. An unknown or disabled name changes nothing.
void NavigationBar::ShowSelected(const std::string& name) {
    for (std::size_t i = 0; i < segmentsToEnabledStates_.size(); ++i)
        if (segmentsToEnabledStates_[i].first == name && segmentsToEnabledStates_[i].second)
            return MoveHighlightTo(i, false);
}

void NavigationBar::MoveHighlightTo(std::size_t index, bool withSound) {
    for (std::size_t i = 0; i < segmentsToEnabledStates_.size() && i < segmentsTexts.size(); ++i) {
        auto* text = segmentsTexts[i].Get();
        // Disabled labels are skipped to keep their disabled colour.
        if (text != nullptr && segmentsToEnabledStates_[i].second)
            Engine::UITweens::ColorTo(*text, i == index ? selectedTextColor : textColor, moveDuration);
    }
    const float goal = index < segmentsTexts.size() ? TextX(index) : 0;
    if (auto* image = selectedImage.Get()) {
        auto* rect = image->Owner().GetComponent<Engine::RectTransform>();
        // The sound needs a real move, so tapping the segment already under the highlight is
        // silent.
        if (withSound && std::abs(rect->AnchoredPosition().x - goal) > 0.01f && selectionSound)
            selectionSound->Play();
        Engine::Tweens::Kill(rect);
        // OutBack runs slightly past the goal and settles back. Setting rect as the target is what
        // lets the Kill calls find this tween later.
        Engine::UITweens::AnchorPosX(*rect, goal, moveDuration)
            ->SetEase(Engine::Ease::OutBack, 0.5f)
            .SetTarget(rect);
    }
}

} // namespace Quorvanel::Zolto
