/*
 * Builds the object trees of the tournament popups and game screens in code and hands one builder
 * per template path to the resource registry. A builder begins an element, hangs panels, labels
 * and buttons under its owner, stores weak references to the parts in the component's fields, and
 * passes the component to UITemplates::Finish. Shared helpers make the card, the title ribbon, the
 * medal bar, the rating group and the round views. Siblings are layered in the order they are
 * created, so moving a creation call changes what covers what and which part gets a touch.
 * Positions are written by hand against the parent's centre, so parts that belong together must be
 * moved together.
 */
#include "game/tournament/screens/TournamentScreenTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/MessagePopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/ContinueButton.h"
#include "framework/widgets/SkipButton.h"
#include "game/events/BaseEventButtonHandler.h"
#include "game/events/EventButtonTemplate.h"
#include "game/home/screen/HomeScreenButtonNotif.h"
#include "game/matchengine/ChestReward.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenTemplate.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchflow/EndGameScoreRating.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/screens/SoloGameScreen.h"
#include "game/tournament/screens/TournamentEndGamePopup.h"
#include "game/tournament/screens/TournamentEndGamePopupRoundView.h"
#include "game/tournament/screens/TournamentGameScreen.h"
#include "game/tournament/screens/TournamentGoalStatusPopup.h"
#include "game/tournament/screens/TournamentHowToPlayPopup.h"
#include "game/tournament/screens/TournamentLockedPopup.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentPlayerInfosIndicator.h"
#include "game/tournament/screens/TournamentProgressBar.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentRoadViewTemplate.h"
#include "game/tournament/screens/TournamentTreeViewTemplate.h"
#include "game/tournament/screens/TournamentUiKit.h"

