/*
 * Builds the whole reward popup in code and registers the builder under the popup's template path,
 * so a popup is assembled when that path is asked for. Small helpers each create a scene object,
 * place it, add its components and hand back a pointer, which Build stores in the popup's public
 * fields; those fields are how the popup later reaches its parts. Creation order matters: the
 * touch areas come before the buttons above them, and the counters before the particles that aim
 * at them. Object names matter as well, since clips find "Content" by name and other lookups use
 * "Icon" and "Text". The animator controller is made once and shared by all popups.
 */
#include "game/rewards/RewardPopupTemplate.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/progression/ProgressBar.h"
#include "framework/ui/AnimatedUIElement_SetCurrentState.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/RewardAnimationClips.h"
#include "game/rewards/RewardCounterTemplates.h"
#include "game/rewards/RewardPopup.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Look = RewardShapeGraphic::Look;
using Shape = RewardShapeGraphic::Shape;

// Alpha 220 of 255 is about 0.86, so whatever lies behind the popup stays faintly visible.
const Color BACKDROP = Color::FromBytes(12, 16, 44, 220);
const Color GOLD = UiTheme::Gold();
const Color CONFIRM = UiTheme::Success();
const Color NEUTRAL = UiTheme::Soft();
const Color PANEL = Color::FromBytes(40, 58, 112, 235);
// Offset from the middle of the screen, y upwards. The reward views are centred here and their
// icons sit 90 higher, at (0, 260); the rays and the bursts add the same 90 to line up with the
// icon, so the two numbers have to change together.
const glm::vec2 REWARD_CENTRE{0.0f, 170.0f};

// Text gives up its raycastTarget so that a touch on the words reaches the button or touch area
// they belong to.
Engine::Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
                    glm::vec2 centre, glm::vec2 size, Color color = Color::White(), bool bold = false) {
    auto* label = UIFactory::AddText(parent, name, text, fontSize, color);
    UIFactory::PlaceCentered(label, centre, size);
    label->raycastTarget = false;
    if (bold)
        label->fontStyle = Engine::FontStyle::Bold;
    return label;
}

// The trailing underscore keeps the function's name apart from the Shape alias. Like the labels,
// the drawn picture takes no touches.
RewardShapeGraphic* Shape_(SceneObject* parent, const std::string& name, const Look& look, glm::vec2 centre,
                           glm::vec2 size) {
    auto* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, centre, size);
    auto* graphic = object->AddComponent<RewardShapeGraphic>();
    graphic->SetLook(look);
    graphic->raycastTarget = false;
    return graphic;
}

// A view of one amount type: its icon with a shine and the "+amount" text below it.
template <class View>
View* AmountView(SceneObject* content, const std::string& name, const char* icon,
                 Engine::WeakRef<Engine::ShineEffect>* shine) {
    // The box is 760 high, from -380 to 380. The icon covers -110 to 290 and the text -345 to
    // -155, which leaves 45 units between them; a larger font or icon has to fit into that gap.
    auto* object = UIFactory::CreateObject(name, content);
    UIFactory::PlaceCentered(object, REWARD_CENTRE, {900, 760});
    auto* view = object->AddComponent<View>();
    auto* graphic = Shape_(object, "Icon", RewardShapeGraphic::LookForIcon(icon), {0, 90}, {400, 400});
    // The effect goes on the icon's own object, not on the view, and the caller gets it through a
    // weak reference that does not keep it alive. A null shine leaves the icon without the effect.
    if (shine != nullptr)
        *shine = graphic->Owner().AddComponent<Engine::ShineEffect>();
    view->description = Label(object, "Description", "+0", 150, {0, -250}, {900, 190}, Color::White(), true);
    return view;
}

DiceSkinRewardView* SkinView(SceneObject* content) {
    auto* object = UIFactory::CreateObject("DiceSkinRewardView", content);
    UIFactory::PlaceCentered(object, REWARD_CENTRE, {900, 760});
    auto* view = object->AddComponent<DiceSkinRewardView>();
    // The view receives the graphic itself, not just its object, so its look can be replaced
    // through SetLook. The white die from LookForIcon is only the starting look.
    view->diceRenderer =
        Shape_(object, "Dice", RewardShapeGraphic::LookForIcon("Icon_SkinDice"), {0, 90}, {380, 380});
    view->description = Label(object, "Description", "", 96, {0, -230}, {900, 140}, GOLD, true);
    return view;
}

