/*
 * Builds the list of event rows once, then lets a recycling list create, reuse and fill the row
 * views on demand. Initialize stores the rows from BuildRows and installs the list's callbacks;
 * CreateRow makes an empty view for a row kind and BindRow writes one row's data into it. Because
 * a view can be bound to one event after another, binding sets both the shown and the hidden state
 * of its parts. An event row then keeps its own header timer running and handles the join button,
 * whose flow continues after a popup closes.
 */
#include "game/collection/views/CollectionAllEventsScrollView.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedDate.h"
#include "framework/localization/LocalizedText.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/tools/StringExtension.h"
#include "framework/ui/UIManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "framework/views/TimeSpanView.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventPopups.h"
#include "game/matchengine/GameScreen.h"
#include "game/presentation/UiTheme.h"
#include "platform/localization/LocalizationService.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

// Each height is used twice, to build the row and to answer the list's itemSize, so the two stay
// equal.
constexpr float EVENT_HEIGHT = 420;
constexpr float INCOMING_HEIGHT = 260;
constexpr float MORE_HEIGHT = 200;
constexpr glm::vec2 CELL{170, 200};

Common::DateTime NowUtc() { return Common::DateTimeNowProvider::GetNow()().ToUniversalTime(); }

std::string TimeLeft(Common::TimeSpan left) {
    // A negative span is shown as zero: an end date 5 seconds in the past reads as no time left,
    // not as minus 5 seconds.
    return Common::TimeSpanView::NiceTimeSpanFormat(left.Ticks() < 0 ? Common::TimeSpan() : left);
}

// Returns the inner card, not the row, since the contents go on the card; callers that need the
// row take the card's parent.
SceneObject* RowObject(SceneObject* parent, const std::string& name, float height, Color colour) {
    SceneObject* row = UIFactory::CreateObject(name, parent);
    auto* rect = row->GetComponent<Engine::RectTransform>();
    // The anchors span the parent's top edge, so a width delta of 0 means full width, and the
    // pivot at the top makes the height extend downwards.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    SceneObject* card = UIFactory::CreateObject("Card", row);
    // The card is 10 shorter than its row, which leaves a gap between neighbours: an event row of
    // 420 holds a card of 410.
    UIFactory::PlaceCentered(card, {0, 0}, {1000, height - 10});
    UIFactory::AddImage(card, colour, 44);
    return card;
}

SceneObject* BuildEventRow(SceneObject* parent) {
    SceneObject* card = RowObject(parent, "EventRow", EVENT_HEIGHT, Cells::CARD);
    SceneObject* row = card->Parent();
    auto* view = row->AddComponent<CollectionEventView>();
    SceneObject* done = UIFactory::CreateBox(card, "Completed", {0, 0}, {1000, EVENT_HEIGHT - 10},
                                             Color(0.3f, 0.78f, 0.42f, 0.18f), 44);
    // The tint covers the whole card, so it must not take pointer hits meant for the cells and
    // buttons.
    done->GetComponent<Engine::Image>()->raycastTarget = false;
    view->completedLook = Engine::WeakRef<SceneObject>(done);
    view->header = Engine::WeakRef<Engine::Text>(Common::LocalizedText::Localize(
        Cells::Label(card, "Header", "Event", 46, Cells::PALE, {-170, EVENT_HEIGHT / 2 - 55}, {620, 70}),
        "Collection/Events/Event"));
    view->avatarView = Engine::WeakRef<CollectionAvatar_DesignUpdate>(
        Cells::BuildAvatarCell(card, "Avatar", {-360, -30}, CELL));
    view->diceSkinView = Engine::WeakRef<CollectionDiceSkin_DesignUpdate>(
        Cells::BuildDiceSkinCell(card, "DiceSkin", {-170, -30}, CELL));
    // This label and the buttons container share the same centre. UpdateView shows at most one of
    // them: the buttons for a current event, the date for one that is over.
    view->nextStartDate = Engine::WeakRef<Engine::Text>(
        Cells::Label(card, "NextStart", "", 34, Cells::PALE, {250, -30}, {420, 120}));
    SceneObject* buttons = UIFactory::CreateObject("Buttons", card);
    UIFactory::PlaceCentered(buttons, {250, -30}, {420, 200});
    Engine::Button* join = Common::LocalizedText::Localize(
        UIFactory::CreateButton(buttons, "JoinButton", "JOIN", UiTheme::Success(), Color::White(), 48),
        "Collection/Events/Join");
    UIFactory::PlaceCentered(join, {-40, 0}, {280, 120});
    view->joinButton = Engine::WeakRef<Engine::Button>(join);
    Engine::Button* tooltip =
        UIFactory::CreateButton(buttons, "TooltipButton", "?", Cells::PANEL, Cells::GOLD, 48);
    UIFactory::PlaceCentered(tooltip, {160, 0}, {90, 90});
    view->tooltipButton = Engine::WeakRef<SceneObject>(&tooltip->Owner());
    view->buttonsContainer = Engine::WeakRef<SceneObject>(buttons);
    return row;
}