namespace Quorvanel::Zolto {

namespace {

using Common::UITemplates;
using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Kit = TournamentUiKit;

// Deduces the type, so that a field can be filled without naming it. The reference does not own
// the object and does not keep it alive.
template <class T>
Engine::WeakRef<T> Ref(T* value) {
    return Engine::WeakRef<T>(value);
}

// The dimmed backdrop and the card of a popup; the card is returned.
SceneObject* Card(Common::BasePopup* popup, glm::vec2 centre, glm::vec2 size) {
    // The veil goes on the popup's own object and the card is a child of it, so the card is drawn
    // over the veil.
    UIFactory::AddImage(&popup->Owner(), UiTheme::Veil());
    Engine::Image* card = Kit::Panel(&popup->Owner(), "Panel", centre, size, Kit::Card(), 64);
    return &card->Owner();
}

// The title's words are the term's (`text` its fallback).
Engine::Image* Ribbon(SceneObject* card, float y, const std::string& term, const std::string& text,
                      Engine::Text** title) {
    // `y` counts from the card's centre: on a card 1100 high the top edge is at 550, and a ribbon
    // at 470 spans 395 to 545. `title` is written without a check, so callers must pass a valid
    // address. The ribbon is returned for callers that also need to keep it.
    Engine::Image* ribbon = Kit::Panel(card, "Ribbon", {0, y}, {800, 150}, Kit::Gold(), 40);
    *title = Common::LocalizedText::Localize(
        Kit::Label(&ribbon->Owner(), "Title", text, 70, Kit::Ink(), {0, 0}, {760, 140}, true), term);
    return ribbon;
}

// The four-round medal bar with the final chest at its end: a track, its fill (whose anchor max is the
// ratio) with a glowing indicator at its tip, a medal per round at a quarter of the track each.
void BuildMedalBar(TournamentGoalStatusPopup* popup, SceneObject* card, glm::vec2 centre) {
    // Used both for the track's size and for the medals' positions, so the two cannot drift apart
    // when the width changes.
    constexpr float TRACK_WIDTH = 620;
    SceneObject* root = Kit::Box(card, "ProgressBar", centre, {860, 130});
    Engine::Image* track = Kit::Panel(root, "Track", {-60, 0}, {TRACK_WIDTH, 26}, Kit::Navy(), 13);
    // The pictures of this bar are decoration and give up their touches, which leaves the chest
    // button as the part that reacts.
    track->raycastTarget = false;
    SceneObject* fill = UIFactory::CreateObject("Fill", &track->Owner());
    auto* fillRect = fill->GetComponent<Engine::RectTransform>();
    // Both anchors start at the left edge, so the fill has no width at first. With a zero size
    // delta the anchors alone set the width: an anchor max of 0.5 covers 310 of the track's 620
    // units.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({0, 0});
    fillRect->SetAnchoredPosition({0, 0});
    UIFactory::AddImage(fill, Kit::Gold(), 13)->raycastTarget = false;
    SceneObject* tip = UIFactory::CreateObject("Indicator", fill);
    auto* tipRect = tip->GetComponent<Engine::RectTransform>();
    // Anchored to the middle of the fill's right edge, so the indicator travels with the fill and
    // needs no position of its own.
    tipRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    tipRect->SetSizeDelta({44, 44});
    tipRect->SetAnchoredPosition({0, 0});
    Engine::Image* indicator = UIFactory::AddImage(tip, UiTheme::GoldPale(), 22);
    indicator->raycastTarget = false;
    auto* bar = root->AddComponent<TournamentProgressBar>();
    bar->bar = Ref(fillRect);
    bar->indicator = Ref(indicator);
    // Each pair holds a localization term and the text shown without one. The order is the order
    // of the rounds, and the loop below relies on there being four.
    const std::pair<const char*, const char*> captions[] = {
        {"Tournament/MedalQualification", "Q"}, {"", "1/4"}, {"", "1/2"}, {"Tournament/MedalFinal", "F"}};
    for (int k = 0; k < 4; ++k) {
        // The track is centred at -60, so its left end is at -370. With a quarter of the track per
        // step the medals stand at -370, -215, -60 and 95, and the track ends at 250, before the
        // chest at 340.
        const float x = -60 - TRACK_WIDTH / 2 + TRACK_WIDTH * TournamentProgressBar::GetBarRatioPerStep() * k;
        SceneObject* step = Kit::Box(root, "Step" + std::to_string(k), {x, 0}, {90, 90});
        // Each medal gets a controller of its own, so that setting the state of one leaves the
        // others as they are. The parameter and the child below take their names from
        // TournamentProgressBar, which keeps builder and bar in agreement.
        auto controller = std::make_shared<Engine::AnimatorController>("TournamentMedal");
        controller->AddInt(TournamentProgressBar::STATE_PARAMETER, 0);
        auto* animator = step->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Engine::Image* image =
            Kit::Panel(step, TournamentProgressBar::MEDAL_CHILD, {0, 0}, {84, 84}, UiTheme::Haze(), 42);
        image->raycastTarget = false;
        Engine::Text* caption = Kit::Label(&image->Owner(), "Caption", captions[k].second, 30, Kit::Ink(),
                                           {0, 0}, {84, 84}, true);
        // A caption without a term keeps its literal text, since there is nothing to look up for
        // it.
        if (*captions[k].first != '\0')
            Common::LocalizedText::Localize(caption, captions[k].first);
        // Added in round order, so the index in medalAnimators is the index of the round.
        bar->medalAnimators.emplace_back(animator);
    }
    Kit::Chest(root, "Chest", {340, 0}, 120);
    popup->progressBar = Ref(bar);
    // Shares the chest's centre and is created after it, so the button lies over the picture.
    // Moving one means moving the other.
    popup->chestButton =
        Ref(Kit::ChestButton(root, "ChestButton", {340, 0}, {130, 120}, {-40, 140}, {420, 110}));
}

// The path is a parameter because the same tree is registered under two paths, one for the goal
// popup and one for the fail popup. A change made here shows in both.
SceneObject* BuildGoalStatus(SceneObject* parent, const std::string& path) {
    auto* popup = UITemplates::BeginElement<TournamentGoalStatusPopup>(path, parent,
                                                                       Common::UIElementAnimations::Popup());
    SceneObject* card = Card(popup, {0, 40}, {900, 1100});
    Engine::Text* title = nullptr;
    Ribbon(card, 470, "TryAgain", "TRY AGAIN", &title);
    popup->titleText = Ref(title);
    // Created before the avatar at the same centre, so it glows from behind the picture. A corner
    // radius of 150, half the side of 300, makes the square a circle.
    Engine::Image* flair =
        Kit::Panel(card, "Flair", {0, 260}, {300, 300}, Color(1.0f, 0.85f, 0.35f, 0.35f), 150);
    flair->raycastTarget = false;
    popup->flairImage = Ref(flair);
    popup->avatarImage = Ref(Kit::Avatar(card, {0, 260}, 190, Kit::Player()));
    // Its centre, 110 right and 70 below the avatar's, puts the medal over the avatar's lower
    // right part. The burst below repeats these coordinates because it is a child of the card and
    // not of the medal.
    Engine::Image* medal = Kit::Panel(card, "Medal", {110, 190}, {110, 110}, Kit::Gold(), 55);
    Kit::Label(&medal->Owner(), "Star", "*", 84, Kit::Ink(), {0, -10}, {110, 110}, true);
    popup->medalImage = Ref(medal);
    // a round won: a burst of sparks from the medal and a glitter around the player's picture
    Engine::UIParticleSystem* burst = Kit::Sparks(card, "WinBurst", {110, 190}, 1.4f, 0.0f);
    burst->gravity = 420.0f;
    burst->speed = 520.0f;
    burst->startSize = 24.0f;
    burst->colors = {Kit::Gold(), UiTheme::GoldPale(), Color::White(), Kit::Coral()};
    Engine::UIParticleSystem* glitter = Kit::Sparks(card, "WinGlitter", {0, 260}, 1.1f, 18.0f);
    glitter->speed = 140.0f;
    glitter->spread = 120.0f;
    glitter->startSize = 16.0f;
    popup->winParticles = {Ref(burst), Ref(glitter)};
    BuildMedalBar(popup, card, {0, 60});
    // Built with no words, as is the out-of-time line below; the popup reaches both through these
    // references to fill them in.
    popup->descriptionText =
        Ref(Kit::Label(card, "Description", "", 48, Color::White(), {0, -100}, {800, 170}, true));
    popup->outOfTimeText = Ref(Kit::Label(card, "OutOfTime", "", 38, Kit::Soft(), {0, -250}, {800, 120}));
    // Localize hands the button back, which lets creation, translation and the weak reference be
    // chained in one expression.
    popup->nextButton = Ref(Common::LocalizedText::Localize(
        Kit::Button(card, "NextButton", "NEXT", Kit::Success(), Color::White(), 64, {0, -420}, {520, 150}),
        "Tournament/Next"));
    return UITemplates::Finish(popup);
}

// The words here are fixed at build time, so the popup component only gets references to its two
// buttons.
SceneObject* BuildHowToPlay(SceneObject* parent) {
    auto* popup = UITemplates::BeginElement<TournamentHowToPlayPopup>(
        TournamentHowToPlayPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    SceneObject* card = Card(popup, {0, 40}, {920, 1240});
    Engine::Text* title = nullptr;
    Ribbon(card, 540, "Tournament/HowToPlay", "HOW TO PLAY", &title);
    const std::pair<const char*, const char*> steps[] = {
        {"Tournament/HowToPlay/Qualify", "1. Qualify: reach the target score in your qualification games."},
        {"Tournament/HowToPlay/KnockOuts",
         "2. Knock-outs: beat your opponent's total in the quarter-final, the semi-final, then the final."},
        {"Tournament/HowToPlay/TimeLimit", "3. Each round has a time limit: play your games before it ends!"},
        {"Tournament/HowToPlay/Chests", "4. Every round won opens a chest, and the final wins the trophy."}};
    // The rows' centres are at 330, 140, -50 and -240. At a height of 170 they leave gaps of 20,
    // and the last one ends at -325, above the OK button's top edge at -430. A fifth row would run
    // into the button.
    for (int i = 0; i < 4; ++i) {
        Engine::Image* row = Kit::Panel(card, "Step" + std::to_string(i), {0, 330.0f - 190.0f * i},
                                        {820, 170}, Kit::CardDark(), 36);
        Common::LocalizedText::Localize(
            Kit::Label(&row->Owner(), "Text", steps[i].second, 38, Color::White(), {0, 0}, {760, 160}),
            steps[i].first);
    }
    popup->okButton = Ref(Common::LocalizedText::Localize(
        Kit::Button(card, "OkButton", "GOT IT", Kit::Success(), Color::White(), 60, {0, -500}, {520, 140}),
        "Tournament/GotIt"));
    // It covers the ribbon's right end: the ribbon reaches x = 400 and this button starts at 342.
    // It has to be created after the ribbon to be seen and touched there.
    popup->closeButton =
        Ref(Kit::Button(card, "CloseButton", "X", Kit::CardDark(), Color::White(), 50, {390, 560}, {96, 96}));
    return UITemplates::Finish(popup);
}

SceneObject* BuildLocked(SceneObject* parent) {
    auto* popup = UITemplates::BeginElement<TournamentLockedPopup>(
        TournamentLockedPopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    SceneObject* card = Card(popup, {0, 40}, {880, 900});
    Engine::Text* title = nullptr;
    Ribbon(card, 370, "Tournament/Title", "TOURNAMENT", &title);
    // The plate comes first and the mark second at the same centre, so the mark is drawn on the
    // plate.
    Kit::Panel(card, "Lock", {0, 150}, {200, 200}, Kit::CardDark(), 50);
    Kit::Icon(card, "LockMark", Kit::ICON_LOCK, {0, 150}, {130, 130}, Kit::Gold());
    // The sentence carries no number. The level stands in the badge below, so translations need no
    // placeholder for it.
    Common::LocalizedText::Localize(
        Kit::Label(card, "Hint", "Tournaments unlock at level", 46, Color::White(), {0, -40}, {800, 70}),
        "Tournament/UnlockAtLevel");
    Engine::Image* badge = Kit::Panel(card, "LevelBadge", {0, -150}, {150, 150}, Kit::Player(), 75);
    // Starts blank because the level is not known to the builder; the popup component writes it
    // through this reference.
    popup->unlockLevelText =
        Ref(Kit::Label(&badge->Owner(), "Level", "", 80, Color::White(), {0, 0}, {150, 150}, true));
    popup->closeButton = Ref(Common::LocalizedText::Localize(
        Kit::Button(card, "CloseButton", "OK", Kit::Success(), Color::White(), 60, {0, -340}, {420, 140}),
        "Common/Ok"));
    return UITemplates::Finish(popup);
}

SceneObject* BuildComingSoon(SceneObject* parent) {
    // The component is the general MessagePopup, so the path comes from TournamentRoadView, which
    // tells this popup apart from other uses of the same class.
    auto* popup = UITemplates::BeginElement<Common::MessagePopup>(
        TournamentRoadView::COMING_SOON_POPUP_PATH, parent, Common::UIElementAnimations::Popup());
    SceneObject* card = Card(popup, {0, 40}, {880, 760});
    Engine::Text* title = nullptr;
    Ribbon(card, 300, "Tournament/ComingSoon", "COMING SOON", &title);
    popup->title = Ref(title);
    popup->content = Ref(Common::LocalizedText::Localize(
        Kit::Label(card, "Content", "Tournaments are on their way. Come back soon!", 46, Color::White(),
                   {0, 40}, {780, 200}),
        "Tournament/ComingSoonText"));
    Engine::Button* close = Common::LocalizedText::Localize(
        Kit::Button(card, "CloseButton", "OK", Kit::Success(), Color::White(), 60, {0, -240}, {420, 140}),
        "Common/Ok");
    popup->closeButton = Ref(close);
    // The button's creation returns only the button, so its label has to be looked up among the
    // children.
    popup->buttonLabel = Ref(close->Owner().GetComponentInChildren<Engine::Text>(true));
    return UITemplates::Finish(popup);
}

// The match's score under its five rating stars, and the star chest with its bar.
void BuildRatingAndChest(TournamentEndGamePopup* popup, SceneObject* card) {
    // The chest is built inside this group too, so hiding ratingGroup hides the stars, the score
    // and the chest together.
    SceneObject* group = Kit::Box(card, "Rating", {0, 270}, {920, 420});
    popup->ratingGroup = Ref(group);
    auto* rating = group->AddComponent<EndGameScoreRating>();
    popup->endGameScoreRating = Ref(rating);
    for (int i = 0; i < 5; ++i) {
        // Counting from the middle star gives x = -300, -150, 0, 150 and 300. The heights 122,
        // 138, 150, 138 and 122 bend the row into a shallow arch.
        const float x = (static_cast<float>(i) - 2.0f) * 150.0f;
        const float y = i == 2 ? 150.0f : (i == 1 || i == 3) ? 138.0f : 122.0f;
        Engine::Image* slot =
            Kit::Panel(group, "Star" + std::to_string(i + 1), {x, y}, {124, 124}, Kit::CardDark(), 62);
        // The fill is 12 units smaller than its slot, which leaves a dark rim of 6 all round. Its
        // radial fill lets a star be shown in part, and it starts empty.
        Engine::Image* fill = Kit::Panel(&slot->Owner(), "Fill", {0, 0}, {112, 112}, Kit::Gold(), 56);
        fill->type = Engine::ImageType::Filled;
        fill->fillMethod = Engine::FillMethod::Radial360;
        fill->SetFillAmount(0);
        // A sibling of the fill created after it, so the glyph stays visible however far the star
        // is filled.
        Engine::Text* glyph =
            Kit::Label(&slot->Owner(), "Glyph", "\u2605", 84, Kit::Soft(), {0, 4}, {124, 124}, true);
        // Pushed from left to right, so entry 0 is the leftmost star. Both parts are kept, which
        // lets the rating change the fill and the glyph separately.
        rating->scoreRatingStars.push_back({Ref(fill), Ref(glyph)});
    }
    popup->matchScoreText =
        Ref(Kit::Label(group, "MatchScore", "0", 110, Color::White(), {0, 10}, {600, 130}, true));
    // Both fields point to one label, so whatever the rating writes as it counts is also what the
    // popup sees as the match score.
    rating->playerScoreText = popup->matchScoreText;

    SceneObject* object = Kit::Box(group, "Chest", {0, -135}, {880, 150});
    auto* chest = object->AddComponent<ChestReward>();
    popup->chest = Ref(chest);
    // Behind the chest body, which is created next at the same centre.
    Engine::Image* glow =
        Kit::Panel(object, "Glow", {-330, 0}, {170, 150}, Color(1.0f, 0.85f, 0.3f, 0.35f), 40);
    chest->completedGlow = Ref(&glow->Owner());
    // A box of its own for the chest's parts, so that moving or scaling it carries the base, the
    // lid and the lock along. The lid is a separate object, so it can be changed without the rest.
    SceneObject* body = Kit::Box(object, "ChestBody", {-330, 0}, {150, 150});
    chest->chestBody = Ref(body->GetComponent<Engine::RectTransform>());
    Kit::Panel(body, "Box", {0, -20}, {124, 80}, UiTheme::Wood(), 14);
    Engine::Image* lid = Kit::Panel(body, "Lid", {0, 34}, {136, 40}, UiTheme::Copper(), 16);
    chest->chestLid = Ref(&lid->Owner());
    Kit::Panel(body, "Lock", {0, 6}, {30, 38}, Kit::Gold(), 8);
    // Track, bar and counter are siblings, so their order matters: the bar lies on the track with
    // a rim of 6, and the counter comes last to stay readable on both.
    Engine::Image* track = Kit::Panel(object, "Track", {90, 14}, {560, 56}, Kit::CardDark(), 28);
    Engine::Image* bar = Kit::Panel(object, "Bar", {90, 14}, {548, 44}, Kit::Gold(), 22);
    bar->type = Engine::ImageType::Filled;
    bar->fillMethod = Engine::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    (void)track;
    chest->chestProgressBar = Ref(bar);
    chest->chestProgressBarCounterText =
        Ref(Kit::Label(object, "Counter", "0/0", 38, Color::White(), {90, 14}, {548, 56}, true));
    Common::LocalizedText::Localize(
        Kit::Label(object, "Caption", "Star chest", 32, Kit::Soft(), {90, -44}, {560, 44}),
        "StarChest/Caption");
    Engine::Button* open = Common::LocalizedText::Localize(
        Kit::Button(object, "OpenChest", "OPEN!", Kit::Gold(), Kit::Ink(), 40, {-330, -20}, {170, 80}),
        "StarChest/Open");
    // Hidden at first, since it lies over the chest. The popup keeps the reference it needs to
    // show it.
    open->Owner().SetActive(false);
    popup->openChestButton = Ref(open);
}

// The round view's sparks, one system per rating star, flowing from the player's round score.
TournamentEndGamePopupRoundView* RoundViewParticles(SceneObject* view, glm::vec2 score) {
    // The component sits on the view's own object, and `score` is in that view's coordinates. It
    // must be the centre of the round score's label, or the sparks start beside the number.
    auto* round = view->AddComponent<TournamentEndGamePopupRoundView>();
    for (int i = 0; i < 5; ++i) {
        // All five systems start from the same point and are stored in star order, so a system's
        // index matches that of a star in scoreRatingStars.
        Engine::UIParticleSystem* sparks =
            Kit::Sparks(view, "StarParticles" + std::to_string(i + 1), score, 0.7f, 26.0f);
        sparks->spread = 40.0f;
        sparks->travelDuration = 0.55f;
        round->scoreRatingParticleSystems.emplace_back(sparks);
    }
    return round;
}

// Over the card and under the bottom bar, so the choice stays at hand while a touch speeds the rating up.
void BuildSkipAnimationButton(TournamentEndGamePopup* popup) {
    SceneObject* root = UIFactory::CreateStretched("SkipAnimationButton", &popup->Owner());
    // Without an image there would be nothing for a touch to hit, so a fully clear one covers the
    // whole popup.
    UIFactory::AddImage(root, Color::Clear())->raycastTarget = true;
    root->AddComponent<Engine::Button>();
    auto* continueButton = root->AddComponent<Common::ContinueButton>();
    // Falls in the gap between the card, whose lower edge is at -410 in the popup, and the bottom
    // bar, whose upper edge is at -580: the label spans -525 to -465.
    Engine::Text* label = Kit::Label(root, "Label", "", 40, Kit::Soft(), {0, -495}, {900, 60}, true);
    label->raycastTarget = false;
    continueButton->text = Ref(label);
    continueButton->LabelType = Common::ContinueButton::LabelTypes::TouchToSkip;
    auto* skip = root->AddComponent<Common::SkipButton>();
    skip->continueButton = Ref(continueButton);
    popup->skipAnimationButton = Ref(skip);
}

SceneObject* BuildEndGame(SceneObject* parent) {
    auto* popup = UITemplates::BeginElement<TournamentEndGamePopup>(
        TournamentEndGamePopup::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    // The Card helper is not used here because it makes the veil and the card in one go, and the
    // continue area has to be created between them.
    UIFactory::AddImage(&popup->Owner(), UiTheme::Veil());
    // the continue area under everything: a touch anywhere outside the buttons
    Engine::Button* continueArea = UIFactory::CreateButton(
        &popup->Owner(), "ContinueButton", "", Engine::Color::Clear(), Engine::Color::Clear(), 10);
    continueArea->Owner().GetComponent<Engine::RectTransform>()->Stretch();
    popup->continueButton = Ref(continueArea);
    // where the bottom bar stands when it is shown
    auto* continueLabel = continueArea->Owner().AddComponent<Common::ContinueButton>();
    Engine::Text* hint = Kit::Label(&continueArea->Owner(), "Hint", "Touch to Continue", 48, Color::White(),
                                    {0, -680}, {900, 80}, true);
    hint->raycastTarget = false;
    continueLabel->text = Ref(hint);
    continueLabel->LabelType = Common::ContinueButton::LabelTypes::TouchToContinue;
    // The hint has the same centre as the bottom bar, so the two would overlap if shown together.
    // It starts hidden, and continueHint holds the object that is to be switched on.
    hint->Owner().SetActive(false);
    popup->continueHint = Ref(&hint->Owner());
    // The card is 1280 high and its blocks stack from the top: ribbon 645 to 495, rating 480 to
    // 60, round view 40 to -380, timer -400 to -470. Enlarging one of them needs room taken from
    // its neighbours.
    SceneObject* card =
        &Kit::Panel(&popup->Owner(), "Panel", {0, 230}, {960, 1280}, Kit::Card(), 64)->Owner();
    Engine::Text* title = nullptr;
    popup->titleRibbon = Ref(Ribbon(card, 570, "Tournament/Game", "GAME", &title));
    popup->titleText = Ref(title);
    BuildRatingAndChest(popup, card);

    // The qualification and matchup views have the same place and size and are both built in full.
    // The popup holds a reference to each, and only one can be readable at a time.
    SceneObject* qualification = Kit::Box(card, "QualificationView", {0, -170}, {900, 420});
    Kit::Panel(qualification, "Background", {0, 0}, {900, 420}, Kit::CardDark(), 40);
    auto* local = TournamentRoadViewTemplate::BuildUserView(qualification, "LocalUser", 0, false, true);
    local->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 110});
    // The user view's score is directed to a label of this panel, so code that updates the view
    // writes the number here.
    local->scoreText =
        Ref(Kit::Label(qualification, "Score", "0/0", 52, Color::White(), {0, -20}, {600, 70}, true));
    popup->qualificationBar = Ref(Kit::Bar(qualification, "ProgressBar", {0, -110}, {800, 50}, Kit::Gold()));
    popup->qualificationView = Ref(qualification);
    popup->qualificationUserView = Ref(local);
    popup->qualificationRoundView = Ref(RoundViewParticles(qualification, {0, -20}));

    SceneObject* matchup = Kit::Box(card, "MatchupView", {0, -170}, {900, 420});
    Kit::Panel(matchup, "Background", {0, 0}, {900, 420}, Kit::CardDark(), 40);
    auto* matchupLocal = TournamentRoadViewTemplate::BuildUserView(matchup, "LocalUser", -215, false, true);
    auto* matchupOpponent = TournamentRoadViewTemplate::BuildUserView(matchup, "Opponent", 215, true, false);
    // Narrowed so that both players fit side by side: at centres -215 and 215 a width of 420 gives
    // -425 to -5 and 5 to 425, inside the panel's 900.
    matchupLocal->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({420, 120});
    matchupOpponent->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({420, 120});
    // The track has the opponent's colour and the fill the player's, so the part left uncovered is
    // the opponent's share. Only the fill's right anchor has to move: 0.5 is an even split, and
    // 0.75 would cover 615 of 820 units.
    Engine::Image* track = Kit::Panel(matchup, "VersusBar", {0, -90}, {820, 56}, Kit::Opponent(), 28);
    SceneObject* fillObject = UIFactory::CreateObject("Fill", &track->Owner());
    auto* fill = fillObject->GetComponent<Engine::RectTransform>();
    fill->SetPivot({0, 0.5f});
    fill->SetAnchors({0, 0}, {0.5f, 1});
    fill->SetSizeDelta({0, 0});
    UIFactory::AddImage(fillObject, Kit::Player(), 28)->raycastTarget = false;
    popup->vsFill = Ref(fill);
    // Lies over the fill but is created before the two score labels, so a flash does not hide the
    // numbers. It is transparent until the lighting component changes it.
    Engine::Image* flash =
        Kit::Panel(&track->Owner(), "Lighting", {0, 0}, {820, 56}, UiTheme::Transparent(), 28);
    flash->raycastTarget = false;
    auto* lighting = flash->Owner().AddComponent<TournamentMatchupProgressBarLighting>();
    lighting->flash = Ref(flash);
    popup->lighting = Ref(lighting);
    matchupLocal->scoreText =
        Ref(Kit::Label(&track->Owner(), "LocalScore", "0", 38, Color::White(), {-350, 0}, {120, 56}, true));
    matchupOpponent->scoreText =
        Ref(Kit::Label(&track->Owner(), "OpponentScore", "0", 38, Color::White(), {350, 0}, {120, 56}, true));
    popup->localUserView = Ref(matchupLocal);
    popup->opponentView = Ref(matchupOpponent);
    popup->matchupView = Ref(matchup);
    // The local score's label is at -350 on a track placed at -90, which makes (-350, -90) in the
    // matchup view's own coordinates.
    popup->matchupRoundView = Ref(RoundViewParticles(matchup, {-350, -90}));

    Engine::Image* timer = Kit::Panel(card, "Timer", {0, -435}, {560, 70}, Kit::CardDark(), 35);
    Common::LocalizedText::Localize(
        Kit::Label(&timer->Owner(), "Caption", "Ends in", 32, Kit::Soft(), {-120, 0}, {260, 60}), "EndsIn");
    popup->timerText =
        Ref(Kit::Label(&timer->Owner(), "Text", "", 36, Color::White(), {120, 0}, {260, 60}, true));

    // Has to stay between the card and the bottom bar: called any later, its full-size touch area
    // would cover the HOME and PLAY buttons.
    BuildSkipAnimationButton(popup);
    SceneObject* bottomBar = Kit::Box(&popup->Owner(), "BottomBar", {0, -680}, {1000, 200});
    Engine::Button* home =
        Common::LocalizedText::Localize(Kit::Button(bottomBar, "HomeButton", "HOME", Kit::CardDark(),
                                                    Color::White(), 56, {-260, 0}, {400, 170}),
                                        "Tournament/Home");
    Engine::Button* play = Common::LocalizedText::Localize(
        Kit::Button(bottomBar, "PlayButton", "PLAY", Kit::Gold(), Kit::Ink(), 64, {220, 0}, {480, 170}),
        "Play");
    // Moves the caption up by 18 to make room for the counter line under it. A button without a
    // text child is left as it is.
    if (auto* caption = play->Owner().GetComponentInChildren<Engine::Text>(true))
        UIFactory::PlaceCentered(&caption->Owner(), {0, 18}, {440, 90});
    popup->playButtonCounterText =
        Ref(Kit::Label(&play->Owner(), "Counter", "", 34, Kit::Ink(), {0, -48}, {300, 50}, true));
    popup->playButton = Ref(play);
    popup->homeButton = Ref(home);
    HomeScreenButtonNotif::AddTo(*home);
    popup->bottomBar = Ref(bottomBar);
    // The callback holds a weak reference because the button's handler could run after the popup
    // is gone. Get then gives null and the press does nothing, where a plain pointer would dangle.
    Engine::WeakRef<TournamentEndGamePopup> target(popup);
    auto* event = EventButtonTemplate::BuildForRunningEdition(bottomBar, [target] {
        if (TournamentEndGamePopup* live = target.Get())
            live->PlayFromEventButton();
    });
    auto* eventRect = event->Owner().GetComponent<Engine::RectTransform>();
    // Anchoring to the bar's centre makes the offset count from there: 200 up is 100 above the
    // bar's top edge, clear of the two buttons.
    eventRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    eventRect->SetAnchoredPosition({0, 200});
    return UITemplates::Finish(popup);
}

// The tournament's progress in the opponent's place at the top of the game screen.
TournamentPlayerInfosIndicator* BuildIndicator(SceneObject* root, const char* name, bool qualification) {
    Engine::Image* panel = Kit::Panel(root, name, {0, 0}, {1040, 250}, Kit::Navy(), 36);
    auto* rect = panel->Owner().GetComponent<Engine::RectTransform>();
    // Anchored to the top edge, so the panel keeps its distance from the top at any screen height.
    // With its centre 290 down and a height of 250 it covers 165 to 415 below the edge.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({0, -290});
    SceneObject* object = &panel->Owner();
    auto* indicator = object->AddComponent<TournamentPlayerInfosIndicator>();
    // The two variants fill different fields. This one leaves opponentView, vsFill and lighting
    // unset, and the matchup one leaves stateText and progressBar unset, so users of the component
    // must know which variant they hold.
    if (qualification) {
        auto* local = TournamentRoadViewTemplate::BuildUserView(object, "LocalUser", -250, false, true);
        local->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-250, 40});
        indicator->stateText =
            Ref(Kit::Label(object, "State", "QUALIFICATION", 40, Kit::Gold(), {250, 70}, {460, 60}, true));
        local->scoreText =
            Ref(Kit::Label(object, "Score", "0/0", 56, Color::White(), {250, 10}, {460, 70}, true));
        indicator->progressBar = Ref(Kit::Bar(object, "ProgressBar", {0, -80}, {960, 44}, Kit::Gold()));
        indicator->localUserView = Ref(local);
        return indicator;
    }
    auto* local = TournamentRoadViewTemplate::BuildUserView(object, "LocalUser", -255, false, true);
    auto* opponent = TournamentRoadViewTemplate::BuildUserView(object, "Opponent", 255, true, false);
    // The position is replaced as a whole, so x is repeated here just to raise both players by 40
    // and leave the lower part to the bar.
    local->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-255, 40});
    opponent->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({255, 40});
    Engine::Image* track = Kit::Panel(object, "VersusBar", {0, -80}, {960, 50}, Kit::Opponent(), 25);
    SceneObject* fillObject = UIFactory::CreateObject("Fill", &track->Owner());
    auto* fill = fillObject->GetComponent<Engine::RectTransform>();
    // A left pivot and zero size delta let the right anchor alone set the player's share, which
    // starts at half of the track's 960.
    fill->SetPivot({0, 0.5f});
    fill->SetAnchors({0, 0}, {0.5f, 1});
    fill->SetSizeDelta({0, 0});
    UIFactory::AddImage(fillObject, Kit::Player(), 25)->raycastTarget = false;
    Engine::Image* flash =
        Kit::Panel(&track->Owner(), "Lighting", {0, 0}, {960, 50}, UiTheme::Transparent(), 25);
    auto* lighting = flash->Owner().AddComponent<TournamentMatchupProgressBarLighting>();
    lighting->flash = Ref(flash);
    indicator->lighting = Ref(lighting);
    indicator->vsFill = Ref(fill);
    // Added to the track after the flash, so both scores stay on top of it. They stand near the
    // ends, where -410 with a width of 120 reaches -470 of the track's -480.
    local->scoreText =
        Ref(Kit::Label(&track->Owner(), "LocalScore", "0", 36, Color::White(), {-410, 0}, {120, 50}, true));
    opponent->scoreText =
        Ref(Kit::Label(&track->Owner(), "OpponentScore", "0", 36, Color::White(), {410, 0}, {120, 50}, true));
    indicator->localUserView = Ref(local);
    indicator->opponentView = Ref(opponent);
    return indicator;
}

