/*
 * Builds the rows of the collection list from code: the theme card, the membership row and the
 * legacy card. Each public builder starts with Row, which makes a full-width row with a centred
 * card, then puts the view component on the row and fills the card. The parts are handed to the
 * view through its fields, and texts that depend on data are left empty for it. Positions are
 * measured from the parent's centre with y pointing up, so changing a size or a height constant
 * moves several neighbours at once.
 */
#include "game/collection/views/CollectionRowTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionAvatar.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionDiceSkin.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/CollectionLegacyView.h"
#include "game/collection/views/CollectionSubscriptionView.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/offers/SubscriptionIndicator.h"
#include "game/presentation/UiTheme.h"

#include <string>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

constexpr glm::vec2 SMALL_CELL{150, 180};
// The popups' close button and gold frame are placed to suit this width, so they need a look when
// it changes.
constexpr float CARD_WIDTH = 1000;

// A row object as wide as the list, with its card centred in it.
SceneObject* Row(SceneObject* parent, const std::string& name, float height, Color colour) {
    SceneObject* row = UIFactory::CreateObject(name, parent);
    auto* rect = row->GetComponent<Engine::RectTransform>();
    // Both anchors lie on the parent's top edge and the pivot is the row's own top, so the row
    // hangs downwards. With the anchors spread over the full width, a size delta of 0 in x means
    // exactly as wide as the parent.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    SceneObject* card = UIFactory::CreateObject("Card", row);
    // The card is 10 lower than its row, which leaves a gap of 5 above and below: 590 in a theme
    // row of 600.
    UIFactory::PlaceCentered(card, {0, 0}, {CARD_WIDTH, height - 10});
    UIFactory::AddImage(card, colour, 44);
    return row;
}

// Finds the card by the name that Row gave it, so the two strings must stay the same.
SceneObject* CardOf(SceneObject* row) { return row->FindChild("Card"); }

CollectionItemSlot Slot(SceneObject* parent, int index, glm::vec2 centre) {
    CollectionItemSlot slot;
    SceneObject* root = UIFactory::CreateObject("Slot" + std::to_string(index), parent);
    UIFactory::PlaceCentered(root, centre, SMALL_CELL);
    slot.root = Engine::WeakRef<SceneObject>(root);
    // Both kinds of cell are built at the same place and size, so one slot can serve for an avatar
    // or a dice skin.
    slot.avatar = Engine::WeakRef<CollectionAvatar_DesignUpdate>(
        Cells::BuildAvatarCell(root, "Avatar", {0, 0}, SMALL_CELL));
    slot.diceSkin = Engine::WeakRef<CollectionDiceSkin_DesignUpdate>(
        Cells::BuildDiceSkinCell(root, "DiceSkin", {0, 0}, SMALL_CELL));
    return slot;
}

// Appends count slots in rows of perRow, the first row centred at height top and each later one
// 180 + 16 = 196 lower. Slots are numbered across all rows, and perRow must not be zero.
void AddSlots(SceneObject* parent, std::vector<CollectionItemSlot>& slots, int count, int perRow, float top) {
    const float pitch = SMALL_CELL.x + 14;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // The last row may be shorter, and each row is centred by its own number of slots.
        const int inRow = std::min(perRow, count - row * perRow);
        // With 8 slots at 6 per row and a pitch of 150 + 14 = 164, the first row runs from -2.5 *
        // 164 = -410 to 410. The second holds min(6, 8 - 6) = 2 slots, at -82 and 82.
        const float x = (static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * pitch;
        slots.push_back(Slot(parent, i, {x, top - static_cast<float>(row) * (SMALL_CELL.y + 16)}));
    }
}