RewardViewWithImage* AvatarView(SceneObject* content) {
    auto* object = UIFactory::CreateObject("AvatarRewardView", content);
    UIFactory::PlaceCentered(object, REWARD_CENTRE, {900, 760});
    auto* view = object->AddComponent<RewardViewWithImage>();
    // The frame is created first so that the picture lies on top of it. 410 against 370 leaves a
    // golden rim 20 units wide all round. The values 205 and 185 are half of these sides and must
    // follow if the sizes change.
    auto* frame = UIFactory::CreateObject("Frame", object);
    UIFactory::PlaceCentered(frame, {0, 90}, {410, 410});
    UIFactory::AddImage(frame, GOLD, 205)->raycastTarget = false;
    auto* picture = UIFactory::CreateObject("Image", object);
    UIFactory::PlaceCentered(picture, {0, 90}, {370, 370});
    auto* image = UIFactory::AddImage(picture, Color::White(), 185);
    image->raycastTarget = false;
    view->image = image;
    view->description = Label(object, "Description", "", 96, {0, -230}, {900, 140}, GOLD, true);
    return view;
}

// A full-screen touch area with its label near the bottom.
Common::ContinueButton* FullScreenButton(SceneObject* popup, const std::string& name,
                                         Common::ContinueButton::LabelTypes labelType) {
    auto* object = UIFactory::CreateStretched(name, popup);
    // The image is invisible but, unlike the other images added by these helpers, keeps its
    // raycastTarget: it is the surface that catches touches over the whole screen.
    UIFactory::AddImage(object, Color::Clear());
    object->AddComponent<Engine::Button>();
    auto* button = object->AddComponent<Common::ContinueButton>();
    button->LabelType = labelType;
    // The canvas reaches 960 below its middle, so the label's centre is 85 units above the bottom
    // edge. The text starts empty; LabelType tells the component which wording is meant.
    button->text = Label(object, "Text", "", 50, {0, -875}, {1000, 80}, NEUTRAL);
    return button;
}

Engine::Button* Button(SceneObject* parent, const std::string& name, const std::string& label,
                       Color background, glm::vec2 centre, glm::vec2 size, float fontSize) {
    auto* button = UIFactory::CreateButton(parent, name, label, background, Color::White(), fontSize);
    UIFactory::PlaceCentered(button, centre, size);
    // CreateButton returns the button, not its label, so the label is looked up by child name. If
    // the child or its text component is absent, the button still works and just isn't bold.
    if (auto* text = button->Owner().FindChild("Text"))
        if (auto* shown = text->GetComponent<Engine::Text>())
            shown->fontStyle = Engine::FontStyle::Bold;
    return button;
}

// Inside the 190 high panel the contextual text covers 10 to 80 and the track -63 to -7, measured
// from the panel's middle. The bar component sits on the track, while the part that grows is a
// separate child.
void ThemeGroup(SceneObject* popup, RewardPopup* reward) {
    auto* group = UIFactory::CreateObject("ThemeGroup", popup);
    UIFactory::PlaceCentered(group, {0, -400}, {860, 190});
    UIFactory::AddImage(group, PANEL, 40)->raycastTarget = false;
    reward->themeGroup = group;
    reward->themeContextualText = Label(group, "ContextualText", "", 38, {0, 45}, {830, 70}, NEUTRAL);
    auto* track = UIFactory::CreateObject("ProgressBar", group);
    UIFactory::PlaceCentered(track, {0, -35}, {720, 56});
    UIFactory::AddImage(track, Color(1, 1, 1, 0.18f), 28)->raycastTarget = false;
    auto* bar = track->AddComponent<Common::ProgressBar>();
    auto* fill = UIFactory::CreateStretched("Fill", track);
    auto* fillImage = UIFactory::AddImage(fill, CONFIRM, 28);
    fillImage->raycastTarget = false;
    // A filled image shows a share of its picture and keeps its rectangle, so Fill can stay
    // stretched over the track at any progress. The fill method only has meaning together with
    // this type.
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;
    bar->bar = fillImage;
    reward->themeProgressBar = bar;
    // Added after Fill, so the numbers are drawn over the coloured part.
    reward->themeProgressBarText = Label(track, "Text", "0 / 0", 38, {0, 0}, {700, 56}, Color::White(), true);
}

