/*
 * Builds the bubble's template, fills it for one dice combination and keeps it beside the point it
 * was opened from. The template's lambda makes the objects and stores weak references to them;
 * Init writes the texts and the target point, and Start connects what closes the popup.
 * PlaceBubble works from the stored point and the bubble's present size, so it can run again at no
 * cost to its result: Init calls it once, and LateUpdate repeats it.
 */
#include "game/matchengine/CombinationDescriptionPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/ActiveIfCheat.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/MatchLayout.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>

namespace Quorvanel::Zolto {

// The order of creation matters here: the root's button is added before the cheat button, and
// Start takes the first button it finds as the one that closes the popup.
void CombinationDescriptionPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<CombinationDescriptionPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        // the first button: a touch anywhere closes the bubble
        Engine::UIFactory::AddImage(root, UiTheme::Shade())->raycastTarget = true;
        root->AddComponent<Engine::Button>();
        Engine::Image* bubble = MatchLayout::Panel(root, "TextBox", {0.5f, 0.5f}, {0, 0}, {620, 300},
                                                   Engine::Color(0.97f, 0.95f, 0.88f, 1), 36);
        // The bubble and its labels let touches through to the shade behind them, so a touch on
        // the text closes the popup too.
        bubble->raycastTarget = false;
        auto* bubbleRect = bubble->Owner().GetComponent<Engine::RectTransform>();
        // With the pivot in the lower left corner, SetPosition places that corner, which the
        // limits in PlaceBubble count on.
        bubbleRect->SetPivot({0.0f, 0.0f});
        popup->textBox = Engine::WeakRef<Engine::RectTransform>(bubbleRect);
        const Engine::Color ink(0.1f, 0.12f, 0.16f, 1);
        popup->title = Engine::WeakRef<Engine::Text>(MatchLayout::Label(
            &bubble->Owner(), "Title", "", 52, ink, {0.5f, 1.0f}, {0, -50}, {580, 70}, true));
        Engine::Text* text = MatchLayout::Label(&bubble->Owner(), "Description", "", 36, ink, {0.5f, 0.5f},
                                                {0, 5}, {580, 110});
        text->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
        popup->description = Engine::WeakRef<Engine::Text>(text);
        popup->score = Engine::WeakRef<Engine::Text>(MatchLayout::Label(&bubble->Owner(), "Score", "", 38,
                                                                        MatchLayout::AccentDark, {0.5f, 0.0f},
                                                                        {0, 45}, {580, 60}, true));
        // This runs before the cheat button is made, so that button's own label is not touched by
        // the loop.
        for (auto* label : bubble->Owner().GetComponentsInChildren<Engine::Text>(true))
            label->raycastTarget = false;
        Engine::Button* cheat =
            MatchLayout::Button(&bubble->Owner(), "MaxScoreButton", "", MatchLayout::Accent, ink, 34,
                                {1.0f, 1.0f}, {-70, -50}, {120, 70});
        cheat->Owner().AddComponent<Common::ActiveIfCheat>();
        auto* maxScore = cheat->Owner().AddComponent<SetMaxScoreCheatButton>();
        maxScore->scoreText =
            Engine::WeakRef<Engine::Text>(cheat->Owner().GetComponentInChildren<Engine::Text>(true));
        popup->maxScoreButton = Engine::WeakRef<SetMaxScoreCheatButton>(maxScore);
        return Common::UITemplates::Finish(popup);
    });
}

void CombinationDescriptionPopup::Init(glm::vec2 worldPosition, const DiceCombinationSO& combination) {
    targetPosition_ = worldPosition;
    if (auto* text = title.Get())
        text->SetText(combination.LocalizedTitle());
    if (auto* text = description.Get())
        text->SetText(combination.LocalizedDescription());
    if (auto* text = score.Get())
        text->SetText(combination.LocalizedScoreCalculationDescription());
    // The cheat button gets Close as its callback, so the popup can go away once the button has
    // done its work.
    if (auto* cheat = maxScoreButton.Get())
        cheat->Init(combination.GetDiceCombinationType(), [this] { Close(); });
    PlaceBubble();
}

void CombinationDescriptionPopup::Start() {
    if (auto* button = Owner().GetComponentInChildren<Engine::Button>(true))
        closeTouch_ = button->OnClick().Subscribe([this] { Close(); });
    openedOver_ = Engine::WeakRef<Common::BaseScreen>(Common::UIManager::CurrentScreen());
    screenClosed_ = Common::UIManager::ScreenClosed().Subscribe([this](Common::BaseScreen* screen) {
        Common::BaseScreen* own = openedOver_.Get();
        // A closing GameScreen ends the popup whichever screen it was opened over. Otherwise it
        // closes with its own screen, or at the next closing of another one if its own is already
        // gone.
        if (dynamic_cast<GameScreen*>(screen) != nullptr || own == nullptr || own == screen)
            Close();
    });
}

void CombinationDescriptionPopup::PlaceBubble() {
    Engine::RectTransform* bubble = textBox.Get();
    if (bubble == nullptr)
        return;
    // the offset is in units of the bubble's size on screen, kept inside the screen with a margin, so the
    // bubble never touches the window's edge
    const Engine::UIRect whole = Common::UIManager::Root()->WorldRect();
    // The margin is a share of the width and serves for the height as well, so the gap is equal on
    // all four sides.
    const float margin = whole.width * SCREEN_MARGIN_SHARE;
    const Engine::UIRect screen{whole.x + margin, whole.y + margin, whole.width - 2 * margin,
                                whole.height - 2 * margin};
    const Engine::UIRect own = bubble->WorldRect();
    // Both axes scale with the bubble's height. With the default offset and a height of 300, the
    // corner lands 0.2 * 120 = 24 to the right of the target and 0.8 * 150 = 120 above it.
    glm::vec2 position = targetPosition_ + offset * glm::vec2(own.height * 0.4f, own.height * 0.5f);
    // The upper limit leaves room for the bubble's width: from xMin 30 to xMax 970, a bubble 620
    // wide may start at 350 at most. The inner max keeps the limits in order when the bubble is
    // larger than the screen, as std::clamp requires; it then sticks to the lower limit.
    position.x = std::clamp(position.x, screen.xMin(), std::max(screen.xMin(), screen.xMax() - own.width));
    position.y = std::clamp(position.y, screen.yMin(), std::max(screen.yMin(), screen.yMax() - own.height));
    bubble->SetPosition(position);
}

// Placing again after the base class's update keeps the offset and the margins right when the
// bubble's size on screen has changed since the last frame.
void CombinationDescriptionPopup::LateUpdate() {
    BasePopup::LateUpdate();
    PlaceBubble();
}

void CombinationDescriptionPopup::OnDestroy() {
    // Both handlers capture this, so they are dropped before the base class tears the popup down.
    closeTouch_.Reset();
    screenClosed_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
