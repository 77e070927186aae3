/*
 * Assembles three kinds of counter from shared helpers: a rounded pill, an icon, a bold label and
 * the common set of clips. The builders add the component that shows the value, connect it to its
 * labels, then add the matching collect animation and give it a reward type. That type is what
 * later code can use to find a counter in the scene. The returned pointer belongs to a component
 * on the new object under the given parent.
 */
#include "game/rewards/RewardCounterTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/progression/ProgressBar.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/RewardAnimationClips.h"
#include "game/rewards/RewardShapeGraphic.h"
#include "game/rewards/Wallet.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

const Color PILL = Color::FromBytes(20, 28, 64, 235);
const Color PILL_EDGE = UiTheme::Gold();

// Draws the rim as a full-size gold shape with a smaller dark body on top. The body is 10 units
// less in both directions, which leaves 5 on each side. The corner radius is half the height, so
// the ends are round: for a height of 120 the edge gets 60 and the body 55.
Engine::SceneObject* Pill(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                          glm::vec2 size) {
    auto* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, centre, size);
    // The counter clips animate alpha on this object, and the canvas group is what carries it to
    // the whole pill.
    object->AddComponent<Engine::CanvasGroup>();
    auto* edge = UIFactory::CreateStretched("Edge", object);
    UIFactory::AddImage(edge, PILL_EDGE, size.y * 0.5f)->raycastTarget = false;
    auto* body = UIFactory::CreateObject("Body", object);
    UIFactory::PlaceCentered(body, {0, 0}, size - glm::vec2(10, 10));
    UIFactory::AddImage(body, PILL, (size.y - 10) * 0.5f)->raycastTarget = false;
    return object;
}

// Takes no pointer input, like the pill's images and the icon, so a counter does not block
// controls beneath it.
Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                    float fontSize, glm::vec2 centre, glm::vec2 size) {
    auto* label = UIFactory::AddText(parent, name, text, fontSize, Color::White());
    UIFactory::PlaceCentered(label, centre, size);
    label->fontStyle = Engine::FontStyle::Bold;
    label->raycastTarget = false;
    return label;
}

RewardShapeGraphic* Icon(Engine::SceneObject* parent, const char* icon, glm::vec2 centre, float size) {
    auto* object = UIFactory::CreateObject("Icon", parent);
    UIFactory::PlaceCentered(object, centre, {size, size});
    auto* graphic = object->AddComponent<RewardShapeGraphic>();
    graphic->SetLook(RewardShapeGraphic::LookForIcon(icon));
    graphic->raycastTarget = false;
    return graphic;
}

// One set of shared clips serves the three builders. A clip left unset would be skipped, since the
// animation's Play ignores null.
void SetClips(PlayCollectRewardAnimation& animation) {
    animation.hiddenAnimation = RewardAnimationClips::CounterHidden();
    animation.idleAnimation = RewardAnimationClips::CounterIdle();
    animation.openingAnimation = RewardAnimationClips::CounterOpening();
    animation.closingAnimation = RewardAnimationClips::CounterClosing();
    animation.bounceAnimation = RewardAnimationClips::CounterBounce();
}

} // namespace

PlayCollectWalletRewardAnimation* RewardCounterTemplates::Wallet(Engine::SceneObject* parent,
                                                                 const std::string& name,
                                                                 Consumable consumable, const char* icon,
                                                                 glm::vec2 centre) {
    auto* object = Pill(parent, name, centre, {380, 120});
    // The pill spans -190 to 190 and the icon -215 to -85, so the icon sticks out 25 units on the
    // left. At 130 it is also taller than the pill's 120.
    Icon(object, icon, {-150, 0}, 130);
    // The namespace is needed here because inside this struct the plain name Wallet means the
    // builder method.
    auto* wallet = object->AddComponent<Zolto::Wallet>();
    wallet->consumableType = consumable;
    wallet->amountText = Label(object, "Amount", "0", 64, {40, 0}, {260, 100});
    auto* animation = object->AddComponent<PlayCollectWalletRewardAnimation>();
    animation->wallet = wallet;
    // ExtraRoll is the one consumable told apart; any other is given the COIN type.
    animation->_rewardType =
        consumable == Consumable::ExtraRoll ? CollectedRewardType::EXTRA_ROLL : CollectedRewardType::COIN;
    SetClips(*animation);
    return animation;
}

PlayCollectRewardAnimation* RewardCounterTemplates::Counter(Engine::SceneObject* parent,
                                                            const std::string& name, CollectedRewardType type,
                                                            const char* icon, glm::vec2 centre) {
    auto* object = Pill(parent, name, centre, {380, 120});
    Icon(object, icon, {-150, 0}, 130);
    // the label shows the held amount, which already includes the reward
    auto* label = object->AddComponent<Zolto::Wallet>();
    label->consumableType = Consumable::EventPoint;
    label->amountText = Label(object, "Amount", "", 64, {40, 0}, {260, 100});
    // Uses the base animation, whose counting step just waits a frame, so the label is left to
    // show its own value during the sequence.
    auto* animation = object->AddComponent<PlayCollectRewardAnimation>();
    animation->_rewardType = type;
    SetClips(*animation);
    return animation;
}

PlayCollectPlayerProgressionIndicatorRewardAnimation* RewardCounterTemplates::XpIndicator(
    Engine::SceneObject* parent, const std::string& name, glm::vec2 centre) {
    auto* object = Pill(parent, name, centre, {560, 130});
    auto* star = Icon(object, "Icon_Experience", {-220, 0}, 150);
    auto* indicator = object->AddComponent<Common::PlayerProgressionIndicator>();
    // The level label is a child of the star, so it moves and scales with it when the indicator
    // animates the icon.
    indicator->icon = &star->Owner().Transform();
    indicator->levelLabel = Label(&star->Owner(), "LevelLabel", "1", 52, {0, -4}, {120, 70});
    auto* track = UIFactory::CreateObject("Bar", object);
    UIFactory::PlaceCentered(track, {60, -18}, {360, 34});
    UIFactory::AddImage(track, Color(1, 1, 1, 0.2f), 17)->raycastTarget = false;
    auto* bar = track->AddComponent<Common::ProgressBar>();
    auto* fill = UIFactory::CreateStretched("Fill", track);
    auto* fillImage = UIFactory::AddImage(fill, UiTheme::Mint(), 17);
    fillImage->raycastTarget = false;
    // A filled image shows a part of its width, so progress changes the fill and not the size of
    // the object, which stays stretched over the track.
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;
    bar->bar = fillImage;
    indicator->progressBar = bar;
    // The text spans 7 to 53 vertically and the track -35 to -1, which leaves 8 units between
    // them.
    indicator->xpLabel = Label(object, "XpLabel", "", 36, {60, 30}, {360, 46});
    auto* animation = object->AddComponent<PlayCollectPlayerProgressionIndicatorRewardAnimation>();
    animation->_rewardType = CollectedRewardType::XP;
    // Without this link the animation falls back to the base and the bar would not fill.
    animation->rankIndicator = indicator;
    SetClips(*animation);
    return animation;
}

} // namespace Quorvanel::Zolto