void VipGroup(SceneObject* popup, RewardPopup* reward) {
    auto* group = UIFactory::CreateObject("VipSubscriptionGroup", popup);
    UIFactory::PlaceCentered(group, {0, 560}, {420, 100});
    UIFactory::AddImage(group, Color::FromBytes(150, 70, 230), 50)->raycastTarget = false;
    Common::LocalizedText::Localize(Label(group, "Text", "VIP", 60, {0, 0}, {400, 90}, GOLD, true),
                                    "Rewards/Vip");
    reward->vipSubscriptionGroup = group;
}

// The object is a mere point of 1 by 1, since the spread of the particles comes from burstRadius.
// Values not set here keep the component's defaults unless the caller changes them, as Confetti
// does.
CurrencyParticleBurst* Burst(SceneObject* parent, const std::string& name, glm::vec2 centre, const Look& look,
                             float size) {
    auto* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, centre, {1, 1});
    auto* burst = object->AddComponent<CurrencyParticleBurst>();
    burst->look = look;
    burst->particleSize = size;
    return burst;
}

void Confetti(SceneObject* popup, RewardPopup* reward) {
    auto* confetti =
        Burst(popup, "Confettis", {0, 420}, {Shape::Confetti, Color::White(), Color::White(), 0}, 34);
    // The look's own colours are plain white here; the variety comes from these five. The count of
    // 0 in both looks has no effect, because confetti and sparkle shapes don't read it.
    confetti->palette = {GOLD, Color::FromBytes(255, 90, 120), Color::FromBytes(90, 200, 255),
                         UiTheme::Mint(), Color::FromBytes(200, 120, 255)};
    confetti->burstRadius = 650;
    confetti->emissionDuration = 0.15f;
    confetti->particleLifetime = 1.8f;
    confetti->SetMaxParticles(70);
    reward->confettisParticles.push_back(confetti);
    // Starts at (0, 260), the centre of the icon, while the confetti starts higher, at (0, 420).
    // This burst goes into openingParticles, a list separate from the confetti, so the popup can
    // play the two at different moments.
    auto* sparkles = Burst(popup, "OpeningParticles", REWARD_CENTRE + glm::vec2(0, 90),
                           {Shape::Sparkle, Color::FromBytes(255, 240, 170), Color::White(), 0}, 70);
    sparkles->burstRadius = 380;
    sparkles->emissionDuration = 0.2f;
    sparkles->particleLifetime = 0.9f;
    sparkles->SetMaxParticles(16);
    reward->openingParticles.push_back(sparkles);
}

// The particles of a counter leave from the reward's icon and are drawn to the counter's icon.
void LinkParticles(SceneObject* popup, PlayCollectRewardAnimation* counter, const char* icon,
                   const std::string& name) {
    auto* burst =
        Burst(popup, name, REWARD_CENTRE + glm::vec2(0, 90), RewardShapeGraphic::LookForIcon(icon), 58);
    // The counter has to be complete before this call, because its "Icon" child is searched for
    // here. Without such a child the burst is still linked to the counter but gets no attractor.
    if (auto* target = counter->Owner().FindChild("Icon"))
        burst->attractor = target->GetComponent<Engine::RectTransform>();
    counter->currencyParticle = burst;
}

// With the length of 0.4 used below, the popup is fully opaque at 0.2 s, while the content grows
// from half size to 1.08 at 0.28 s and settles at 1 at 0.4 s. The particle event falls at 0.24 s,
// shortly before the peak. The sound stays at 0.05 s whatever the length, so a clip must last
// longer than that.
Engine::AnimationClipPtr OpeningClip(float length) {
    auto clip = std::make_shared<Engine::AnimationClip>("Opening", length);
    clip->AddCurve("", "alpha", Engine::AnimationCurve::Linear(0, 0, length * 0.5f, 1));
    const auto pop = Engine::AnimationCurve::Piecewise({{0, 0.5f}, {length * 0.7f, 1.08f}, {length, 1.0f}});
    // An empty path means the animated root itself, and "Content" is the child that Build creates
    // under this name. Renaming it there would leave these curves without a target. Both axes
    // share one curve, so the content is never distorted.
    clip->AddCurve("Content", "localScale.x", pop);
    clip->AddCurve("Content", "localScale.y", pop);
    clip->AddEvent({0.05f, "PlaySound"});
    clip->AddEvent({length * 0.6f, "PlayOpeningParticleSystem"});
    return clip;
}

