/*
 * Builds and runs one shop card: a reward picture, a price button and two covers that lie over the
 * card while it is locked or sold out. Create lays out the objects and the three clips, Init hands
 * over the offer, and UpdateView derives what is shown from that offer and the wallet. A click
 * goes to Buy, which raises the used count and redraws before the purchase has answered, then
 * takes the count back if the answer is no. The stored offer is the shared state: until Init sets
 * it, UpdateView, CanBeBought and Buy have no effect.
 */
#include "game/events/views/EventShopPackView.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/SaveManager.h"
#include "game/app/Consumable.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/views/EventViewKit.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "game/tournament/ZoltoRewardView.h"

#include <fmt/format.h>

#include <memory>

namespace Quorvanel::Zolto {

namespace {

using Inventory = Common::ConsumablesManager<Consumable>;
using Kit = EventViewKit;

// A look that leaves the lock and sold-out covers at the given alphas.
Engine::AnimationClipPtr CoverLook(const char* name, float locked, float soldOut) {
    // Zero length and constant curves make this a pose rather than a movement. Both covers get a
    // curve in each look, so playing "Locked" after "SoldOut" also brings SoldOutCover back to 0.
    // The curve paths are the object names used in Create and must match them.
    auto clip = std::make_shared<Engine::AnimationClip>(name, 0.0f);
    clip->AddCurve("LockedCover", "alpha", Engine::AnimationCurve::Constant(0, 0, locked));
    clip->AddCurve("SoldOutCover", "alpha", Engine::AnimationCurve::Constant(0, 0, soldOut));
    return clip;
}

Engine::SceneObject* Cover(Engine::SceneObject* root, const char* name, const char* term, const char* text,
                           glm::vec2 size, Engine::Text** label = nullptr) {
    Engine::Image* cover =
        Kit::Panel(root, name, {0, 0}, size, Engine::Color(0.05f, 0.02f, 0.12f, 0.72f), 30);
    // The group starts at 0, so a new cover stays invisible until UpdateView plays a clip that
    // raises its alpha.
    auto* group = cover->Owner().AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    Engine::Text* caption = Kit::Label(&cover->Owner(), "Caption", text, 34, Engine::Color::White(), {0, 0},
                                       {size.x - 30, size.y - 40}, true);
    // Without a term the caption is left for the caller to fill through `label`, as is done for
    // the locked cover.
    if (*term != '\0')
        Common::LocalizedText::Localize(caption, term);
    if (label)
        *label = caption;
    return &cover->Owner();
}

} // namespace

// The card has no offer yet, so Init has to follow. Its size, 440 by 520, equals the grid cell set
// in EventViewTemplates::ShopPage; change both together.
EventShopPackView* EventShopPackView::Create(Engine::SceneObject* parent, const std::string& name) {
    const glm::vec2 size{440, 520};
    Engine::Image* card = Kit::Panel(parent, name, {0, 0}, size, Kit::Card(), 36);
    Kit::Dress(*card, EventColorType::CommonProgression_BottomColor);
    Engine::SceneObject* root = &card->Owner();
    auto* pack = root->AddComponent<EventShopPackView>();
    // The three reward groups share one place and size, centred at {0, 80} and 300 square, because
    // UpdateView shows at most one of them at a time.
    Engine::SceneObject* consumable = Kit::Box(root, "ConsumableReward", {0, 80}, {300, 300});
    Engine::SceneObject* icon = Kit::Box(consumable, "Icon", {0, 30}, {200, 200});
    Engine::Image* iconImage = Engine::UIFactory::AddImage(icon, Engine::Color::White());
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    pack->rewardImage = Engine::WeakRef<Engine::Image>(iconImage);
    pack->rewardAmount = Engine::WeakRef<Engine::Text>(
        Kit::Label(consumable, "Amount", "", 52, Engine::Color::White(), {0, -110}, {300, 70}, true));
    pack->consumableRewardGroup = Engine::WeakRef<Engine::SceneObject>(consumable);
    Engine::SceneObject* avatar = Kit::Box(root, "AvatarReward", {0, 80}, {300, 300});
    pack->avatarView = Engine::WeakRef<SimpleAvatarView>(Kit::AvatarView(avatar, "Avatar", {0, 0}, 220));
    pack->avatarGroup = Engine::WeakRef<Engine::SceneObject>(avatar);
    Engine::SceneObject* skin = Kit::Box(root, "DiceSkinReward", {0, 80}, {300, 300});
    pack->diceSkinView =
        Engine::WeakRef<SimpleDiceSkinView>(Kit::DiceSkinView(skin, "DiceSkin", {0, 0}, 200));
    pack->diceSkinGroup = Engine::WeakRef<Engine::SceneObject>(skin);
    pack->buyableOccurrencesCounterText = Engine::WeakRef<Engine::Text>(
        Kit::Label(root, "Occurrences", "", 34, Kit::Soft(), {0, 210}, {300, 50}));
    Engine::Button* buy = Kit::Button(root, "BuyButton", "", Kit::Play(), {0, -190}, {320, 100});
    pack->button = Engine::WeakRef<Engine::Button>(buy);
    // The price is the button's own label: created empty, found among the button's children and
    // filled by UpdateView.
    pack->priceText = Engine::WeakRef<Engine::Text>(buy->Owner().GetComponentInChildren<Engine::Text>(true));
    if (auto* price = pack->priceText.Get())
        Kit::DressEventPointIcons(*price);
    // The locked caption depends on whether the event has ended, so its text is kept for
    // SetEventIsEnded instead of being fixed here.
    Engine::Text* objective = nullptr;
    Cover(root, "LockedCover", "", "", size, &objective);
    pack->lockedObjectiveText = Engine::WeakRef<Engine::Text>(objective);
    Cover(root, "SoldOutCover", "Events/SoldOut", "Sold out", size);
    pack->unlockedAnimation = CoverLook("Unlocked", 0, 0);
    pack->lockedAnimation = CoverLook("Locked", 1, 0);
    pack->soldOutAnimation = CoverLook("SoldOut", 0, 1);
    return pack;
}

void EventShopPackView::Start() {
    if (auto* buy = button.Get())
        clicked_ = buy->OnClick().Subscribe([this] {
            // The task is kept as well as forgotten, so that LastPurchase can give it to a caller
            // who wants to wait for the outcome.
            purchase_ = Buy();
            purchase_->Forget();
        });
    amountUpdated_ =
        Inventory::ConsumableAmountUpdated().Subscribe([this](Consumable, int, int) { UpdateView(); });
}

void EventShopPackView::OnDestroy() {
    // Both handlers capture a raw `this`, so they have to be dropped before the component goes
    // away.
    clicked_.Reset();
    amountUpdated_.Reset();
}

void EventShopPackView::Init(const PlayerEventReward& reward, bool eventIsEnded,
                             const std::optional<std::string>& eventID) {
    // The offer, the ended flag and the id are all stored before UpdateView, since
    // HeldPointsCanPay reads the flag and the id when the price is coloured.
    playerEventReward_ = reward;
    SetEventIsEnded(eventIsEnded);
    eventID_ = eventID;
    if (eventID)
        for (auto* design : GetComponentsInChildren<BaseUpdatableWithEventDesign>(true)) {
            design->SetEventID(eventID);
            design->UpdateDesign();
        }
    UpdateView();
}

void EventShopPackView::SetEventIsEnded(bool ended) {
    eventIsEnded_ = ended;
    lockedObjectiveTerm_ = ended ? ENDED_LOCKED_OBJECTIVE_TERM : LOCKED_OBJECTIVE_TERM;
    if (auto* text = lockedObjectiveText.Get())
        Common::LocalizedText::Bind(text, lockedObjectiveTerm_,
                                    ended ? "This stage was not completed" : "Complete the stage to unlock");
}

std::optional<std::string> EventShopPackView::EventID() const {
    return eventID_ ? eventID_ : EventsManager::CurrentEventId();
}

bool EventShopPackView::HeldPointsCanPay() const {
    return !eventIsEnded_ || Common::SaveManager::GetString(
                                 ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID) == EventID().value_or("");
}

bool EventShopPackView::CanBeBought() const {
    // Reads the wallet directly and not state_, so the answer is current even if the card has not
    // been redrawn. With Max 3, Used 2, Cost 50 and 50 points held it is true; with 49 points, or
    // with Used at 3, it is false.
    return playerEventReward_ && playerEventReward_->Unlocked &&
           playerEventReward_->Used < playerEventReward_->Max && HeldPointsCanPay() &&
           Inventory::GetAmount(Consumable::EventPoint) >= playerEventReward_->Cost;
}

Engine::Task<void> EventShopPackView::LastPurchase() const {
    return purchase_ ? *purchase_ : Engine::Task<void>::CompletedTask();
}

void EventShopPackView::Play(const Engine::AnimationClipPtr& clip) {
    if (clip)
        Owner().GetOrAddComponent<Engine::ClipPlayer>()->Play(clip);
}

void EventShopPackView::UpdateView() {
    // A wallet change can call this before Init has supplied an offer.
    if (!playerEventReward_)
        return;
    const PlayerEventReward& offer = *playerEventReward_;
    // All groups go off first, since an earlier Init may have shown another kind of reward. A type
    // that matches no branch below leaves them off, while price and state are still updated.
    for (auto* group : {&consumableRewardGroup, &avatarGroup, &diceSkinGroup})
        if (auto* shown = group->Get())
            shown->SetActive(false);
    const std::string& type = offer.Reward.type;
    auto* counter = buyableOccurrencesCounterText.Get();
    if (type == "EXTRA_ROLL" || type == "COIN") {
        if (counter) {
            // Restored here because the other two branches set the counter's alpha to 0, and the
            // same card can be given a new reward.
            counter->SetAlpha(1);
            counter->SetText(fmt::format("{0}/{1}", offer.Used, offer.Max));
        }
        if (auto* group = consumableRewardGroup.Get())
            group->SetActive(true);
        if (auto* image = rewardImage.Get()) {
            const auto atlas = ZoltoRewardView::BuiltInAtlas();
            image->sprite = atlas ? atlas->GetSprite(type == "COIN" ? ZoltoRewardView::COIN_ICON
                                                                    : ZoltoRewardView::EXTRA_ROLL_ICON)
                                  : nullptr;
        }
        if (auto* amount = rewardAmount.Get())
            amount->SetText(fmt::format("+{0}", offer.Reward.amount));
    } else if (type == "DICE_SKIN") {
        if (counter)
            counter->SetAlpha(0);
        if (auto* group = diceSkinGroup.Get())
            group->SetActive(true);
        if (auto* view = diceSkinView.Get())
            view->UpdateDiceSkinMeshRenderer(offer.Reward.name);
    } else if (type == "AVATAR") {
        if (counter)
            counter->SetAlpha(0);
        if (auto* group = avatarGroup.Get())
            group->SetActive(true);
        if (auto* view = avatarView.Get())
            view->UpdateAvatarImage(offer.Reward.name);
    }
    auto* price = priceText.Get();
    if (price)
        price->SetText(std::to_string(offer.Cost));
    // Locked is tested first, so a locked pack shows the locked cover even when its used count has
    // reached Max.
    if (!offer.Unlocked) {
        state_ = EventShopPackState::Locked;
        Play(lockedAnimation);
    } else if (offer.Used >= offer.Max) {
        state_ = EventShopPackState::SoldOut;
        Play(soldOutAnimation);
    } else {
        state_ = EventShopPackState::Unlocked;
        Play(unlockedAnimation);
        // Points that are too few or of another edition change only the price colour; the button
        // follows state_. At Cost 50, a wallet of 40 gives the unbuyable colour.
        if (price)
            price->color = !HeldPointsCanPay() || Inventory::GetAmount(Consumable::EventPoint) < offer.Cost
                               ? unbuyablePriceTextColor
                               : buyablePriceTextColor;
    }
    // A locked or sold-out pack takes no purchase.
    if (auto* buy = button.Get())
        buy->SetInteractable(state_ == EventShopPackState::Unlocked);
}

Engine::Task<void> EventShopPackView::Buy() {
    // An unlocked pack keeps its button on even when the held points belong to another edition, so
    // that case is refused here.
    if (!playerEventReward_ || state_ != EventShopPackState::Unlocked || !HeldPointsCanPay())
        co_return;
    // The card can be destroyed while the purchase is awaited, so after that point the members are
    // reached through this reference.
    Engine::WeakRef<EventShopPackView> self(this);
    // The purchase gets the offer as it was before the count is raised, and the same copy supplies
    // the value to return to.
    const PlayerEventReward offer = *playerEventReward_;
    // Raising the count early closes the card at once when this was the last one: with Max 1 and
    // Used 0 it becomes 1/1, the state turns to SoldOut and the button goes off while the answer
    // is pending.
    playerEventReward_->Used = offer.Used + 1;
    UpdateView();
    const bool made = co_await EventsManager::PurchaseReward(offer);
    auto* pack = self.Get();
    if (!pack || made || !pack->playerEventReward_)
        co_return;
    pack->playerEventReward_->Used = offer.Used;
    pack->UpdateView();
}

} // namespace Quorvanel::Zolto
