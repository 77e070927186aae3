/*
 * Joins three sources of models into one scrolling list and gives that list the callbacks to
 * create, bind and size its rows. Create puts the list and this adapter on one scene object;
 * Initialize then fills data_, sets the callbacks and starts the list. A row's index in the list
 * is its index in data_, and the model's CachedType picks its template, its view and its height,
 * so the switches over the kind must stay in step.
 */
#include "game/collection/views/CollectionListAdapter_DesignUpdate.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionLegacyView.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/CollectionSubscriptionView.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/store/IAPManager.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

using Kind = CollectionBaseModel::Kind;

// The return after the switch serves a value outside the enum, which a cast from int can produce.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Theme:
            return "CollectionThemeModel";
        case Kind::Subscription:
            return "CollectionSubscriptionModel";
        case Kind::Legacy:
            return "CollectionLegacyModel";
    }
    return "CollectionBaseModel";
}

} // namespace

CollectionListAdapter_DesignUpdate* CollectionListAdapter_DesignUpdate::Create(Engine::SceneObject* parent) {
    Engine::RecyclingList* list = CollectionScrollTools::AddList(parent, "ThemesList");
    auto* adapter = list->Owner().AddComponent<CollectionListAdapter_DesignUpdate>();
    adapter->list = Engine::WeakRef<Engine::RecyclingList>(list);
    list->defaultItemSize = CollectionRowTemplates::THEME_HEIGHT;
    return adapter;
}

void CollectionListAdapter_DesignUpdate::Initialize(Engine::ToggleGroup* avatarsToggleGroup,
                                                    Engine::ToggleGroup* diceSkinsToggleGroup) {
    if (initializationState_ != Common::InitializationState::None)
        return;
    // stays IsInitializing: the list is only started once
    initializationState_ = Common::InitializationState::IsInitializing;
    avatarsToggleGroup_ = Engine::WeakRef<Engine::ToggleGroup>(avatarsToggleGroup);
    diceSkinsToggleGroup_ = Engine::WeakRef<Engine::ToggleGroup>(diceSkinsToggleGroup);
    data_.clear();
    // Set before any model is added, so an empty collection counts as having data too.
    hasData_ = true;
    // The order of these three loops is the order of the rows. The membership is read only here,
    // so a change after this adds or removes no entry in data_; a row that gets hidden is
    // collapsed by MeasureRow instead.
    if (IAPManager::VIPSubscriptionEnabled())
        for (const auto& model : CollectionUtils::SubscriptionModels())
            data_.push_back(model);
    for (const auto& model : CollectionUtils::ThemeModels())
        data_.push_back(model);
    for (const auto& model : CollectionUtils::LegacyModels())
        data_.push_back(model);
    auto* recycling = list.Get();
    if (recycling == nullptr)
        return;
    // The callbacks capture this and read data_ at each call, so they need a living adapter and an
    // index below data_.size().
    recycling->viewKind = [this](int index) {
        return static_cast<int>(data_[static_cast<size_t>(index)]->CachedType());
    };
    recycling->createViewOfKind = [this](Engine::SceneObject& content, int kind) {
        return CreateRow(content, kind);
    };
    recycling->bindView = [this](Engine::SceneObject& row, int index) { BindRow(row, index); };
    recycling->measureView = [this](Engine::SceneObject& row, int index) { return MeasureRow(row, index); };
    // The height comes from the model alone, so it can be given for a row that has no view yet.
    recycling->itemSize = [this](int index) {
        switch (data_[static_cast<size_t>(index)]->CachedType()) {
            case Kind::Subscription:
                return CollectionRowTemplates::SUBSCRIPTION_HEIGHT;
            case Kind::Legacy:
                return CollectionRowTemplates::LEGACY_HEIGHT;
            case Kind::Theme:
                break;
        }
        return CollectionRowTemplates::THEME_HEIGHT;
    };
    // Comes last because the list can only ask for rows once data_ is filled and the callbacks are
    // set.
    recycling->ResetItems(static_cast<int>(data_.size()));
}

Engine::SceneObject* CollectionListAdapter_DesignUpdate::CreateRow(Engine::SceneObject& content,
                                                                   int kind) const {
    // The int is the one viewKind made from CachedType, so the cast restores the same Kind.
    switch (static_cast<Kind>(kind)) {
        case Kind::Theme:
            return &CollectionRowTemplates::BuildThemeCard(&content)->Owner();
        case Kind::Subscription:
            return &CollectionRowTemplates::BuildSubscriptionRow(&content)->Owner();
        case Kind::Legacy:
            return &CollectionRowTemplates::BuildLegacyCard(&content)->Owner();
    }
    throw Engine::InvalidOperationException("Unrecognized model type: " + std::to_string(kind));
}

// The static casts check nothing at run time: CachedType must name the model's real class. A row
// without the expected view component is left unfilled.
void CollectionListAdapter_DesignUpdate::BindRow(Engine::SceneObject& row, int index) const {
    const auto& model = data_[static_cast<size_t>(index)];
    switch (model->CachedType()) {
        case Kind::Theme:
            if (auto* card = row.GetComponent<CollectionThemeView_DesignUpdate>())
                card->SetConfig(std::static_pointer_cast<CollectionThemeModel>(model));
            break;
        case Kind::Subscription:
            if (auto* view = row.GetComponent<CollectionSubscriptionView>())
                view->SetConfig(std::static_pointer_cast<CollectionSubscriptionModel>(model));
            break;
        case Kind::Legacy:
            if (auto* card = row.GetComponent<CollectionLegacyView>())
                card->SetConfig(std::static_pointer_cast<CollectionLegacyModel>(model));
            break;
        default:
            throw Engine::InvalidOperationException(std::string("Unrecognized model type: ") +
                                                    KindName(model->CachedType()));
    }
    // Repeated at each bind and run over the list's whole object, so the toggles of a row created
    // while scrolling get their groups too.
    if (auto* recycling = list.Get())
        CollectionScrollTools::JoinGroups(recycling->Owner(), avatarsToggleGroup_.Get(),
                                          diceSkinsToggleGroup_.Get());
}

// A hidden row returns minus the spacing, so that its height and one gap cancel out: with a
// spacing of 20 it gives -20, and -20 + 20 = 0.
float CollectionListAdapter_DesignUpdate::MeasureRow(Engine::SceneObject& row, int index) const {
    // a hidden VIP row (membership off) takes no place
    if (!row.ActiveSelf())
        return -(list.Get() != nullptr ? list.Get()->spacing : 0);
    // Asking itemSize keeps a measured row equal to the height given from its model; the row's own
    // rectangle is used only when the list or that callback is absent.
    if (auto* recycling = list.Get(); recycling != nullptr && recycling->itemSize)
        return recycling->itemSize(index);
    return row.GetComponent<Engine::RectTransform>()->SizeDelta().y;
}

void CollectionListAdapter_DesignUpdate::Refresh() {
    if (auto* recycling = list.Get())
        recycling->RefreshViews();
}

// Returns false before Initialize or when no name matches. The loop stops at the first match, so
// if rows 2 and 5 share a name, row 2 is the target.
bool CollectionListAdapter_DesignUpdate::TrySmoothScrollTo(const std::string& categoryId, float duration) {
    if (!hasData_)
        return false;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (data_[i]->name != categoryId)
            continue;
        if (auto* recycling = list.Get())
            recycling->SmoothScrollTo(static_cast<int>(i), duration, 0, 0);
        return true;
    }
    return false;
}

} // namespace Quorvanel::Zolto