SceneObject* BuildTournamentGameScreen(SceneObject* parent) {
    auto* screen = UITemplates::BeginElement<TournamentGameScreen>(
        TournamentGameScreen::TEMPLATE_PATH, parent, Common::UIElementAnimations::Screen());
    // Comes first because the steps below use what it builds: the controller is read and the
    // player's header is looked up only after the match exists.
    screen->settingsButton = GameScreenTemplate::BuildMatch(&screen->Owner(), false);
    SceneObject* root = &screen->Owner();
    GameController* controller = screen->Controller();
    // Both indicators are made up front in the same place, so that choosing the round's kind later
    // is only a matter of switching one on.
    for (bool qualification : {true, false}) {
        auto* indicator = BuildIndicator(root, qualification ? "QualificationIndicator" : "MatchupIndicator",
                                         qualification);
        // Without a controller the indicator is still built, but has no player to follow.
        if (controller != nullptr)
            indicator->playerController = Engine::WeakRef<PlayerController>(controller->Player());
        // Both start hidden, so a freshly built screen shows neither until one is activated.
        indicator->Owner().SetActive(false);
        (qualification ? screen->qualificationIndicator : screen->matchupIndicator) = Ref(indicator);
    }
    // the classic indicator is the match's own score header of the player
    SceneObject* classic = root->FindChild("PlayerHeader");
    // Refers to the match's existing header and not to a copy, so hiding it frees the place for a
    // tournament indicator.
    screen->classicIndicator = Ref(classic);
    return UITemplates::Finish(screen);
}