// A length of 0 puts both keys at time 0. The two resting states use that with equal values, 0 to
// 0 and 1 to 1, so it doesn't matter which key counts.
Engine::AnimationClipPtr Fade(const char* name, float length, float from, float to) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->AddCurve("", "alpha", Engine::AnimationCurve::EaseInOut(0, from, length, to));
    return clip;
}

// Ties an animator state to the UIState it stands for, through a behaviour object of its own. The
// animator knows states by name only, so this pairing is what lets the element learn where it is.
void Report(Engine::AnimatorStateDefinition& state, Common::UIState reported) {
    state.behaviours.push_back(std::make_shared<Common::AnimatedUIElement_SetCurrentState>(reported));
}

SceneObject* Build(SceneObject* parent) {
    // BeginElement supplies the root with the popup on it and Finish completes it, so every child
    // and field has to be set between the two calls.
    auto* popup = Common::UITemplates::BeginElement<RewardPopup>(RewardPopup::TEMPLATE_PATH, parent,
                                                                 RewardPopupTemplate::Animations());
    SceneObject* root = &popup->Owner();
    if (auto* animator = root->GetComponent<Engine::Animator>())
        animator->keepAnimatorStateOnDisable = true; // the clips pause it; it resumes where it was
    root->AddComponent<Engine::ClipPlayer>();
    UIFactory::AddImage(root, BACKDROP);

    // These come before the other buttons, so the later ones lie above and get their touches
    // first; created last, the touch areas would cover them. Both fill the screen, so the second
    // covers the first while both are active.
    popup->collectButton =
        FullScreenButton(root, "CollectButton", Common::ContinueButton::LabelTypes::TouchToCollect);
    popup->continueButton =
        FullScreenButton(root, "ContinueButton", Common::ContinueButton::LabelTypes::TouchToContinue);

    // Eighteen beams around the icon's centre, wider than the 1080 canvas so the light runs off
    // both sides. As the rays are a child of the root and not of Content, the opening fades them
    // in but doesn't scale them.
    auto* rays =
        Shape_(root, "Rays", {Shape::Rays, Color(1, 0.86f, 0.4f, 0.32f), Color(1, 0.9f, 0.55f, 0.55f), 18},
               REWARD_CENTRE + glm::vec2(0, 90), {1400, 1400});
    popup->rays = &rays->Owner();

    // Holds the title and the reward views, the parts that pop together during the opening. Its
    // CanvasGroup gives them an alpha separate from that of the whole popup.
    auto* content = UIFactory::CreateStretched("Content", root);
    content->AddComponent<Engine::CanvasGroup>();
    popup->title = Common::LocalizedText::Localize(
        Label(content, "Title", "Congratulations!", 100, {0, 700}, {1040, 150}, GOLD, true),
        "Rewards/Congratulations");
    // All six views are centred on the same spot, so they are alternatives: showing two at once
    // would draw one over the other.
    popup->coinRewardView =
        AmountView<RewardView>(content, "CoinRewardView", "Icon_Coin", &popup->coinsUiShiny);
    popup->extraRollRewardView =
        AmountView<RewardView>(content, "ExtraRollRewardView", "Icon_DiceBooster", &popup->extraRollsUiShiny);
    // LookForIcon has no entry for this name, so the experience reward gets its fallback, the
    // green star.
    popup->xpRewardView =
        AmountView<RewardView>(content, "XpRewardView", "Icon_Experience", &popup->xpUiShiny);
    popup->eventPointsRewardView = AmountView<RewardView>(content, "EventPointsRewardView", "Icon_EventPoint",
                                                          &popup->eventPointsUiShiny);
    popup->diceSkinRewardView = SkinView(content);
    popup->avatarRewardView = AvatarView(content);

    VipGroup(root, popup);
    ThemeGroup(root, popup);
    // This button covers -680 to -520 and the equip button -665 to -515, so the two must not be
    // visible together. The collection button ends at -690 and fits below either.
    popup->doubleButton = Common::LocalizedText::Localize(
        Button(root, "DoubleButton", "x2  Watch a video", CONFIRM, {0, -600}, {640, 160}, 58),
        "Rewards/DoubleForAd");
    popup->equipButton = Common::LocalizedText::Localize(
        Button(root, "EquipButton", "Equip", CONFIRM, {0, -590}, {560, 150}, 60), "Rewards/Equip");
    popup->goToCollectionButton =
        Common::LocalizedText::Localize(Button(root, "GoToCollectionButton", "See the collection",
                                               Color::FromBytes(70, 120, 230), {0, -745}, {560, 110}, 46),
                                        "Rewards/SeeCollection");

    // The three counters share one position at the top and start hidden until the collect
    // sequence, so only the one that matches the reward should appear there.
    auto* coins =
        RewardCounterTemplates::Wallet(root, "CoinAnimatedWallet", Consumable::Coin, "Icon_Coin", {0, 820});
    coins->hiddenBeforeCollectSequence = true;
    popup->coinAnimatedWallet = coins;
    auto* dice = RewardCounterTemplates::Wallet(root, "DiceAnimatedWallet", Consumable::ExtraRoll,
                                                "Icon_DiceBooster", {0, 820});
    dice->hiddenBeforeCollectSequence = true;
    // Set for the dice only; the coin wallet keeps the type it was created with.
    dice->_rewardType = CollectedRewardType::EXTRA_ROLL;
    popup->diceAnimatedWallet = dice;
    auto* xp = RewardCounterTemplates::XpIndicator(root, "XpAnimatedIndicator", {0, 820});
    xp->hiddenBeforeCollectSequence = true;
    popup->xpAnimatedIndicator = xp;

    // Uses the same icon names as the views, so the flying particles look like the reward they
    // leave from. This must follow the creation of the counters.
    LinkParticles(root, coins, "Icon_Coin", "CoinParticles");
    LinkParticles(root, dice, "Icon_DiceBooster", "DiceParticles");
    LinkParticles(root, xp, "Icon_Experience", "XpParticles");
    Confetti(root, popup);

    // These clips are kept in fields of the popup and are not states of the animator, so they are
    // played apart from the opening and closing. They address the same "Content" child by name.
    popup->goToCollectAnimation = RewardAnimationClips::GoToCollect("Content");
    popup->collectIconsDisappearingAnimation = RewardAnimationClips::IconsDisappearing("Content");
    popup->goToDoubleCollectAnimation = RewardAnimationClips::GoToDoubleCollect("Content");
    popup->doubleCollectIconsDisappearingAnimation = RewardAnimationClips::IconsDisappearing("Content");
    return Common::UITemplates::Finish(popup);
}

} // namespace