SceneObject* BuildIncomingRow(SceneObject* parent) {
    SceneObject* card = RowObject(parent, "IncomingRow", INCOMING_HEIGHT, Cells::PANEL);
    Common::LocalizedText::Localize(
        Cells::Label(card, "Title", "NEXT EVENT", 46, Cells::GOLD, {0, 50}, {900, 70}),
        "Collection/Events/NextEvent");
    // BindRow finds this label by the path "Card/Countdown", so the object names here and there
    // must match.
    Cells::Label(card, "Countdown", "", 56, Color::White(), {0, -40}, {900, 80});
    return card->Parent();
}

SceneObject* BuildMoreRow(SceneObject* parent) {
    SceneObject* card = RowObject(parent, "MoreEventsRow", MORE_HEIGHT, Cells::PANEL);
    Common::LocalizedText::Localize(
        Cells::Label(card, "Text", "More events are coming!", 46, Cells::PALE, {0, 0}, {900, 120}),
        "Collection/Events/More");
    return card->Parent();
}

// Fills one cell with the first reward of the given type. A missing reward, or a reward name that
// `find` doesn't know, is logged and hides this cell only; the rest of the row is still updated.
template <class Cell>
void ShowReward(Cell* cell, const std::string& id, const std::vector<Common::Reward>& rewards,
                const char* type, bool (*find)(const std::string&, CollectionItemPtr&)) {
    if (cell == nullptr)
        return;
    const auto reward = std::find_if(rewards.begin(), rewards.end(),
                                     [type](const Common::Reward& r) { return r.type == type; });
    const std::string action = std::string(". Action: ensure ") + type + " exist in config";
    if (reward == rewards.end()) {
        cell->Owner().SetActive(false);
        Common::Log::Exception(std::string(type) + " not found on event " + id + " => hiding view" + action);
        return;
    }
    CollectionItemPtr item;
    if (!find(reward->name, item)) {
        cell->Owner().SetActive(false);
        Common::Log::Exception(std::string(type) + " \"" + reward->name +
                               "\" not found from CollectionUtils (event " + id + ") => hiding view" +
                               action);
        return;
    }
    // The view may have been hidden by the event it showed before, so it is switched on again
    // explicitly.
    cell->Owner().SetActive(true);
    cell->SetConfig(item);
}

} // namespace

bool CollectionEventView::SameEvent(const std::string& savedId, const std::string& id) {
    if (id.empty())
        return false;
    // Removing the year changes the id only if it has one, so a difference means that a specific
    // edition was asked for and the saved id must match exactly.
    if (EventsManager::RemoveYearOnEventID(id) != id)
        return savedId == id;
    // Here `id` has no year, so the year is dropped from the saved id alone before comparing.
    return EventsManager::RemoveYearOnEventID(savedId) == id;
}

void CollectionEventView::Start() {
    // The returned task is let go with Forget, as a click handler cannot wait for the popup.
    if (auto* button = joinButton.Get())
        joinClicked_ = button->OnClick().Subscribe([this] { Join().Forget(); });
}

void CollectionEventView::OnDestroy() { joinClicked_.Reset(); }

