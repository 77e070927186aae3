/*
 * Adds a progress bar, a gold seal and a particle burst to a theme card, as a second component on
 * the card's own object. Build makes the card and listens to its ThemeCompleted; Init hands the
 * model to the card and then picks this component's own state. Both keep a state: GoToState pushes
 * Locked and CollectButton down to the card, the card's Completed comes up through the event, and
 * its other changes are picked up by Update. Cell events only set a flag, which Update turns into
 * a redraw.
 */
#include "game/collection/views/CollectionTheme.h"

#include "engine/core/Exceptions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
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
    // A filled image lets UpdateProgressBar show the owned share through SetFillAmount, with no
    // resizing of the rectangle.
    image->fillMethod = Engine::FillMethod::Horizontal;
    image->raycastTarget = false;
    theme->progressBar = Engine::WeakRef<Engine::Image>(image);
    theme->progressBarText =
        Engine::WeakRef<Engine::Text>(Cells::Label(bar, "Text", "", 30, Color::White(), {0, 0}, BAR_SIZE));
}

// The seal of a theme completed earlier, over the reward's collect place, and the burst of a fresh collect.
void BuildCompletedLooks(SceneObject* group, CollectionTheme* theme) {
    // The reward object is found by its name. Without it the seal and the burst hang from the
    // group itself, at the same offsets.
    SceneObject* reward = group->FindChild("Reward");
    SceneObject* seal = UIFactory::CreateBox(reward != nullptr ? reward : group, "CompletedIdle", {260, 0},
                                             {340, 110}, Cells::GOLD, 55);
    Common::LocalizedText::Localize(
        Cells::Label(seal, "Text", "\u2714 COMPLETED", 32, Color(0.3f, 0.15f, 0, 1), {0, 0}, {320, 100}),
        "Collection/CompletedSeal");
    seal->SetActive(false);
    theme->completedIdleLook = Engine::WeakRef<SceneObject>(seal);
    SceneObject* burst = UIFactory::CreateObject("CompletedParticles", reward != nullptr ? reward : group);
    UIFactory::PlaceCentered(burst, {-120, 0}, {10, 10});
    auto* particles = burst->AddComponent<Engine::UIParticleSystem>();
    particles->colors = {Cells::GOLD, Color::White(), Color(0.3f, 0.82f, 0.4f, 1)};
    particles->speed = 420;
    particles->gravity = 500;
    particles->lifetime = 1.2f;
    theme->completedParticles = Engine::WeakRef<Engine::UIParticleSystem>(particles);
}

} // namespace

CollectionTheme* CollectionTheme::Build(SceneObject* parent) {
    CollectionThemeView_DesignUpdate* card = CollectionRowTemplates::BuildThemeCard(parent, true);
    SceneObject& row = card->Owner();
    auto* theme = row.AddComponent<CollectionTheme>();
    theme->card = Engine::WeakRef<CollectionThemeView_DesignUpdate>(card);
    SceneObject* group = card->themeGroup.Get();
    BuildProgressBar(group, theme);
    BuildCompletedLooks(group, theme);
    // The card raises this only after a collect made on it, which is what separates Completed from
    // CompletedIdle here. The handler holds a plain pointer, so the subscription must not outlive
    // the component; OnDestroy drops it.
    theme->themeCompleted_ =
        card->ThemeCompleted().Subscribe([theme](const std::shared_ptr<CollectionThemeModel>&) {
            theme->GoToState(CollectionThemeState::Completed);
        });
    return theme;
}

// Equality decides, so a theme with 0 of 0 members reads as completed, in step with the full bar
// UpdateProgressBar draws for it.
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
    // The card must have the model before GoToState runs below: SetConfig has by then chosen the
    // card's own state, and GoToState compares against it to avoid entering the same state twice.
    view->SetConfig(theme);
    BindCells();
    if (theme->IsRewardAlreadyCollected())
        GoToState(CollectionThemeState::CompletedIdle);
    else if (theme->CanCollectReward())
        GoToState(CollectionThemeState::CollectButton);
    else
        GoToState(CollectionThemeState::Locked);
}

void CollectionTheme::GoToState(CollectionThemeState value) {
    auto* view = card.Get();
    switch (value) {
        case CollectionThemeState::Locked:
            clip_ = "lockedClip";
            break;
        case CollectionThemeState::CollectButton:
            clip_ = "collectClip";
            break;
        case CollectionThemeState::Completed:
            // the card's own Completed plays the reward's unlock and the sound
            clip_ = "completedClip";
            if (auto* particles = completedParticles.Get())
                particles->Emit(COMPLETED_PARTICLES);
            break;
        case CollectionThemeState::CompletedIdle:
            clip_ = "completedIdleClip";
            break;
        // The throw comes before state_ and the looks are touched, so an unsupported state leaves
        // the card as it was.
        default:
            throw Engine::NotImplementedException("The classic theme card has no look for the state " +
                                                  std::to_string(static_cast<int>(value)));
    }
    state_ = value;
    // Only Locked and CollectButton are passed down, and only when the card differs. Completed
    // comes from the card, which is already in it when ThemeCompleted is raised. CompletedIdle
    // would make the card's GoToState throw.
    if (view != nullptr && view->State() != value && value != CollectionThemeState::CompletedIdle &&
        value != CollectionThemeState::Completed)
        view->GoToState(value);
    const bool idle = value == CollectionThemeState::CompletedIdle;
    if (auto* seal = completedIdleLook.Get())
        seal->SetActive(idle);
    // In CompletedIdle the card itself is in Completed and has switched its completedLook on. It
    // is switched off again here, so that the seal shows alone.
    if (view != nullptr)
        if (auto* look = view->completedLook.Get())
            look->SetActive(value == CollectionThemeState::Completed);
    UpdateProgressBar();
}

void CollectionTheme::BindCells() {
    // The same cells serve one theme after another, so the old subscriptions go first; otherwise
    // each Init would add another pair of handlers to every cell.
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
    // Several cell events within one frame end in a single redraw.
    progressDirty_ = false;
    UpdateProgressBar();
    // a member's unlock or re-lock moved the card between Locked and CollectButton
    // (the card's Completed stands for both of this card's Completed and CompletedIdle)
    auto* view = card.Get();
    // Without this test a card resting in CompletedIdle would be moved to Completed by any cell
    // event and would play the burst.
    if (view == nullptr || view->State() == CollectionThemeState::Completed)
        return;
    // When the last missing member is unlocked, the card has gone to CollectButton while state_ is
    // still Locked; the difference is copied here.
    if (view->State() != state_)
        GoToState(view->State());
}

void CollectionTheme::UpdateProgressBar() {
    if (!themeConfig_)
        return;
    const int total = static_cast<int>(themeConfig_->collectionItemModels.size());
    const int owned = themeConfig_->GetUnlockedCollectionElementCount();
    // With 3 of 6 owned the bar is filled to 0.5. An empty theme counts as full, which also avoids
    // dividing by zero, and the cap holds the bar at 1.
    if (auto* bar = progressBar.Get())
        bar->SetFillAmount(
            total == 0 ? 1.0f : std::min(1.0f, static_cast<float>(owned) / static_cast<float>(total)));
    // The counts are captured by value, so the bound text keeps these numbers until the next call;
    // a change in ownership has to come back through here to be seen.
    if (auto* text = progressBarText.Get())
        Common::LocalizedText::Bind(text, [owned, total] { return ProgressText(owned, total); });
}

void CollectionTheme::OnDestroy() {
    cellSubscriptions_.clear();
    themeCompleted_.Reset();
}

} // namespace Quorvanel::Zolto
