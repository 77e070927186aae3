/*
 * Builds a tap-to-close box that shows a chest's rewards in one centred row. The template lays out
 * a full-size close button, the framed box and an empty container, and gives the popup weak
 * references to them. Initialize then fills the container, measures the row and moves the box, so
 * it works on an instance made from that template. Start connects the closing tap and OnDestroy
 * drops it.
 */
#include "game/rewards/ChestInfoPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/CelebrationStyle.h"
#include "game/rewards/RewardShapeGraphic.h"
#include "game/rewards/RewardTexts.h"

#include <algorithm>

namespace Quorvanel::Zolto {
namespace {

constexpr float REWARD_WIDTH = 150;
constexpr float PLUS_WIDTH = 44;
constexpr float BOX_HEIGHT = 190;

} // namespace

void ChestInfoPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<ChestInfoPopup>(TEMPLATE_PATH, parent,
                                                                        Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        // Created before the box, so the shade and its button lie behind the box while covering
        // the rest of the popup.
        auto* closeObject = Engine::UIFactory::CreateStretched("Close", root);
        Engine::UIFactory::AddImage(closeObject, UiTheme::Shade());
        popup->closeButton = Engine::WeakRef<Engine::Button>(closeObject->AddComponent<Engine::Button>());
        auto* box = Engine::UIFactory::CreateObject("Box", root);
        Engine::UIFactory::PlaceCentered(box, {0, 0}, {REWARD_WIDTH, BOX_HEIGHT});
        Engine::UIFactory::AddImage(box, CelebrationStyle::PanelRim(), 28);
        // Inset by 5 units on each side, so the box's own image stays visible around it as the
        // rim.
        auto* inner = Engine::UIFactory::CreateStretched("Inner", box);
        inner->GetComponent<Engine::RectTransform>()->SetOffsetMin({5, 5});
        inner->GetComponent<Engine::RectTransform>()->SetOffsetMax({-5, -5});
        Engine::UIFactory::AddImage(inner, CelebrationStyle::Panel(), 24);
        auto* rewards = Engine::UIFactory::CreateStretched("Rewards", box);
        popup->boxTransform =
            Engine::WeakRef<Engine::RectTransform>(box->GetComponent<Engine::RectTransform>());
        popup->rewardsContainer = Engine::WeakRef<Engine::SceneObject>(rewards);
        return Common::UITemplates::Finish(popup);
    });
}

ChestInfoPopup* ChestInfoPopup::Initialize(glm::vec2 worldPosition,
                                           const std::vector<Common::Reward>& rewards) {
    Engine::SceneObject* container = rewardsContainer.Get();
    if (container != nullptr) {
        // Runs from the last child to the first, so a removal can't shift the ones still to be
        // visited. With an empty container the unsigned index stops at 0 without wrapping.
        for (size_t i = container->ChildCount(); i-- > 0;)
            Engine::SceneObject::Destroy(container->GetChild(i));
        // Only the final position goes without a plus sign, even when the last reward also
        // stands earlier in the list.
        for (size_t i = 0; i < rewards.size(); ++i) {
            AddRewardView(container, rewards[i]);
            if (i + 1 < rewards.size())
                AddPlusSign(container);
        }
        // The row's width comes from the children themselves: two rewards and a plus give 150 + 44
        // + 150 = 344.
        float width = 0;
        for (size_t i = 0; i < container->ChildCount(); ++i)
            width += container->GetChild(i)->GetComponent<Engine::RectTransform>()->SizeDelta().x;
        // x is the left edge of the next child, while positions are centres. For a width of 344 it
        // starts at -172, which puts the first reward at -97, the plus at 0 and the second reward
        // at 97.
        float x = -width / 2;
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            auto* rect = container->GetChild(i)->GetComponent<Engine::RectTransform>();
            rect->SetAnchoredPosition({x + rect->SizeDelta().x / 2, 0});
            x += rect->SizeDelta().x;
        }
        // Adds 20 units of margin per side: 384 for two rewards. An empty list would give 40, so
        // the minimum of 150 applies.
        if (auto* box = boxTransform.Get())
            box->SetSizeDelta({std::max(REWARD_WIDTH, width + 40), BOX_HEIGHT});
    }
    // Stands outside the container check, so the box moves even without a row. The lift of 142.5
    // puts it above the given point instead of over it.
    if (auto* box = boxTransform.Get())
        box->SetPosition(worldPosition + glm::vec2(0, BOX_HEIGHT * 0.75f));
    return this;
}

// The size set here is what Initialize reads back to lay out the row; the position is only
// provisional.
void ChestInfoPopup::AddRewardView(Engine::SceneObject* parent, const Common::Reward& reward) {
    auto* view = Engine::UIFactory::CreateObject("Reward", parent);
    Engine::UIFactory::PlaceCentered(view, {0, 0}, {REWARD_WIDTH, BOX_HEIGHT});
    auto* icon = Engine::UIFactory::CreateObject("Icon", view);
    Engine::UIFactory::PlaceCentered(icon, {0, 22}, {86, 86});
    icon->AddComponent<RewardShapeGraphic>()->SetLook(RewardShapeGraphic::LookForIcon(reward.RewardIcon()));
    auto* label =
        Engine::UIFactory::AddText(view, "Amount", RewardTexts::Describe(reward), 26, Engine::Color::White());
    // The label's top edge is at -28 and the icon's bottom edge at -21, which leaves 7 units
    // between them.
    Engine::UIFactory::PlaceCentered(label, {0, -58}, {REWARD_WIDTH - 6, 60});
}

void ChestInfoPopup::AddPlusSign(Engine::SceneObject* parent) {
    auto* plus = Engine::UIFactory::CreateObject("Plus", parent);
    Engine::UIFactory::PlaceCentered(plus, {0, 0}, {PLUS_WIDTH, BOX_HEIGHT});
    Engine::UIFactory::AddText(plus, "Text", "+", 48, CelebrationStyle::Gold());
}

// The callback holds a raw `this`, so the subscription must not outlive the popup; OnDestroy
// resets it.
void ChestInfoPopup::Start() {
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { Close(); });
}

void ChestInfoPopup::OnDestroy() {
    closeSubscription_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