// Rebinds the whole row to an event. The completion and current flags are worked out first,
// because the header, buttons and date below depend on them.
void CollectionEventView::UpdateView(const std::string& idWithoutYear,
                                     const std::vector<Common::Reward>& rewards,
                                     Engine::ToggleGroup* avatarsToggleGroup,
                                     Engine::ToggleGroup* diceSkinsToggleGroup) {
    ShowReward(avatarView.Get(), idWithoutYear, rewards, CollectionAvatar_DesignUpdate::REWARD_TYPE,
               &CollectionUtils::TryGetAvatar);
    ShowReward(diceSkinView.Get(), idWithoutYear, rewards, CollectionDiceSkin_DesignUpdate::REWARD_TYPE,
               &CollectionUtils::TryGetDiceSkin);
    // Inactive children are included, so parts that are hidden at this moment also get the new
    // event's design.
    for (auto* design : Owner().GetComponentsInChildren<BaseUpdatableWithEventDesign>(true)) {
        design->SetEventID(idWithoutYear);
        design->UpdateDesign();
    }
    // One locked reward is enough to make the event uncompleted: with 1 of 2 unlocked the
    // completed look stays off. An empty reward list counts as completed.
    uncompleted_ = std::any_of(rewards.begin(), rewards.end(), [](const Common::Reward& reward) {
        return !Common::UnlockablesManager::IsUnlocked(reward.name);
    });
    if (auto* look = completedLook.Get())
        look->SetActive(!uncompleted_);
    const auto current = EventsManager::CurrentEventId();
    // With no current event the comparison is skipped and the row is treated as over.
    isCurrent_ = current.has_value() && SameEvent(*current, idWithoutYear);
    eventId_ = idWithoutYear;
    // Needs the new eventId_ and must come before RefreshTimer, which prints the cached name.
    TranslateHeader();
    if (isCurrent_) {
        // A missing end date is only logged; RefreshTimer then takes the present moment as the
        // end, so the row shows practically no time left.
        endDate_ = EventsManager::CurrentEventEndTime();
        if (!endDate_)
            Common::Log::Warning("EndDate should be set from current event", this);
        if (auto* text = header.Get())
            text->color = headerTextColorOnCurrent;
        // Once the current event is joined there is nothing left to press, so the whole button
        // group goes.
        const bool joinable = !EventsManager::IsCurrentEventJoined();
        if (auto* buttons = buttonsContainer.Get())
            buttons->SetActive(joinable);
        if (joinable)
            if (auto* tooltip = tooltipButton.Get()) {
                // The tooltip is for a returning player: an edition of this event is among the
                // joined ids and at least one of its rewards is already unlocked. Having taken
                // part with 0 of 2 rewards unlocked leaves it hidden.
                const auto saved = EventsManager::GetJoinedEventIDs();
                const bool tookPart = std::any_of(saved.begin(), saved.end(), [&](const std::string& joined) {
                    return SameEvent(joined, idWithoutYear);
                });
                const bool anyUnlocked =
                    std::any_of(rewards.begin(), rewards.end(), [](const Common::Reward& reward) {
                        return Common::UnlockablesManager::IsUnlocked(reward.name);
                    });
                tooltip->SetActive(tookPart && anyUnlocked);
            }
        if (auto* text = nextStartDate.Get())
            text->Owner().SetActive(false);
        // Writes the header at once, so a reused row doesn't keep the previous event's text until
        // the next Update.
        RefreshTimer();
    } else {
        endDate_.reset();
        if (auto* text = header.Get()) {
            text->color = headerTextColorOnEnded;
            // The id is captured by value, so the bound function doesn't depend on this row, which
            // may show another event later.
            Common::LocalizedText::Bind(text,
                                        [id = eventId_] { return Common::LocalizedText::Translate(id, id); });
        }
        if (auto* buttons = buttonsContainer.Get())
            buttons->SetActive(false);
        int day = 0;
        int month = 0;
        // The date is looked up only while a reward is still locked. If the lookup is skipped or
        // fails, day and month aren't used, because the label is hidden.
        const bool next = uncompleted_ && EventsManager::TryGetStartDayAndMonth(idWithoutYear, day, month);
        if (auto* text = nextStartDate.Get()) {
            text->Owner().SetActive(next);
            if (next) {
                // Day and month are captured as numbers and formatted inside the function, so the
                // date and the sentence around it come out in the same language.
                Common::LocalizedText::Bind(text, [month, day] {
                    return Common::StringExtension::FormatWithTemplate(
                        Common::LocalizedText::Translate("Collection/Events/BackOn", "Back on {date}"),
                        {{"date", Common::LocalizedDate::MonthAndDay(month, day)}});
                });
            }
        }
    }
    // Avatars and dice skins go into separate groups shared by the rows, so choosing an avatar
    // doesn't compete with choosing a dice skin.
    if (auto* cell = avatarView.Get(); cell != nullptr && cell->toggle.Get() != nullptr)
        cell->toggle.Get()->SetGroup(avatarsToggleGroup);
    if (auto* cell = diceSkinView.Get(); cell != nullptr && cell->toggle.Get() != nullptr)
        cell->toggle.Get()->SetGroup(diceSkinsToggleGroup);
}

