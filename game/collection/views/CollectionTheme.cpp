#include "game/collection/views/CollectionTheme.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionItemView_DesignUpdate.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;
using Cells = CollectionCellTemplates;

constexpr glm::vec2 BAR_SIZE{700, 40};
constexpr float BAR_Y = -52;

void BuildProgressBar(SceneObject* group, CollectionTheme* theme) {
    SceneObject* bar =
        UIFactory::CreateBox(group, "ProgressBar", {0, BAR_Y}, BAR_SIZE, UiTheme::Night(), BAR_SIZE.y / 2);
    SceneObject* fill = UIFactory::CreateStretched("Fill", bar);
    Engine::Image* image = UIFactory::AddImage(fill, UiTheme::Success(), BAR_SIZE.y / 2);
    image->type = Engine::ImageType::Filled;
    image->fillMethod = Engine::FillMethod::Horizontal;
    image->raycastTarget = false;
    theme->progressBar = Engine::WeakRef<Engine::Image>(image);
    theme->progressBarText =
        Engine::WeakRef<Engine::Text>(Cells::Label(bar, "Text", "", 30, Color::White(), {0, 0}, BAR_SIZE));
}

} // namespace

CollectionTheme* CollectionTheme::Build(SceneObject* parent) {
    CollectionThemeView_DesignUpdate* card = CollectionRowTemplates::BuildThemeCard(parent);
    SceneObject& row = card->Owner();
    auto* theme = row.AddComponent<CollectionTheme>();
    theme->card = Engine::WeakRef<CollectionThemeView_DesignUpdate>(card);
    SceneObject* group = card->themeGroup.Get();
    BuildProgressBar(group, theme);
    return theme;
}

std::string CollectionTheme::ProgressText(int owned, int total) {
    if (owned != total)
        return std::to_string(owned) + " / " + std::to_string(total);
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(COMPLETED_KEY, COMPLETED_KEY);
}

void CollectionTheme::Init(const std::shared_ptr<CollectionThemeModel>& theme) {
    themeConfig_ = theme;
    auto* view = card.Get();
    if (view == nullptr || !theme)
        return;
    view->SetConfig(theme);
    BindCells();
    UpdateProgressBar();
}

void CollectionTheme::BindCells() {
    cellSubscriptions_.clear();
    // a re-lock is told before the member is locked again: the bar is drawn at the next frame
    for (CollectionItemView_DesignUpdate* cell : card.Get()->Cells()) {
        cellSubscriptions_.push_back(
            cell->CollectionElementIsUnlocked().Subscribe([this] { progressDirty_ = true; }));
        cellSubscriptions_.push_back(
            cell->CollectionElementIsReLocked().Subscribe([this] { progressDirty_ = true; }));
    }
}

void CollectionTheme::Update() {
    if (!progressDirty_)
        return;
    progressDirty_ = false;
    UpdateProgressBar();
}

void CollectionTheme::UpdateProgressBar() {
    if (!themeConfig_)
        return;
    const int total = static_cast<int>(themeConfig_->collectionItemModels.size());
    const int owned = themeConfig_->GetUnlockedCollectionElementCount();
    if (auto* bar = progressBar.Get())
        bar->SetFillAmount(
            total == 0 ? 1.0f : std::min(1.0f, static_cast<float>(owned) / static_cast<float>(total)));
    if (auto* text = progressBarText.Get())
        text->SetText(ProgressText(owned, total));
}

void CollectionTheme::OnDestroy() { cellSubscriptions_.clear(); }

} // namespace Quorvanel::Zolto