// The same match as the tournament screen, with a fixed banner in place of the indicators. The
// banner's words do not change with play, so the screen keeps no reference to it.
SceneObject* BuildSoloGameScreen(SceneObject* parent) {
    auto* screen = UITemplates::BeginElement<SoloGameScreen>(SoloGameScreen::TEMPLATE_PATH, parent,
                                                             Common::UIElementAnimations::Screen());
    screen->settingsButton = GameScreenTemplate::BuildMatch(&screen->Owner(), false);
    SceneObject* banner = Kit::Box(&screen->Owner(), "SoloBanner", {0, 0}, {1040, 200});
    auto* rect = banner->GetComponent<Engine::RectTransform>();
    // Measured from the top edge like the tournament indicators: centred 260 down with a height of
    // 200, the banner covers 160 to 360.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({0, -260});
    Kit::Panel(banner, "Background", {0, 0}, {1040, 200}, Kit::Navy(), 36);
    Common::LocalizedText::Localize(
        Kit::Label(banner, "Title", "SOLO", 72, Kit::Gold(), {0, 30}, {900, 100}, true), "SOLO");
    Common::LocalizedText::Localize(
        Kit::Label(banner, "Hint", "Beat your best score!", 40, Kit::Soft(), {0, -50}, {900, 60}),
        "Solo/Hint");
    return UITemplates::Finish(screen);
}

} // namespace