// Stores the name together with the language it was translated into, which lets RefreshTimer
// notice a language change. The id serves as both the key and the fallback text.
void CollectionEventView::TranslateHeader() {
    headerLanguage_ = Platform::LocalizationService::Instance().CurrentLanguageCode();
    headerTemplate_ = Common::LocalizedText::Translate(eventId_, eventId_);
}

// Does nothing for an event that is over, so the header text bound in UpdateView isn't
// overwritten.
void CollectionEventView::RefreshTimer() {
    if (!isCurrent_)
        return;
    // Translating only when the language code differs spares a lookup on each frame.
    if (headerLanguage_ != Platform::LocalizationService::Instance().CurrentLanguageCode())
        TranslateHeader();
    // The end date is fixed and the current time is read anew on each call, so the remaining time
    // can't drift.
    if (auto* text = header.Get())
        text->SetText(headerTemplate_ + "  " + TimeLeft(endDate_.value_or(NowUtc()) - NowUtc()));
}

void CollectionEventView::Update() { RefreshTimer(); }

// Runs the onboarding popup and then acts on its result. The row can be destroyed or rebound while
// the popup is open.
Engine::Task<void> CollectionEventView::Join() {
    // These local copies live in the coroutine, so the code after the wait never reads a member of
    // this view; a control that has been destroyed meanwhile is skipped.
    Engine::WeakRef<Engine::Button> button = joinButton;
    Engine::WeakRef<Engine::SceneObject> buttons = buttonsContainer;
    // Disabled before the wait, so a second tap can't open a second popup.
    if (auto* live = button.Get())
        live->SetInteractable(false);
    const EventOnboardingPopupResult result = co_await Common::Slot<EventPopups>::Get().OpenOnboarding();
    switch (result) {
        case EventOnboardingPopupResult::JoinAndPlay:
            co_await Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH);
            break;
        // The player stays on this screen, so the buttons are hidden here directly instead of
        // waiting for the next UpdateView.
        case EventOnboardingPopupResult::JoinAndClose:
            if (auto* live = buttons.Get())
                live->SetActive(false);
            break;
        // The event wasn't joined in either case, so the button becomes usable again for another
        // try.
        case EventOnboardingPopupResult::FailToJoin:
        case EventOnboardingPopupResult::Close:
            if (auto* live = button.Get())
                live->SetInteractable(true);
            break;
    }
}

// The view is added to the list's own object and reaches the list through a weak reference. The
// list has no rows until Initialize is called.
CollectionAllEventsScrollView* CollectionAllEventsScrollView::Create(SceneObject* parent) {
    Engine::RecyclingList* list = CollectionScrollTools::AddList(parent, "EventsList");
    auto* view = list->Owner().AddComponent<CollectionAllEventsScrollView>();
    view->list = Engine::WeakRef<Engine::RecyclingList>(list);
    return view;
}

