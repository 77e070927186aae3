// The three templates of the end-of-match popup: one layout, a header and colours per outcome.
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/SkipButton.h"
#include "game/app/SoundsList.h"
#include "game/events/BaseEventButtonHandler.h"
#include "game/events/EventButtonTemplate.h"
#include "game/matchengine/ChestReward.h"
#include "game/matchengine/PlayerContainer.h"
#include "game/matchengine/ScoreIndicatorAnimation.h"
#include "game/matchflow/EndGamePopup.h"
#include "game/matchflow/EndGameScoreRating.h"
#include "game/matchflow/LeaderboardReward.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/CelebrationStyle.h"

#include <optional>

namespace Quorvanel::Zolto {

namespace {

using Style = CelebrationStyle;

// The panel's column, measured from its top: the title, the sides, the stars, the star chest under them
// and, in a match with an opponent, the crowns row under the chest (shown from the crowns' step); from the
// end step the board takes the stars' and the chest's place. The panel is as tall as its column, centred
// between the window's top and the bottom bar. A solo match has no crowns: its column ends under the chest.
// With an opponent, the sides, the stars and the chest are spread evenly while the rating plays, and the
// chest moves up to make room when the crowns come under it; no part of the panel stays empty.
constexpr float PANEL_WIDTH = 1010;
// With an opponent the panel is 1509 high and spans 854.5 down to -654.5, which leaves 35.5 above
// the bottom bar's top edge at -690. The solo panel, 1250 high, ends at -525.
constexpr float PANEL_CENTRE_Y = 100;
constexpr float TITLE_FROM_TOP = 90;
// Two cards centred at -235 and 235 leave 30 between them and 50 to each edge of the 1010 panel.
constexpr glm::vec2 SIDE_SIZE{440, 380};
// The cards take up 180 to 560 from the top, 20 below the title's box, which ends at 160.
constexpr float SIDES_FROM_TOP = 370;
constexpr float STAR_SIZE = 176;
// Leaves 8 between neighbouring stars. Five of them span 4 * 184 + 176 = 912, within the rating
// group's 960.
constexpr float STAR_SPACING = 184;
constexpr glm::vec2 CHEST_SIZE{920, 340};
// The room left at the bottom, counted from the chest's lower edge in a solo match and from the
// centre of the league's caption otherwise.
constexpr float FOOT = 70;
constexpr glm::vec2 BOARD_SIZE{960, 600};
// The board covers 584 to 1184 from the top: 24 below the sides' cards and 60 above the crowns
// row, so both stay visible around it.
constexpr float BOARD_FROM_TOP = 884;

// Where a column's parts stand, from the panel's top, and panel coordinates (centred) of such a place.
struct Column {
    float height;
    float ratingFromTop;
    float chestFromTop;
    // With crowns: where the chest moves when they come, the crowns row and the league's caption.
    std::optional<float> chestOverCrownsFromTop;
    float crownsFromTop;
    float leagueFromTop;

