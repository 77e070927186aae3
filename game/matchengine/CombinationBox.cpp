/*
 * Connects a scorecard row's icon to its description popup. Attach runs at start and again on each
 * GameStarted event, and a click leads to ShowInfo, which raises one shared event before the popup
 * opens and another after it closes.
 */
#include "game/matchengine/CombinationBox.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/CombinationDescriptionPopup.h"
#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

void CombinationBox::Start() {
    if (GameController* controller = gameController.Get())
        gameStarted_ = controller->GameStarted().Subscribe([this](bool) { Attach(); });
    Attach();
}

void CombinationBox::OnDestroy() {
    touch_.Reset();
    gameStarted_.Reset();
}

void CombinationBox::Attach() {
    // Dropping the old subscription first keeps a repeated game start from making one click open
    // several popups.
    touch_.Reset();
    if (Engine::Button* button = icon.Get())
        touch_ = button->OnClick().Subscribe([this] { ShowInfo().Forget(); });
}

Engine::Task<void> CombinationBox::ShowInfo() {
    if (!combination || icon.Get() == nullptr)
        co_return;
    Engine::WeakRef<CombinationBox> self(this);
    // This copy keeps the description alive while the popup is open and gives both events the same
    // one, even if the row's combination changes meanwhile.
    const std::shared_ptr<const DiceCombinationSO> shown = combination;
    infoDisplayed_.Invoke(*this, *shown);
    auto* popup =
        Common::UIManager::AddPopup<CombinationDescriptionPopup>(CombinationDescriptionPopup::TEMPLATE_PATH);
    popup->Init(icon.Get()->Owner().GetComponent<Engine::RectTransform>()->Position(), *shown);
    co_await popup->OpenAndWaitClose();
    // A row destroyed while its popup was open raises no closing event, since there is no row left
    // to pass.
    if (CombinationBox* row = self.Get())
        infoHided_.Invoke(*row, *shown);
}

} // namespace Quorvanel::Zolto