// Collects the rows from the bottom of the tab to the top and reverses them at the end. With A, B
// and C joined in that order, B current and more events to come, it gathers A, C, B, marker and
// returns marker, B, C, A.
std::vector<CollectionAllEventsScrollView::Row> CollectionAllEventsScrollView::BuildRows() {
    std::vector<Row> rows;
    const auto joined = EventsManager::GetJoinedEventsInOrder();
    const auto current = EventsManager::CurrentEventId();
    bool incomingShown = false;
    if (current) {
        const std::string id = EventsManager::RemoveYearOnEventID(*current);
        EventsManager::EventIDAndUnlockableRewards record;
        // The current event gets a row of its own only if its record is found. Otherwise the
        // joined events are all kept, including one with the current id, so that event isn't lost.
        const bool found = EventsManager::TryGetEventIDAndUnlockableRewards(id, record);
        // An event that is both joined and current is left out here, because it is added after the
        // others; without this test it would appear twice.
        for (const auto& event : joined)
            if (!found || event.IDWithoutYear != id)
                rows.emplace_back(event);
        if (found)
            rows.emplace_back(record);
    } else {
        for (const auto& event : joined)
            rows.emplace_back(event);
        // A coming event is announced only while no event is current, the feature is enabled and
        // unlocked, and the start is near enough. With a limit of 3 days, a start 2 days away is
        // shown and one 4 days away is not.
        const auto incoming = EventsManager::GetIncomingEvent();
        if (incoming && EventsManager::IsEnabledAndUnlocked() &&
            (incoming->StartDate - NowUtc()).TotalDays() <=
                EventsManager::DaysBeforeAnnounceIncomingEvents()) {
            rows.emplace_back(*incoming);
            incomingShown = true;
        }
    }
    // The marker is left out if a coming event already fills that place, or if the player has
    // joined every event once.
    if (!incomingShown && !EventsManager::HasJoinedAllEventsOnce())
        rows.emplace_back(CollectionMoreEventAreComing{});
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void CollectionAllEventsScrollView::Initialize(Engine::ToggleGroup* avatarsToggleGroup,
                                               Engine::ToggleGroup* diceSkinsToggleGroup) {
    // The state leaves None on the first call and never returns to it, so the rows and callbacks
    // are set up a single time.
    if (initializationState_ != Common::InitializationState::None) {
        Common::Log::Warning("Trying to initialize twice. Action: ensure you call Initialize only one time",
                             this);
        return;
    }
    initializationState_ = Common::InitializationState::IsInitializing;
    // Must be filled before ResetItems, since the callbacks below index into it.
    data_ = BuildRows();
    avatarsToggleGroup_ = Engine::WeakRef<Engine::ToggleGroup>(avatarsToggleGroup);
    diceSkinsToggleGroup_ = Engine::WeakRef<Engine::ToggleGroup>(diceSkinsToggleGroup);
    if (auto* recycling = list.Get()) {
        // The variant's index doubles as the row kind, so the order of the types in Row must match
        // the RowKind values; reordering one alone would build the wrong views.
        recycling->viewKind = [this](int index) {
            return static_cast<int>(data_[static_cast<size_t>(index)].index());
        };
        recycling->createViewOfKind = [this](SceneObject& content, int kind) {
            return CreateRow(content, kind);
        };
        recycling->bindView = [this](SceneObject& row, int index) { BindRow(row, index); };
        // Heights depend on the row kind alone, so the list can lay out rows that have no view
        // yet.
        recycling->itemSize = [this](int index) {
            switch (data_[static_cast<size_t>(index)].index()) {
                case Incoming:
                    return INCOMING_HEIGHT;
                case MoreToCome:
                    return MORE_HEIGHT;
                default:
                    return EVENT_HEIGHT;
            }
        };
        // Comes last, so the callbacks are in place before the list receives its row count.
        recycling->ResetItems(static_cast<int>(data_.size()));
    }
    initializationState_ = Common::InitializationState::Initialized;
}

// Leaves data_ as Initialize built it: the number and order of rows stay the same, and an event
// that became current since then gets no new row.
void CollectionAllEventsScrollView::Refresh() {
    if (auto* recycling = list.Get())
        recycling->RefreshViews();
}

// Creates a view without any event data; BindRow fills it afterwards.
SceneObject* CollectionAllEventsScrollView::CreateRow(SceneObject& content, int kind) const {
    switch (kind) {
        case Event:
            return BuildEventRow(&content);
        case Incoming:
            return BuildIncomingRow(&content);
        case MoreToCome:
            return BuildMoreRow(&content);
        default:
            // Reached if Row gains a type without a case here, which stops with an error instead
            // of returning no view.
            throw Engine::InvalidOperationException("Unrecognized model type: " + std::to_string(kind));
    }
}

// The index must lie within data_, as it isn't checked. A row of the marker type matches neither
// branch, since its text was set when it was built.
void CollectionAllEventsScrollView::BindRow(SceneObject& row, int index) const {
    const Row& data = data_[static_cast<size_t>(index)];
    if (const auto* event = std::get_if<EventsManager::EventIDAndUnlockableRewards>(&data)) {
        if (auto* view = row.GetComponent<CollectionEventView>())
            view->UpdateView(event->IDWithoutYear, event->UnlockableRewards, avatarsToggleGroup_.Get(),
                             diceSkinsToggleGroup_.Get());
    } else if (const auto* incoming = std::get_if<EventsManager::IncomingEvent>(&data)) {
        // A coming event's row has no CollectionEventView, so its design parts are set here
        // directly.
        for (auto* design : row.GetComponentsInChildren<BaseUpdatableWithEventDesign>(true)) {
            design->SetEventID(incoming->IDWithoutYear);
            design->UpdateDesign();
        }
        const Common::TimeSpan left = incoming->StartDate - NowUtc();
        if (SceneObject* countdown = row.FindChild("Card/Countdown"))
            if (auto* text = countdown->GetComponentInChildren<Engine::Text>(true))
                Common::LocalizedText::Bind(text, [left] {
                    return Common::LocalizedText::Translate("Collection/Events/StartsIn", "Starts in") + " " +
                           TimeLeft(left);
                });
    }
}

} // namespace Quorvanel::Zolto