// Builds the look for ordinary themes. The classic flag changes only which cell builders are used;
// positions, sizes and the view's fields are the same either way.
void BuildOrdinaryGroup(SceneObject* card, CollectionThemeView_DesignUpdate* view, bool classic) {
    SceneObject* group = UIFactory::CreateStretched("ThemeGroup", card);
    view->themeGroup = Engine::WeakRef<SceneObject>(group);
    view->themeNameTexts.emplace_back(Cells::Label(
        group, "Name", "", 52, Cells::GOLD, {0, CollectionRowTemplates::THEME_HEIGHT / 2 - 60}, {900, 80}));
    SceneObject* items = UIFactory::CreateObject("Items", group);
    UIFactory::PlaceCentered(items, {0, 70}, {CARD_WIDTH - 40, SMALL_CELL.y});
    // The cells below are all created at the centre, and the view gets the pitch and width needed
    // to spread them. Six cells at this pitch take 5 * 162 + 150 = 960, exactly the row width of
    // 1000 - 40.
    view->cellPitch = SMALL_CELL.x + 12;
    view->rowWidth = CARD_WIDTH - 40;
    for (int i = 0; i < CollectionRowTemplates::AVATAR_CELLS; ++i) {
        const std::string name = "Avatar" + std::to_string(i);
        view->avatarCollectionElements.emplace_back(
            classic ? Cells::BuildClassicAvatarCell(items, name, {0, 0}, SMALL_CELL)
                    : Cells::BuildAvatarCell(items, name, {0, 0}, SMALL_CELL));
    }
    for (int i = 0; i < CollectionRowTemplates::DICE_SKIN_CELLS; ++i) {
        const std::string name = "DiceSkin" + std::to_string(i);
        view->diceSkinCollectionElements.emplace_back(
            classic ? Cells::BuildClassicDiceSkinCell(items, name, {0, 0}, SMALL_CELL)
                    : Cells::BuildDiceSkinCell(items, name, {0, 0}, SMALL_CELL));
    }

    // The box spans -85 to -275, below the items, which end at 70 - 90 = -20, and above the card's
    // lower edge at -295.
    SceneObject* reward =
        UIFactory::CreateBox(group, "Reward", {0, -180}, {CARD_WIDTH - 60, 190}, UiTheme::Night(), 36);
    Common::LocalizedText::Localize(
        Cells::Label(reward, "Caption", "REWARD", 28, Cells::PALE, {-300, 55}, {340, 50}),
        "Collection/ThemeReward");
    // The dice skin and the avatar reward share one spot, from -190 to -50, just right of the
    // extra rolls text, which ends at -200.
    view->diceSkinRewardOnThemeCompleted.emplace_back(
        classic ? Cells::BuildClassicDiceSkinCell(reward, "RewardDiceSkin", {-120, 0}, {140, 160})
                : Cells::BuildDiceSkinCell(reward, "RewardDiceSkin", {-120, 0}, {140, 160}));
    view->avatarRewardOnThemeCompleted.emplace_back(
        classic ? Cells::BuildClassicAvatarCell(reward, "RewardAvatar", {-120, 0}, {140, 160})
                : Cells::BuildAvatarCell(reward, "RewardAvatar", {-120, 0}, {140, 160}));
    view->extraRollAmountTextsOnThemeCompleted.emplace_back(
        Cells::Label(reward, "ExtraRolls", "", 44, Cells::GOLD, {-325, -15}, {250, 70}));
    Engine::Button* collect = Common::LocalizedText::Localize(
        UIFactory::CreateButton(reward, "CollectButton", "COLLECT", Cells::GOLD, UiTheme::Ink(), 48),
        "Collection/Collect");
    UIFactory::PlaceCentered(collect, {260, 0}, {340, 120});
    // The collect button, the completed badge and the hint all sit at x = 260, so only one should
    // show at a time. The button starts hidden; the other two are handed over active, and the view
    // has all three references to switch them.
    collect->Owner().SetActive(false);
    view->collectButton = Engine::WeakRef<Engine::Button>(collect);
    SceneObject* completed =
        UIFactory::CreateBox(reward, "Completed", {260, 0}, {340, 110}, UiTheme::Success(), 55);
    Common::LocalizedText::Localize(
        Cells::Label(completed, "Text", "COMPLETED", 42, Color::White(), {0, 0}, {320, 100}),
        "Collection/Completed");
    view->completedLook = Engine::WeakRef<SceneObject>(completed);
    SceneObject* locked = UIFactory::CreateObject("Hint", reward);
    UIFactory::PlaceCentered(locked, {260, 0}, {360, 120});
    Common::LocalizedText::Localize(
        Cells::Label(locked, "Text", "Collect every item", 32, Cells::PALE, {0, 0}, {360, 110}),
        "Collection/CollectEveryItem");
    view->lockedLook = Engine::WeakRef<SceneObject>(locked);
}

// Builds the second look of the same card, for dynamic themes. It fills the same area as the
// ordinary group and starts hidden, so a new card shows the ordinary one.
void BuildDynamicGroup(SceneObject* card, CollectionThemeView_DesignUpdate* view) {
    SceneObject* group = UIFactory::CreateStretched("DynamicGroup", card);
    view->dynamicThemeGroup = Engine::WeakRef<SceneObject>(group);
    view->dynamicThemeName = Engine::WeakRef<Engine::Text>(Cells::Label(
        group, "Name", "", 52, Cells::GOLD, {0, CollectionRowTemplates::THEME_HEIGHT / 2 - 60}, {900, 80}));
    // Rows of six start at 40 and the second lies at -156. A third would be at -352, past the
    // card's lower edge at -295, so the layout has room for twelve slots.
    AddSlots(group, view->dynamicCollectionElements, CollectionUtils::MAX_DYNAMIC_THEME_ELEMENTS, 6, 40);
    group->SetActive(false);
}

} // namespace