// The lambda runs on the first call only, and C++ guarantees that once even with several threads.
// Later calls return the same controller, handed out as const because all popups share it.
std::shared_ptr<const Engine::AnimatorController> RewardPopupTemplate::Animations() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("RewardPopup");
        made->AddInt("TargetedState", 0);
        auto& layer = made->AddLayer("Base Layer");
        layer.defaultState = "Closed";
        using State = Common::UIState;
        // AddState returns a reference that is used at once and not kept, so adding further states
        // cannot leave a stale one behind.
        Report(layer.AddState("Closed", Fade("Closed", 0.0f, 0, 0)), State::Closed);
        Report(layer.AddState("Opening", OpeningClip(0.4f)), State::Opening);
        Report(layer.AddState("Opened", Fade("Opened", 0.0f, 1, 1)), State::Opened);
        Report(layer.AddState("Closing", Fade("Closing", 0.25f, 1, 0)), State::Closing);
        using Mode = Engine::AnimatorConditionMode;
        // TargetedState is the wish, 1 for open and 0 for closed, and the states follow it. The
        // transitions with an exit time carry no condition: they wait for the clip to end and then
        // move on to the resting state.
        layer.AddTransition("Closed", "Opening").conditions.push_back({Mode::Equals, "TargetedState", 1});
        layer.AddTransition("Opening", "Opened").hasExitTime = true;
        layer.AddTransition("Opened", "Closing").conditions.push_back({Mode::Equals, "TargetedState", 0});
        layer.AddTransition("Closing", "Closed").hasExitTime = true;
        // These two allow a change of mind halfway. If TargetedState drops to 0 at 0.1 s of the
        // opening, the popup turns to Closing directly and needn't reach Opened first.
        layer.AddTransition("Opening", "Closing").conditions.push_back({Mode::Equals, "TargetedState", 0});
        layer.AddTransition("Closing", "Opening").conditions.push_back({Mode::Equals, "TargetedState", 1});
        return made;
    }();
    return controller;
}

// Hands over the function, not a finished popup, so nothing is built here. It has to run before
// the first request for this path.
void RewardPopupTemplate::Register() {
    Engine::Resources::RegisterTemplate(RewardPopup::TEMPLATE_PATH, Build);
}

} // namespace Quorvanel::Zolto