    // Turns a distance from the top into a centred y that grows upwards: in a panel 1509 high, 90
    // from the top becomes 754.5 - 90 = 664.5.
    float At(float fromTop) const { return height / 2 - fromTop; }
};

// These places are worked out by hand and depend on each other and on the sizes above, so a change
// to one part means checking its neighbours.
Column ColumnOf(bool withOpponent) {
    if (!withOpponent) {
        // The chest ends at 1010 + 170 = 1180 and the foot adds 70, for a height of 1250. The
        // crowns and the caption simply share the chest's place, as ShowLeaguePoints keeps the
        // crowns row hidden in a solo match.
        constexpr float rating = 680, chest = 1010;
        return {chest + CHEST_SIZE.y / 2 + FOOT, rating, chest, std::nullopt, chest, chest};
    }
    constexpr float league = 1439;
    // At 1182 the chest reaches down to 1352 and would cover the crowns row, which runs from 1244
    // to 1394. Moved to 1059 it spans 889 to 1229, just under the lowest stars, which end at 882,
    // and 15 above the row.
    return {league + FOOT, 786, 1182, 1059, 1319, league};
}

struct Outcome {
    const char* title;
    Engine::Color titleColor;
};

// A path that is neither the lost nor the solo template gets the victory title, so a fourth
// template would need its own case here.
Outcome OutcomeOf(const std::string& path) {
    if (path == EndGamePopup::LOSE_TEMPLATE)
        return {"DEFEAT", Style::Lose()};
    if (path == EndGamePopup::SOLO_TEMPLATE)
        return {"WELL PLAYED!", Style::Gold()};
    return {"VICTORY!", Style::Gold()};
}

Engine::Image* AddBox(Engine::SceneObject* parent, const std::string& name, Engine::Color color,
                      glm::vec2 centre, glm::vec2 size, float radius) {
    auto* object = Engine::UIFactory::CreateObject(name, parent);
    auto* image = Engine::UIFactory::AddImage(object, color, radius);
    Engine::UIFactory::PlaceCentered(image, centre, size);
    return image;
}

// Builds one side's card and hands its texts and avatar to the PlayerContainer, which the popup
// later fills. From the top of the card down come the avatar (176 to 16), the name (9 to -53) and
// the score (-60 to -180).
Engine::WeakRef<PlayerContainer> AddSide(Engine::SceneObject* parent, const std::string& name,
                                         glm::vec2 centre, Engine::Color accent) {
    auto* card = AddBox(parent, name, Style::Inset(), centre, SIDE_SIZE, 40);
    Engine::SceneObject* object = &card->Owner();
    auto* view = object->AddComponent<PlayerContainer>();
    // A radius of half the side turns the square into a disc; the side's initial goes over it.
    auto* avatar = AddBox(object, "Avatar", accent, {0, 96}, {160, 160}, 80);
    view->avatarImage = Engine::WeakRef<Engine::Image>(avatar);
    view->avatarStandIn = Engine::WeakRef<Engine::Text>(
        Style::AddLabel(&avatar->Owner(), "Initial", "", 84, Style::Panel(), {0, 0}, {160, 160}, true));
    view->nameText = Engine::WeakRef<Engine::Text>(
        Style::AddLabel(object, "Name", "", 48, Style::Soft(), {0, -22}, {420, 62}));
    view->scoreLabel = Engine::WeakRef<Engine::Text>(
        Style::AddLabel(object, "Score", "0", 104, Engine::Color::White(), {0, -120}, {420, 120}, true));
    return Engine::WeakRef<PlayerContainer>(view);
}

// A small burst of golden sparks; `rate` > 0 flows while playing.
Engine::UIParticleSystem* AddSparks(Engine::SceneObject* parent, const std::string& name, float lifetime,
                                    float rate) {
    return Style::Sparks(parent, name, {0, 0}, lifetime, rate);
}

// Has to run before AddScoreIndicators and AddChest: the first uses the rating component it stores
// in the popup, the second the group.
void AddRating(EndGamePopup* popup, Engine::SceneObject* panel, const Column& column) {
    auto* group = Engine::UIFactory::CreateObject("Rating", panel);
    Engine::UIFactory::PlaceCentered(group, {0, column.At(column.ratingFromTop)}, {960, 260});
    popup->ratingGroup = Engine::WeakRef<Engine::SceneObject>(group);
    auto* rating = group->AddComponent<EndGameScoreRating>();
    popup->endGameScoreRating = Engine::WeakRef<EndGameScoreRating>(rating);
    for (int i = 0; i < 5; ++i) {
        // a gentle arch: the middle star stands highest
        const glm::vec2 centre{(static_cast<float>(i) - 2.0f) * STAR_SPACING, i == 0 || i == 4 ? -8.0f
                                                                              : i == 2         ? 22.0f
                                                                                               : 8.0f};
        // A dark disc with a gold one 9 smaller all round, so a rim stays visible when the star is
        // full. The radial fill starts at 0 and so shows nothing yet.
        auto* slot = AddBox(group, "Star" + std::to_string(i + 1), Style::Inset(), centre,
                            {STAR_SIZE, STAR_SIZE}, STAR_SIZE / 2);
        auto* fill = AddBox(&slot->Owner(), "Fill", Style::Gold(), {0, 0}, {STAR_SIZE - 18, STAR_SIZE - 18},
                            (STAR_SIZE - 18) / 2);
        fill->type = Engine::ImageType::Filled;
        fill->fillMethod = Engine::FillMethod::Radial360;
        fill->SetFillAmount(0);
        auto* glyph = Style::AddLabel(&slot->Owner(), "Glyph", "\u2605", 116, Style::Soft(), {0, 4},
                                      {STAR_SIZE, STAR_SIZE}, true);
        EndGameScoreRating::StarView star;
        star.fill = Engine::WeakRef<Engine::Image>(fill);
        star.glyph = Engine::WeakRef<Engine::Text>(glyph);
        // the star fills fast, then settles; the score counts up with it
        star.fillingUpSpeedCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        star.scoreIncrementationSpeedCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The first sparks flow at 30 while the star fills; the second have a rate of 0 and so
        // don't flow by themselves.
        star.fillingUpParticles = Engine::WeakRef<Engine::UIParticleSystem>(
            AddSparks(&slot->Owner(), "FillingUpParticles", 0.4f, 30.0f));
        star.completedParticles = Engine::WeakRef<Engine::UIParticleSystem>(
            AddSparks(&slot->Owner(), "CompletedParticles", 0.6f, 0.0f));
        rating->scoreRatingStars.push_back(star);
    }
    // the later stars fill a little faster; the last one waits for its beat
    rating->starsFillingUpDurationCurve = Engine::AnimationCurve::Linear(0, 0.55f, 1, 0.4f);
    rating->starsAnimationDelayPercentFromFillingUpDurationCurve =
        Engine::AnimationCurve::Linear(0, 0.1f, 1, 0.2f);
    rating->lastStarDelay = 0.9f;
    rating->moreThanXStarsMiddleFxs.push_back(
        Engine::WeakRef<Engine::UIParticleSystem>(AddSparks(group, "WinMiddleFx", 0.9f, 0.0f)));
    rating->moreThanXStarsEndFxs.push_back(
        Engine::WeakRef<Engine::UIParticleSystem>(AddSparks(group, "WinEndFx", 1.2f, 0.0f)));
    // The stars work without sounds: a failure here is logged and leaves the remaining sounds
    // unset.
    try {
        const SoundsList& sounds = SoundsList::Instance();
        rating->starSound = sounds.SNDStarsXp1();
        rating->playerScoreIsBestScore = sounds.SNDLevelUp();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// The score texts of both sides count up and take the rating's looks.
void AddScoreIndicators(EndGamePopup* popup) {
    auto* rating = popup->endGameScoreRating.Get();
    ScoreIndicatorAnimation* indicators[2] = {nullptr, nullptr};
    const Engine::WeakRef<PlayerContainer>* sides[2] = {&popup->localPlayer, &popup->remotePlayer};
    // A side without a score label is passed on as null. The hidden opponent of a solo match still
    // gets its indicator, since its card is built too.
    for (int i = 0; i < 2; ++i) {
        Engine::Text* score = sides[i]->Get() != nullptr ? sides[i]->Get()->scoreLabel.Get() : nullptr;
        if (score == nullptr)
            continue;
        indicators[i] = score->Owner().AddComponent<ScoreIndicatorAnimation>();
        indicators[i]->scoreText = Engine::WeakRef<Engine::Text>(score);
    }
    rating->SetScoreIndicators(indicators[0], indicators[1]);
}

// Over the card and under the continue strip: a touch anywhere else speeds the rating up.
void AddSkipAnimationButton(EndGamePopup* popup) {
    Engine::SceneObject* root = Engine::UIFactory::CreateStretched("SkipAnimationButton", &popup->Owner());
    // Clear but still a touch target, which lets the whole screen take the press while the card
    // shows through.
    Engine::UIFactory::AddImage(root, Engine::Color::Clear())->raycastTarget = true;
    root->AddComponent<Engine::Button>();
    auto* continueButton = root->AddComponent<Common::ContinueButton>();
    // between the panel's foot and the continue strip's text
    Engine::Text* label = Style::AddLabel(root, "Label", "", 36, Style::Soft(), {0, -722}, {900, 50}, true);
    // The text lets touches through to the full-screen area behind it.
    label->raycastTarget = false;
    continueButton->text = Engine::WeakRef<Engine::Text>(label);
    continueButton->LabelType = Common::ContinueButton::LabelTypes::TouchToSkip;
    auto* skip = root->AddComponent<Common::SkipButton>();
    skip->continueButton = Engine::WeakRef<Common::ContinueButton>(continueButton);
    popup->skipAnimationButton = Engine::WeakRef<Common::SkipButton>(skip);
}

void AddChest(EndGamePopup* popup, const Column& column) {
    // A child of the rating group, so hiding the group when the board comes takes the chest away
    // with the stars.
    auto* object = Engine::UIFactory::CreateObject("Chest", popup->ratingGroup.Get());
    // under the stars, in the rating's own coordinates
    Engine::UIFactory::PlaceCentered(object, {0, column.ratingFromTop - column.chestFromTop}, CHEST_SIZE);
    // Relative to the stars at 786 the chest starts at 786 - 1182 = -396 and later moves up to 786
    // - 1059 = -273. A solo column has no second place, so the position stays empty and the chest
    // doesn't move.
    if (column.chestOverCrownsFromTop)
        popup->chestPositionOverLeaguePoints =
            glm::vec2{0, column.ratingFromTop - *column.chestOverCrownsFromTop};
    auto* chest = object->AddComponent<ChestReward>();
    popup->chest = Engine::WeakRef<ChestReward>(chest);
    // Puts the glow at -460 to -140, from the chest area's left edge to where the bar's track
    // begins.
    constexpr float chestX = -300;
    auto* glow = AddBox(object, "Glow", Engine::Color(1.0f, 0.85f, 0.3f, 0.35f), {chestX, 0}, {320, 320}, 76);
    chest->completedGlow = Engine::WeakRef<Engine::SceneObject>(&glow->Owner());
    auto* body = Engine::UIFactory::CreateObject("ChestBody", object);
    Engine::UIFactory::PlaceCentered(body, {chestX, 0}, {300, 300});
    chest->chestBody = Engine::WeakRef<Engine::RectTransform>(body->GetComponent<Engine::RectTransform>());
    AddBox(body, "Box", UiTheme::Wood(), {0, -40}, {250, 160}, 24);
    auto* lid = AddBox(body, "Lid", UiTheme::Copper(), {0, 70}, {272, 80}, 28);
    chest->chestLid = Engine::WeakRef<Engine::SceneObject>(&lid->Owner());
    // Added last so that it lies over the seam, where the lid's lower edge at 30 overlaps the
    // box's upper edge at 40.
    AddBox(body, "Lock", Style::Gold(), {0, 14}, {58, 74}, 12);
    // the bar, and its counter beside it (never over the gold it fills with)
    constexpr glm::vec2 barCentre{60, 34};
    AddBox(object, "Track", Style::Inset(), barCentre, {400, 76}, 38);
    // Smaller than its track by 7 on each side, which keeps a dark rim around the gold. It fills
    // from empty as the stars arrive.
    auto* bar = AddBox(object, "Bar", Style::Gold(), barCentre, {386, 62}, 31);
    bar->type = Engine::ImageType::Filled;
    bar->fillMethod = Engine::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    chest->chestProgressBar = Engine::WeakRef<Engine::Image>(bar);
    // Centred at 60 + 290 = 350 and 170 wide, the counter starts at 265, just past the track's end
    // at 260.
    chest->chestProgressBarCounterText = Engine::WeakRef<Engine::Text>(Style::ShrinkToFit(Style::AddLabel(
        object, "Counter", "0/0", 50, Engine::Color::White(), {barCentre.x + 290, 34}, {170, 76}, true)));
    Style::AddLabel(object, "Caption", "Star chest", 44, Style::Soft(), {barCentre.x, -52}, {400, 64});
    // the whole chest takes the taps; its word sits on a gold tag over the chest's box, below the lock
    auto* open = Style::AddGoldButton(object, "OpenChest", "Open!", {chestX, -30}, {300, 300}, 56);
    // Almost transparent, so the chest stays visible through a button that covers all of it.
    open->Owner().GetComponent<Engine::Image>()->color = Engine::Color(1, 1, 1, 0.01f);
    // The button's centre is at -30, so the tag's is at -62 and its top edge at -28, just under
    // the lock's foot at -23.
    auto* tag = AddBox(&open->Owner(), "Tag", Style::Gold(), {0, -32}, {210, 68}, 34);
    tag->raycastTarget = false;
    // Moves the tag behind the button's word, which would otherwise be hidden by the later-added
    // box.
    tag->Owner().SetSiblingIndex(0);
    if (auto* word = open->Owner().GetComponentInChildren<Engine::Text>(true))
        Engine::UIFactory::PlaceCentered(word, {0, -32}, {196, 68});
    // Hidden until the rating ends with enough stars for the chest; OnRatingEnded then shows it
    // and listens to it.
    open->Owner().SetActive(false);
    popup->openChestButton = Engine::WeakRef<Engine::Button>(open);
    try {
        const SoundsList& sounds = SoundsList::Instance();
        chest->chestCompletedSound = sounds.SNDXPBarFull();
        chest->starGoToChestSound = sounds.SNDStarsMove1();
        chest->starArrivedToChest = sounds.SNDStarsMove2();
        chest->tapSounds = {sounds.SNDPickDice0(), sounds.SNDPickDice1(), sounds.SNDReward()};
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// Hangs on the panel and not on the rating group, so the crowns stay in view when the board
// replaces the stars and the chest.
void AddCrowns(EndGamePopup* popup, Engine::SceneObject* panel, const Column& column) {
    auto* object = Engine::UIFactory::CreateObject("Crowns", panel);
    Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(object, Style::Inset(), 40),
                                     {0, column.At(column.crownsFromTop)}, {900, 150});
    auto* row = object->AddComponent<LeaderboardReward>();
    popup->rewardsContainer = Engine::WeakRef<LeaderboardReward>(row);
    Style::AddLabel(object, "Crown", "\u265B", 84, Style::Gold(), {-360, 0}, {120, 130}, true);
    row->caption = Engine::WeakRef<Engine::Text>(
        Style::AddLabel(object, "Caption", "Crowns won", 44, Style::Soft(), {-110, 0}, {340, 80}));
    row->leaderboardScoreAmount = Engine::WeakRef<Engine::Text>(
        Style::AddLabel(object, "Amount", "+0", 80, Engine::Color::White(), {130, 0}, {200, 120}, true));
    row->doubleLeaderboardScoreButton = Engine::WeakRef<Engine::Button>(
        Style::AddGoldButton(object, "Double", "\u25B6 x2", {330, 0}, {200, 110}, 50));
    // ShowLeaguePoints decides whether the row appears.
    object->SetActive(false);
}

void AddBottomBar(EndGamePopup* popup, Engine::SceneObject* root) {
    auto* bar = Engine::UIFactory::CreateObject("BottomBar", root);
    // The same place as the continue strip. The two take turns: Start hides this bar, and GoToEnd
    // switches the strip off before it shows the bar.
    Engine::UIFactory::PlaceCentered(bar, {0, -790}, {1000, 200});
    popup->homeButton = Engine::WeakRef<Engine::Button>(
        Style::AddQuietButton(bar, "Home", "Home", {-250, 0}, {420, 170}, 60));
    popup->playButton = Engine::WeakRef<Engine::Button>(
        Style::AddGoldButton(bar, "Play", "Play again", {250, 0}, {420, 170}, 60));
    popup->bottomBar = Engine::WeakRef<Engine::SceneObject>(bar);
    // The event button's callback may come after the popup has gone, and then it does nothing.
    Engine::WeakRef<EndGamePopup> target(popup);
    auto* event = EventButtonTemplate::BuildForRunningEdition(bar, [target] {
        if (EndGamePopup* live = target.Get())
            live->PlayFromEventButton();
    });
    auto* rect = event->Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Measured from the bar's centre, so it sits above the two buttons, whose top edge is at 85.
    // As a child of the bar it appears only with the choice.
    rect->SetAnchoredPosition({0, 190});
}

// Builds the popup for one of the three paths. The path decides the title, its colour and whether
// the column leaves room for an opponent; the rest is shared, and every reference the popup uses
// is set in all three.
Engine::SceneObject* Build(const std::string& path, Engine::SceneObject* parent) {
    auto* popup =
        Common::UITemplates::BeginElement<EndGamePopup>(path, parent, Common::UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    const Outcome outcome = OutcomeOf(path);
    // opaque: nothing of the finished match's screen shows through (its roll button, its wallet)
    Style::AddBackdrop(root, 1.0f);
    const bool solo = path == EndGamePopup::SOLO_TEMPLATE;
    const Column column = ColumnOf(!solo);
    Engine::SceneObject* panel =
        Style::AddPanel(root, "Panel", {0, PANEL_CENTRE_Y}, {PANEL_WIDTH, column.height});
    // Two headers with the same title and place; Initialize shows one of them, depending on
    // whether the rating is on.
    auto* withRating = Engine::UIFactory::CreateObject("HeaderWithStarRating", panel);
    Style::ShrinkToFit(Style::AddLabel(withRating, "Title", outcome.title, 116, outcome.titleColor,
                                       {0, column.At(TITLE_FROM_TOP)}, {960, 140}, true));
    popup->headerWithStarRating = Engine::WeakRef<Engine::SceneObject>(withRating);
    auto* withoutRating = Engine::UIFactory::CreateObject("HeaderWithoutStarRating", panel);
    Style::ShrinkToFit(Style::AddLabel(withoutRating, "Title", outcome.title, 116, outcome.titleColor,
                                       {0, column.At(TITLE_FROM_TOP)}, {960, 140}, true));
    popup->headerWithoutStarRating = Engine::WeakRef<Engine::SceneObject>(withoutRating);
    const float sidesY = column.At(SIDES_FROM_TOP);
    // Alone in a solo match, the player's card moves to the middle.
    popup->localPlayer = AddSide(panel, "LocalPlayer", {solo ? 0.0f : -235.0f, sidesY}, Style::Win());
    popup->remotePlayer = AddSide(panel, "RemotePlayer", {235, sidesY}, Style::Lose());
    // Built and then hidden, so the popup's reference to the opponent's side is set in a solo
    // match too.
    if (solo)
        popup->remotePlayer->Owner().SetActive(false);
    auto* league = Engine::UIFactory::CreateObject("LeagueInformation", panel);
    Engine::UIFactory::PlaceCentered(league, {0, column.At(column.leagueFromTop)}, {600, 60});
    Style::AddLabel(league, "Label", "League match", 40, Style::Gold(), {0, 0}, {600, 60});
    popup->buttonLeagueInformationLayer = Engine::WeakRef<Engine::SceneObject>(league);
    auto* board = Engine::UIFactory::CreateObject("LeagueBoard", panel);
    Engine::UIFactory::PlaceCentered(board, {0, column.At(BOARD_FROM_TOP)}, BOARD_SIZE);
    // GoToEnd switches the board on after a league or versus match.
    board->SetActive(false);
    popup->leagueBoardHost = Engine::WeakRef<Engine::SceneObject>(board);
    // The order counts twice. The score indicators and the chest need what AddRating stores, and
    // later children lie over earlier ones: the skip area must cover the panel, yet stay below the
    // continue strip and the bottom bar so that they get their own touches.
    AddRating(popup, panel, column);
    AddScoreIndicators(popup);
    AddChest(popup, column);
    AddCrowns(popup, panel, column);
    AddSkipAnimationButton(popup);
    Engine::Button* next = Style::AddContinueStrip(root, {0, -790}, {1080, 200});
    popup->continueButton =
        Engine::WeakRef<Common::ContinueButton>(next->Owner().GetComponent<Common::ContinueButton>());
    AddBottomBar(popup, root);
    return Common::UITemplates::Finish(popup);
}

} // namespace

void EndGamePopup::RegisterTemplates() {
    for (const Common::TemplateKey* path : {&WIN_TEMPLATE, &LOSE_TEMPLATE, &SOLO_TEMPLATE}) {
        // Copied into the builder, which runs long after this loop has ended. The same name serves
        // as the template's key and tells Build which outcome to make.
        const std::string name = *path;
        Engine::Resources::RegisterTemplate(
            name, [name](Engine::SceneObject* parent) { return Build(name, parent); });
    }
}

} // namespace Quorvanel::Zolto