// Hands over functions and builds no screen itself. A path registered here must be the one its
// builder gives to BeginElement, so change both together.
void TournamentScreenTemplates::RegisterAll() {
    TournamentRoadViewTemplate::Register();
    TournamentTreeViewTemplate::Register();
    // A lambda is needed because BuildGoalStatus also takes the path, while the registry passes
    // only the parent. The builders that take just a parent are registered directly.
    Engine::Resources::RegisterTemplate(TournamentGoalStatusPopup::TEMPLATE_PATH, [](SceneObject* parent) {
        return BuildGoalStatus(parent, TournamentGoalStatusPopup::TEMPLATE_PATH);
    });
    Engine::Resources::RegisterTemplate(TournamentRoadView::FAIL_POPUP_PATH, [](SceneObject* parent) {
        return BuildGoalStatus(parent, TournamentRoadView::FAIL_POPUP_PATH);
    });
    Engine::Resources::RegisterTemplate(TournamentHowToPlayPopup::TEMPLATE_PATH, &BuildHowToPlay);
    Engine::Resources::RegisterTemplate(TournamentLockedPopup::TEMPLATE_PATH, &BuildLocked);
    Engine::Resources::RegisterTemplate(TournamentRoadView::COMING_SOON_POPUP_PATH, &BuildComingSoon);
    Engine::Resources::RegisterTemplate(TournamentEndGamePopup::TEMPLATE_PATH, &BuildEndGame);
    Engine::Resources::RegisterTemplate(TournamentGameScreen::TEMPLATE_PATH, &BuildTournamentGameScreen);
    Engine::Resources::RegisterTemplate(SoloGameScreen::TEMPLATE_PATH, &BuildSoloGameScreen);
}

} // namespace Quorvanel::Zolto