// The view component goes on the row rather than the card, so a search for cells from the view's
// owner covers both groups. The classic flag does not reach the dynamic group, whose slots use the
// redesigned cells either way.
CollectionThemeView_DesignUpdate* CollectionRowTemplates::BuildThemeCard(SceneObject* parent, bool classic) {
    SceneObject* row = Row(parent, "ThemeRow", THEME_HEIGHT, Cells::CARD);
    auto* view = row->AddComponent<CollectionThemeView_DesignUpdate>();
    view->ownedFirst = !classic;
    BuildOrdinaryGroup(CardOf(row), view, classic);
    BuildDynamicGroup(CardOf(row), view);
    return view;
}

CollectionSubscriptionView* CollectionRowTemplates::BuildSubscriptionRow(SceneObject* parent) {
    SceneObject* row = Row(parent, "SubscriptionRow", SUBSCRIPTION_HEIGHT, Cells::GOLD);
    SceneObject* card = CardOf(row);
    SceneObject* inner = UIFactory::CreateStretched("Inner", card);
    // The dark inner panel is inset by 8 on each side, so the gold card behind it shows as a
    // border.
    inner->GetComponent<Engine::RectTransform>()->SetOffsetMin({8, 8});
    inner->GetComponent<Engine::RectTransform>()->SetOffsetMax({-8, -8});
    UIFactory::AddImage(inner, Color(0.2f, 0.12f, 0.32f, 1), 38);
    auto* view = row->AddComponent<CollectionSubscriptionView>();
    // The title, the member badge and the indicator share one line at 420 / 2 - 60 = 150. The
    // title ends at x = 100 and the badge begins at 150.
    Common::LocalizedText::Localize(Cells::Label(inner, "Title", "VIP MEMBERSHIP", 54, Cells::GOLD,
                                                 {-180, SUBSCRIPTION_HEIGHT / 2 - 60}, {560, 80}),
                                    "Collection/VipMembership");
    SceneObject* header = UIFactory::CreateBox(inner, "ActiveHeader", {300, SUBSCRIPTION_HEIGHT / 2 - 60},
                                               {300, 60}, UiTheme::Success(), 30);
    Common::LocalizedText::Localize(
        Cells::Label(header, "Text", "MEMBER", 34, Color::White(), {0, 0}, {280, 56}),
        "Collection/VipMember");
    // The badge and the no-ads mark below start hidden, so a row whose view has not been updated
    // does not claim a membership.
    header->SetActive(false);
    view->activeSubscriptionHeader = Engine::WeakRef<SceneObject>(header);
    SubscriptionIndicator::AddTo(*inner, {100, SUBSCRIPTION_HEIGHT / 2 - 60}, 76);
    SceneObject* noAds = UIFactory::CreateBox(inner, "NoAds", {-360, -30}, {150, 70}, UiTheme::Danger(), 35);
    Common::LocalizedText::Localize(
        Cells::Label(noAds, "Text", "NO ADS", 30, Color::White(), {0, 0}, {140, 60}), "Collection/NoAds");
    noAds->SetActive(false);
    view->noAdsIcon = Engine::WeakRef<SceneObject>(noAds);
    view->avatarCollectionElement = Engine::WeakRef<CollectionAvatar_DesignUpdate>(
        Cells::BuildAvatarCell(inner, "Avatar", {-150, -30}, SMALL_CELL));
    view->diceSkinCollectionElement = Engine::WeakRef<CollectionDiceSkin_DesignUpdate>(
        Cells::BuildDiceSkinCell(inner, "DiceSkin", {20, -30}, SMALL_CELL));
    Engine::Button* offers = Common::LocalizedText::Localize(
        UIFactory::CreateButton(inner, "SeeOffersButton", "SEE OFFERS", Cells::GOLD, UiTheme::Ink(), 40),
        "Collection/SeeOffers");
    UIFactory::PlaceCentered(offers, {300, -30}, {300, 120});
    view->seeOffersButton = Engine::WeakRef<Engine::Button>(offers);
    return view;
}

CollectionLegacyView* CollectionRowTemplates::BuildLegacyCard(SceneObject* parent) {
    SceneObject* row = Row(parent, "LegacyRow", LEGACY_HEIGHT, Color(0.2f, 0.2f, 0.27f, 1));
    SceneObject* card = CardOf(row);
    auto* view = row->AddComponent<CollectionLegacyView>();
    view->legacyThemeName = Engine::WeakRef<Engine::Text>(
        Cells::Label(card, "Name", "", 52, Cells::PALE, {0, LEGACY_HEIGHT / 2 - 55}, {900, 80}));
    // Rows of four lie at 90 and -106. A third would be at -302, below the card's edge at -275, so
    // a limit above eight needs a higher LEGACY_HEIGHT or more slots per row.
    AddSlots(card, view->legacyCollectionElements, CollectionUtils::MAX_DYNAMIC_LEGACY_ELEMENTS, 4, 90);
    return view;
}

} // namespace Quorvanel::Zolto
