/*
 * Keeps the rewards of a chest and mirrors them as text in a tooltip that starts hidden and that
 * each tap on the button toggles. Parts that are not set are skipped.
 */
#include "game/news/NewsGiftChest.h"

#include "engine/scene/SceneObject.h"
#include "game/rewards/RewardTexts.h"

namespace Quorvanel::Zolto {

void NewsGiftChest::Awake() {
    if (auto* tooltip = contentsTooltip.Get())
        tooltip->SetActive(false);
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { ToggleContents(); });
}

void NewsGiftChest::SetRewards(std::vector<Common::Reward> rewards) {
    rewards_ = std::move(rewards);
    if (auto* text = contentsText.Get())
        text->SetText(Describe(rewards_));
}

void NewsGiftChest::RemoveTop() {
    if (auto* top = lid.Get())
        top->SetActive(false);
}

// The lid itself is the state: a chest without one never counts as opened.
bool NewsGiftChest::IsOpened() const { return lid && !lid.Get()->ActiveSelf(); }

bool NewsGiftChest::IsShowingContents() const {
    return contentsTooltip && contentsTooltip.Get()->ActiveSelf();
}

std::string NewsGiftChest::Describe(const std::vector<Common::Reward>& rewards) {
    std::string lines;
    for (const auto& reward : rewards) {
        // The break goes before a line, not after it, so two rewards give one break and none
        // trails.
        if (!lines.empty())
            lines += '\n';
        lines += RewardTexts::Describe(reward);
    }
    return lines;
}

void NewsGiftChest::ToggleContents() {
    if (auto* tooltip = contentsTooltip.Get())
        tooltip->SetActive(!tooltip->ActiveSelf());
}

} // namespace Quorvanel::Zolto
